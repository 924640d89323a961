#include "screens/weather_controller.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "app/label_colors.h"
#include "foundation/text/string_members.h"
#include "icons/weather_icons.h"
#include "platform/core/console.h"
#include "platform/graphics/color_qt.h"
#include "platform/graphics/image.h"
#include "platform/render/scene_view_widget.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/layer.h"
#include "platform/ui/status_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/transition.h"
#include "platform/ui/view.h"
#include "scene/scene_view_binding.h"
#include "screens/links.h"
#include "screens/options_menu.h"
#include "screens/weather_list_controller.h"
#include "screens/weather_publishing.h"
#include "screens/weather_support.h"
#include "shared/globals.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"
#include "widgets/images/image_drawing.h"
#include "widgets/text/animated_text.h"

namespace wk {

namespace {

constexpr const char* kMainWindow = "WelkinaryWindow";

}  // namespace

WeatherController::WeatherController()
    : arrWeatherController(std::make_shared<ArrayController>(std::make_shared<Array>())),
      gradient(std::make_shared<GradientLayer>()),
      lastColorWeather(Color::rgb255(24, 177, 224)),
      scene_(SceneView::make()) {
  colorWeather = Color::rgb255(24, 177, 224);
  weatherNight = false;
  wShortC = 0;
  isAppActive = true;
  connect(&listPopover_, &TrayPopover::dismissed, this, [] { userDefaults().synchronize(); });
}

WeatherController::~WeatherController() {
  Scheduler::shared().cancelPerforms(this);
}

QAbstractButton* WeatherController::btnWather() const {
  return weatherButton_.data();
}

std::string WeatherController::txtScaleCF() const {
  return ui.txtScaleCF ? ui.txtScaleCF->text().toStdString() : std::string();
}

std::string WeatherController::lblWeatherDesc() const {
  // The description the label fades to: the notification must not take the outgoing one.
  return ui.lblWeatherDesc ? fieldFinalText(ui.lblWeatherDesc) : std::string();
}

std::string WeatherController::lblWeatherPlace() const {
  return ui.lblWeatherPlace ? ui.lblWeatherPlace->text().toStdString() : std::string();
}

void WeatherController::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  if (!root) return;
  // Outlets by object name, as the form names them.
  ui.viewBG = root->findChild<QWidget*>("viewBG");
  ui.viewVisualBG = root->findChild<QWidget*>("viewVisualBG");
  ui.viewBGIcon = root->findChild<QWidget*>("viewBGIcon");
  ui.lblWeatherTemp = root->findChild<QLabel*>("lblWeatherTemp");
  ui.lblWeatherDesc = root->findChild<QLabel*>("lblWeatherDesc");
  ui.lblWeatherPlace = root->findChild<QLabel*>("lblWeatherPlace");
  ui.lblWeatherFeels = root->findChild<QLabel*>("lblWeatherFeels");
  ui.imgWeatherIcon = root->findChild<QLabel*>("imgWeatherIcon");
  ui.imgLocationIcon = root->findChild<QLabel*>("imgLocationIcon");
  ui.txtScaleCF = root->findChild<QLabel*>("txtScaleCF");
  ui.searchTxtField = root->findChild<QLineEdit*>("searchTxtField");
  weatherButton_ = root->findChild<QAbstractButton*>("btnWather");
  if (auto* widget = root->findChild<render::SceneViewWidget*>("sceneView")) {
    // The scene draws its own sky, so it can take its place in the stacking order: the label
    // panel and the controls are drawn over it.
    widget->setStacksOnTop(false);
    binding_ = std::make_unique<SceneViewBinding>(scene_, widget, identifierOf(widget));
  }
  // Buttons send the action their form names, with themselves as sender.
  connectFormActions(this, root);
  followWindowSize(root);
  // The panel and the controls are drawn over the scene.
  if (QWidget* panel = labelPanel()) {
    panel->raise();
    feelsCaption_ = layOutLabelPanel(panel);
  }
  if (ui.viewVisualBG) ui.viewVisualBG->raise();
  menuOptions = makeOptionsMenu(this);
}

void WeatherController::viewDidLoad() {
  ViewController::viewDidLoad();
  userDefaults().registerDefaults(
      Dictionary{{"UDSelectedIcon", Value(2)}, {"UDSelectedTheme", Value(1)}});
  userDefaults().setInteger("UDSelectedIcon", 2);
  if (ApplicationActions* delegate = application()) {
    delegate->registerController(this);
    // The tray popover's view comes and goes with the popover: the main view keeps the role
    // (otherwise the next tray click and Show or Hide Weather would reach the closed popover).
    if (identifierOf(ViewController::view()) != "WinStatus") delegate->setWeatherController(this);
  }
  // The stored choice holds from the start, not only after its switch is used.
  applyHideBackground();
}

void WeatherController::viewDidAppear() {
  ViewController::viewDidAppear();
  updateEmptyState();
  styleWeatherWindow();
  refreshAppearance();
  if (Window* w = window()) w->setMovableByWindowBackground(true);
}

void WeatherController::followWindowSize(QWidget* root) {
  // The scene and the background fill the window, the label panel keeps to its top and the
  // control bar to its bottom, with its buttons at their own side of the bar.
  for (QWidget* filling : {ui.viewBG.data(), root->findChild<QWidget*>("sceneView")})
    setAutoresizingMask(filling, kViewWidthSizable | kViewHeightSizable);
  setAutoresizingMask(labelPanel(), kViewWidthSizable | kViewMinYMargin);
  if (!ui.viewVisualBG) return;
  setAutoresizingMask(ui.viewVisualBG, kViewWidthSizable | kViewMaxYMargin);
  const int width = ui.viewVisualBG->width();
  for (QWidget* control : subviews(ui.viewVisualBG)) {
    const int centre = control->geometry().center().x();
    if (centre > width * 2 / 3) {
      setAutoresizingMask(control, kViewMinXMargin);
    } else if (centre >= width / 3) {
      setAutoresizingMask(control, kViewMinXMargin | kViewMaxXMargin);
    }
  }
}

void WeatherController::windowWillClose(Window* w) {
  if (!w || w->identifier() != kMainWindow || StatusBar::system().isShownOnDesktop()) return;
  // After the close has run: the window is hidden before the program ends.
  delay(0, [] {
    if (Application* app = Application::shared()) app->terminate();
  });
}

void WeatherController::updateEmptyState() {
  QWidget* root = isViewLoaded() ? ViewController::view() : nullptr;
  if (!root) return;
  const auto home = userDefaults().stringForKey("UVUveraraHome");
  const bool noHome = !home || home->empty();
  if (noHome && !emptyState_) {
    auto* note = new QWidget(root);
    note->setObjectName("emptyState");
    note->setAttribute(Qt::WA_StyledBackground);
    note->setStyleSheet(
        "#emptyState { background: rgba(20, 24, 32, 200); border-radius: 8px; }"
        "QLabel { color: white; }");
    auto* layout = new QVBoxLayout(note);
    auto* text = new QLabel("No place chosen yet.", note);
    text->setObjectName("emptyStateText");
    QFont font = text->font();
    font.setPointSize(14);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    auto* find = new QPushButton("&Find a Place\u2026", note);
    find->setObjectName("btnFindPlace");
    layout->addWidget(text);
    layout->addWidget(find, 0, Qt::AlignHCenter);
    note->setGeometry((root->width() - 280) / 2, (root->height() - 110) / 2, 280, 110);
    setAutoresizingMask(note,
                        kViewMinXMargin | kViewMaxXMargin | kViewMinYMargin | kViewMaxYMargin);
    QPointer<WeatherController> self(this);
    connect(find, &QPushButton::clicked, this, [self] {
      if (self) self->performSegueIfPresent("LocateMe");
    });
    emptyState_ = note;
  }
  if (emptyState_) {
    emptyState_->setVisible(noHome);
    if (noHome) emptyState_->raise();
  }
  if (QWidget* panel = labelPanel()) panel->setVisible(!noHome);
}

QWidget* WeatherController::labelPanel() const {
  if (!ui.viewBG || !ui.viewBG->parentWidget()) return nullptr;
  std::vector<QWidget*> siblings = subviews(ui.viewBG->parentWidget());
  return siblings.size() >= 2 ? siblings[1] : nullptr;
}

// ---- Window and appearance ----------------------------------------------------------------

void WeatherController::styleWeatherWindow() {
  Window* w = window();
  if (!w || w->identifier() != kMainWindow) return;
  w->setDelegate(this);
  w->setTitleVisible(false);
  w->setTitlebarAppearsTransparent(true);
  w->setStyleMask(w->styleMask() | style_mask::FullSizeContentView);
  for (StandardButton b :
       {StandardButton::Miniaturize, StandardButton::Zoom, StandardButton::Close}) {
    w->setStandardButtonHidden(b, true);
  }
  w->setBackgroundColor(Color{0, 0, 0, 0});
  w->setAlphaValue(1.0);
  w->setOpaque(false);
}

void WeatherController::setWindowShadow(bool on) {
  Window* w = window();
  if (w && w->identifier() == kMainWindow) w->setHasShadow(on);
}

void WeatherController::setUpLayers() {
  if (!ui.viewBG) return;
  Layer& layer = viewLayer(ui.viewBG);
  layer.setMasksToBounds(true);
  gradient->setMasksToBounds(true);
  gradient->setFrame(Rect{{0, 0}, {double(ui.viewBG->width()), double(ui.viewBG->height())}});
  gradient->setAutoresizingMask(2 | 16);  // width and height follow the view
  gradient->removeFromSuperlayer();
  layer.insertSublayer(gradient, 0);
  layer.setCornerRadius(5.0);
}

void WeatherController::refreshAppearance() {
  setUpLayers();
  recolourLabels(weatherNight, Color::rgb255(125, 217, 255));
}

void WeatherController::recolourLabels(bool night, const Color& colour) {
  if (QWidget* panel = labelPanel()) animateLabelColors(night, colour, panel, *gradient);
  colourUnitLetter(ui.txtScaleCF, night, colour);
  // The caption and the glyph read like the labels beside them.
  const WeatherLabelColors colours = weatherLabelColors(night, colour);
  if (feelsCaption_) {
    QPalette palette = feelsCaption_->palette();
    palette.setColor(QPalette::WindowText, toQColor(colours.secondaryText));
    feelsCaption_->setPalette(palette);
  }
  setLocationGlyph(ui.imgLocationIcon, colours.secondaryText);
  if (!binding_) return;
  // The scene draws the panel's sky behind itself; a hidden background leaves it clear.
  const bool hidden = ui.viewBG && ui.viewBG->isHidden();
  binding_->setSkyGradient(hidden ? std::nullopt
                                  : skyOf(weatherLabelColors(night, colour).gradient));
}

// ---- Actions ------------------------------------------------------------------------------

void WeatherController::changeTheme(QObject* sender) {
  std::int64_t theme = userDefaults().integerForKey("UDSelectedTheme");
  const bool back = sender && sender->property("tag").isValid() && tagOf(sender) == -1;
  theme += back ? -1 : 1;
  if (theme < 0) theme = 20;
  if (theme > 20) theme = 0;
  userDefaults().setInteger("UDSelectedTheme", theme);
  if (!scene_->scene()) {
    sceneOptions();
    return;
  }
  scene_->startScene(false);
  // Clicks within 0.7 s load only the last chosen theme.
  Scheduler& scheduler = Scheduler::shared();
  scheduler.cancelPerforms(this);
  QPointer<WeatherController> self(this);
  scheduler.perform(this, "sceneOptions", secondsToNanos(0.7), [self] {
    if (self) self->sceneOptions();
  });
}

void WeatherController::changeTemperatureScale(QObject* sender) {
  if (sender && sender->property("tag").isValid()) {
    userDefaults().setInteger("UDScaleCF", tagOf(sender));
  } else {
    userDefaults().removeObjectForKey("UDScaleCF");
  }
  QPointer<WeatherController> self(this);
  delay(0, [self] {
    // Without a home place there is nothing to ask for again.
    auto home = userDefaults().stringForKey("UVUveraraHome");
    if (self && home && !home->empty()) self->fetchCurrentWeather(*home);
  });
}

void WeatherController::preferenceButton(QObject* sender) {
  if (!sender || !sender->property("tag").isValid()) return;
  QPointer<WeatherController> self(this);
  switch (tagOf(sender)) {
    case 0:
      if (const WeatherPublishing out = outputs(); out.setLoginItem) out.setLoginItem();
      break;
    case 1:
      delay(0, [self] {
        if (ApplicationActions* app = self ? self->application() : nullptr)
          app->applyDockIconPolicy();
      });
      break;
    case 2:
      if (ApplicationActions* app = application()) app->setupStatusBarIcon();
      delay(1.0, [self] {
        if (self) self->updateStatusBarIcon();
      });
      break;
    case 3:
      delay(0.3, [self] {
        if (self) self->updateDockIcon();
      });
      break;
    case 4:
      delay(0.3, [self] {
        if (self) self->applyHideBackground();
      });
      break;
    default:
      break;
  }
}

void WeatherController::updateStatusBarIcon() {
  const Path path = WeatherIcons::iconPath(text::lower(text::trimWhitespaceAndNewlines(wStr)));
  if (const WeatherPublishing out = outputs(); out.updateStatusItem) out.updateStatusItem(path);
}

void WeatherController::updateDockIcon() {
  const Path path = WeatherIcons::iconPath(text::lower(text::trimWhitespaceAndNewlines(wStr)));
  if (const WeatherPublishing out = outputs(); out.updateDockTile) out.updateDockTile(*this, &path);
}

void WeatherController::applyHideBackground() {
  if (ui.viewBG) ui.viewBG->setHidden(userDefaults().boolForKey("UDHideBG"));
  if (binding_) {
    const bool hidden = ui.viewBG && ui.viewBG->isHidden();
    binding_->setSkyGradient(hidden ? std::nullopt : skyOf(gradient->colors()));
  }
}

void WeatherController::actMenuOptions(QObject*) {
  if (!menuOptions) return;
  refreshOptionsMenu();
  menuOptions->popUp(QCursor::pos());
}

void WeatherController::refreshOptionsMenu() {
  if (!menuOptions) return;
  updateOptionsMenuStates(*menuOptions);
  // A screen this build does not have is not offered.
  for (MenuItem* item : menuOptions->items()) {
    if (item->action() == "showProviderPage:") item->setHidden(!hasSegue("ShowWeatherWeb"));
    if (item->action() == "showWeatherDetails:") item->setHidden(!hasSegue("ShowWeatherDetails"));
  }
}

void WeatherController::actLinks(QObject* sender) {
  openLinkForSender(sender);
}

void WeatherController::showProviderPage(QObject*) {
  performSegueIfPresent("ShowWeatherWeb");
}

void WeatherController::showWeatherDetails(QObject*) {
  // One details window: asking again brings the open one forward.
  for (ViewController* shown : presentedViewControllers()) {
    Window* w = shown->presentationWindow();
    if (shown->identifier() == "WeatherDetailsScene" && w && w->isVisible()) {
      w->makeKeyAndOrderFront();
      return;
    }
  }
  if (!performSegueIfPresent("ShowWeatherDetails")) return;
  const std::vector<ViewController*> shown = presentedViewControllers();
  Window* w = shown.empty() ? nullptr : shown.back()->presentationWindow();
  if (!w) return;
  // Escape closes the details, as it closes the desktop's other small windows.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w->widget());
  QPointer<Window> target(w);
  connect(escape, &QShortcut::activated, w, [target] {
    if (target) target->performClose();
  });
}

void WeatherController::openStatusBarWindow() {
  // A second click on the tray item closes what the first opened.
  if (listPopover_.isShown()) {
    listPopover_.close();
    return;
  }
  // The tray tells no item geometry: the popover opens at the click, kept on the screen.
  ApplicationActions* app = application();
  const auto clicked = app ? app->lastTrayClick() : std::nullopt;
  openSavedPlaces(QRect(clicked ? *clicked : QCursor::pos(), QSize(1, 1)), nullptr);
}

void WeatherController::showSavedPlaces(QObject*) {
  QWidget* root = isViewLoaded() ? ViewController::view() : nullptr;
  QWidget* options = root ? root->findChild<QWidget*>("btnOptions") : nullptr;
  if (options && options->isVisible()) {
    openSavedPlaces(options->rect(), options);
  } else {
    openSavedPlaces(QRect(QCursor::pos(), QSize(1, 1)), nullptr);
  }
}

void WeatherController::openSavedPlaces(QRect anchor, QWidget* anchorView) {
  listPopover_.close();
  Storyboard* board = Storyboard::named("HBN");
  if (!board || !board->hasController("WeatherList")) {
    consolePrint("The saved places list is not available.");
    return;
  }
  std::unique_ptr<ViewController> list = board->instantiateViewController("WeatherList");
  if (ScreenServices* shared = services())
    shared->savedList = qobject_cast<WeatherControllerHBN*>(list.get());
  listPopover_.open(std::move(list), anchor, anchorView);
}

bool WeatherController::hasSegue(const std::string& identifier) const {
  Storyboard* board = storyboard();
  const Storyboard::SegueSpec* entry =
      board ? board->segue(this->identifier(), identifier) : nullptr;
  return entry && board->hasController(entry->destination);
}

bool WeatherController::performSegueIfPresent(const std::string& identifier) {
  if (!hasSegue(identifier)) {
    consolePrint("The screen behind \"" + identifier + "\" is not available.");
    return false;
  }
  performSegue(identifier, this);
  return true;
}

// ---- Reload ------------------------------------------------------------------------------

void WeatherController::reloavUverara() {
  Window* w = window();
  // A view shown outside a window of its own (the tray's popover) counts by its own visibility.
  const bool shown = w ? w->isVisible() : isViewLoaded() && ViewController::view()->isVisible();
  if (!shown) return;
  updateEmptyState();
  if (scene_->scene()) scene_->startScene(false);
  auto home = userDefaults().stringForKey("UVUveraraHome");
  if (home && !home->empty()) {
    loadSavevUverara(*home);
    if (!Weather::isWeatherFresh(*home)) fetchCurrentWeather(*home);
    return;
  }
  if (!w || w->identifier() != kMainWindow) return;
  const Storyboard::SegueSpec* entry =
      storyboard() ? storyboard()->segue(identifier(), "CallWelcomeStory") : nullptr;
  if (!entry || !storyboard()->hasController(entry->destination)) {
    // Without the first-run story the window stays, so that the options stay reachable.
    consolePrint("No home place is set, and the first-run story is not available.");
    return;
  }
  for (ViewController* presented : presentedViewControllers()) {
    if (presented->presentationKind() == PresentationKind::Sheet) {
      dismissViewController(presented);
      break;
    }
  }
  w->orderOut();
  scene_->setScene(nullptr);
  performSegue("CallWelcomeStory", this);
}

void WeatherController::loadSavevUverara(const std::string& locationCode) {
  const auto report = Weather::storedWeatherReport(locationCode);
  if (!report) return;
  arrWeatherController->content()->clear();
  arrWeatherController->rearrangeObjects();
  for (const Value& entry : *report) arrWeatherController->content()->push_back(entry);
  arrWeatherController->rearrangeObjects();
  QPointer<WeatherController> self(this);
  delay(0, [self] {
    if (self) self->displayWeather();
  });
}

void WeatherController::fetchCurrentWeather(const std::string& locationCode) {
  requestWeather(locationCode, 0);
}

void WeatherController::requestWeather(const std::string& code, int attempt) {
  // The answer is converted on the network queue into a list of this request's own; the screen
  // takes it over on the main queue, if it is still there.
  auto answer = std::make_shared<ArrayController>(std::make_shared<Array>());
  QPointer<WeatherController> self(this);
  WeatherCallback callback = [self, answer, code, attempt](std::optional<Bytes> data, Dictionary) {
    const bool received = data.has_value();
    delay(0, Queue::main(), [self, answer, code, attempt, received] {
      if (!self) return;
      if (received) {
        self->takeReport(*answer);
        self->displayWeather();
      } else if (attempt == 0) {
        self->requestWeather(code, 1);
      } else if (attempt == 1) {
        delay(0, [self, code] {
          delay(0, [self, code] {
            if (self) self->requestWeather(code, 2);
          });
        });
      }
    });
  };
  requestLocationWeather(code, attempt, answer, std::move(callback));
}

void WeatherController::takeReport(const ArrayController& answer) {
  // Answers handed on unconverted leave the request's list empty: the shown report stays.
  if (answer.arrangedObjects().empty()) return;
  *arrWeatherController->content() = answer.arrangedObjects();
  arrWeatherController->rearrangeObjects();
}

// ---- Display ------------------------------------------------------------------------------

void WeatherController::displayWeather() {
  const Array& rows = arrWeatherController->arrangedObjects();
  if (rows.empty()) return;
  const Dictionary* record = rows[0].asDictionary();
  if (!record) return;

  const std::string unit = Weather::isCelsiusScale() ? "C" : "F";
  if (ui.txtScaleCF) ui.txtScaleCF->setText(QString::fromStdString(unit));
  if (ui.lblWeatherPlace) {
    ui.lblWeatherPlace->setText(QString::fromStdString(recordText(*record, "LocationDisplay")));
  }
  if (ui.lblWeatherFeels) {
    ui.lblWeatherFeels->setText(QString::fromStdString(recordText(*record, "Feelslike" + unit)));
  }

  if (ui.imgLocationIcon && ui.lblWeatherPlace) {
    setLocationGlyph(ui.imgLocationIcon, labelTextColor(ui.lblWeatherPlace));
  }

  const std::string temperature = temperatureText(floatValue(recordText(*record, "Temp" + unit)));
  wShortC = sceneCelsius(*record);

  if (ui.lblWeatherTemp) {
    const float now = floatValue(temperature);
    const float before = floatValue(ui.lblWeatherTemp->text().toStdString());
    if (now != before) {
      const bool whole = temperature.find('.') == std::string::npos;
      floatUpdate(ui.lblWeatherTemp, before, now, before == 0 ? 0.01 : 0.07, "", "\u00B0", whole,
                  now >= before);
    } else {
      strUpdate(ui.lblWeatherTemp, temperature + "\u00B0", 1.0);
    }
  }
  const std::string description = text::lower(recordText(*record, "Weather"));
  if (ui.lblWeatherDesc) strUpdate(ui.lblWeatherDesc, "it's " + description, 1.0);

  wShort = temperature + "\u00B0";
  wStr = nospace(description);

  weatherNight = Weather::isNightInTimeZone(recordText(*record, "LocalTZShort"));
  scene_->isWeatherNight = weatherNight;
  QPointer<WeatherController> self(this);
  delay(0, [self] {
    if (self) self->sceneOptions();
  });
  userDefaults().setString("UDCurrentWeatherURL", recordText(*record, "CurrentWeatherURL"));
}

// ---- Scene -------------------------------------------------------------------------------

void WeatherController::sceneOptions() {
  setUpLayers();
  scene_->setScene(nullptr);
  scene_->setHidden(true);
  scene_->setThemeScene(long(userDefaults().integerForKey("UDSelectedTheme")));
  scheduleSceneRefresh(false, wStr);
}

void WeatherController::scheduleSceneRefresh(bool keepHidden, const std::string& condition) {
  QPointer<WeatherController> self(this);
  delay(0, [self, keepHidden, condition] {
    if (!self) return;
    self->scene_->isAppReady = false;
    const std::string word = Weather::sceneConditionWord(condition);
    refreshScene(self->wShortC, self->weatherNight, *self->scene_, word, *self,
                 [self, word, keepHidden] {
                   if (self) self->finishSceneRefresh(word, keepHidden);
                 });
  });
}

void WeatherController::finishSceneRefresh(const std::string& word, bool keepHidden) {
  recolourLabels(scene_->isWeatherNight, Color::rgb255(125, 217, 255));
  QPointer<WeatherController> self(this);
  delay(1.7, [self] {
    if (self) self->recolourLabels(self->scene_->isWeatherNight, self->scene_->colorWeather);
  });
  applyWindowStyle(word);
  setWindowShadow(false);
  if (keepHidden) return;
  delay(0, [self] {
    if (!self) return;
    self->scene_->startScene(true);
    self->setWindowShadow(true);
    if (self->weatherNight) {
      delay(0, [self] {
        if (self) self->scene_->addCharacterLight();
      });
    }
  });
}

void WeatherController::applyWindowStyle(const std::string& word) {
  const Path path = Weather::iconPathForCondition(word, weatherNight);
  const std::string id = identifierOf(ViewController::view());
  if (id == "WinStyle" || id == "WinStatus") return;
  QPointer<WeatherController> self(this);
  delay(0, [self, path] {
    if (!self) return;
    const WeatherPublishing out = self->outputs();
    if (out.postWeatherNotification) out.postWeatherNotification(*self, path, self->wShort);
    if (out.updateDockTile) out.updateDockTile(*self, &path);
    if (out.updateStatusItem) out.updateStatusItem(path);
  });
}

}  // namespace wk
