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
#include "platform/core/log.h"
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
#include "screens/form_wiring.h"
#include "screens/label_panel.h"
#include "screens/links.h"
#include "screens/options_menu.h"
#include "screens/record_text.h"
#include "screens/weather_list_controller.h"
#include "screens/weather_panel.h"
#include "screens/weather_publishing.h"
#include "shared/globals.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/fetch_road.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"
#include "widgets/controls/focus_ring.h"
#include "widgets/images/image_drawing.h"
#include "widgets/text/animated_text.h"

namespace wk {

namespace {

constexpr const char* kMainWindow = "WelkinaryWindow";
// The control bar's glyphs: rgba(255, 255, 255, 200) in the form's style sheet.
const Color kControlGlyph = Color::white(1, 200.0 / 255);

}  // namespace

WeatherController::WeatherController()
    : arrWeatherController(std::make_shared<ArrayController>(std::make_shared<Array>())),
      lastColorWeather(Color::rgb255(24, 177, 224)),
      panel_(std::make_shared<WeatherPanel>(WeatherPanelSettings::mainView())),
      scene_(panel_->scene()) {
  colorWeather = Color::rgb255(24, 177, 224);
  weatherNight = false;
  wShortC = 0;
  isAppActive = true;
  connect(&listPopover_, &TrayPopover::dismissed, this, [this] { settings().scheduleWrite(); });
  // The tray's answer comes after the menu is built; an open menu follows it.
  trayToken_ = NotificationCenter::defaultCenter().addObserver(
      StatusBar::kTrayChangedNotification, nullptr,
      [this](const Notification&) { refreshOptionsMenu(); });
}

WeatherController::~WeatherController() {
  NotificationCenter::defaultCenter().removeObserver(trayToken_);
  scheduler().cancelPerforms(this);
}

SceneView* WeatherController::sceneView() const {
  return scene_.get();
}

const std::shared_ptr<SceneView>& WeatherController::sceneModel() const {
  return scene_;
}

SceneViewBinding* WeatherController::sceneBinding() const {
  return panel_->binding();
}

QAbstractButton* WeatherController::btnWather() const {
  return weatherButton_.data();
}

std::string WeatherController::lblWeatherPlace() const {
  return ui.lblWeatherPlace ? ui.lblWeatherPlace->text().toStdString() : std::string();
}

ShownWeather WeatherController::shownWeather(const Path& icon) const {
  ShownWeather shown;
  shown.icon = icon;
  shown.temperature = wShort;
  // The description the label fades to: the notification must not take the outgoing one.
  if (ui.lblWeatherDesc) shown.description = fieldFinalText(ui.lblWeatherDesc);
  shown.place = lblWeatherPlace();
  if (ui.txtScaleCF) shown.scale = ui.txtScaleCF->text().toStdString();
  shown.appActive = isAppActive;
  return shown;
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
  panel_->bind(root->findChild<render::SceneViewWidget*>("sceneView"), sharedServices());
  // Buttons send the action their form names, with themselves as sender.
  connectFormActions(this, root);
  followWindowSize(root);
  // The panel and the controls are drawn over the scene.
  if (QWidget* panel = labelPanel()) {
    panel->raise();
    feelsCaption_ = layOutLabelPanel(panel);
  }
  panel_->setViews(ui.viewBG, labelPanel(), ui.txtScaleCF);
  // The bar's glyphs, white as the form's style sheet draws them, get a scrim of their own.
  panel_->setControlBar(ui.viewVisualBG, kControlGlyph);
  // The caption and the glyph read like the labels beside them.
  QPointer<WeatherController> self(this);
  panel_->setRecolourHook([self](const WeatherLabelColors& colours) {
    if (!self) return;
    if (self->feelsCaption_) setLabelTextColor(self->feelsCaption_, colours.secondaryText);
    setLocationGlyph(self->ui.imgLocationIcon, colours.secondaryText);
  });
  if (ui.viewVisualBG) ui.viewVisualBG->raise();
  menuOptions = makeOptionsMenu(this, settings());
  // The saved places item's key works in the window, also where the tray item's click is their
  // way and the item is hidden.
  for (MenuItem* item : menuOptions->items()) {
    if (item->action() != "showSavedPlaces:") continue;
    auto* key = new QShortcut(item->keySequence(), root);
    connect(key, &QShortcut::activated, this, [this] { showSavedPlaces(this); });
  }
}

void WeatherController::viewDidLoad() {
  ViewController::viewDidLoad();
  settings().registerDefaults(
      Dictionary{{"UDSelectedIcon", Value(2)}, {"UDSelectedTheme", Value(1)}});
  settings().setInteger("UDSelectedIcon", 2);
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
  // The platform's focus mark is a faint tint on the scene: a keyboard user sees the ring.
  if (Window* w = window(); w && w->identifier() == kMainWindow) FocusRing::install(w->widget());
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

QWidget* WeatherController::makeNote(const QString& name, QLabel* text) {
  QWidget* root = ViewController::view();
  auto* note = new QWidget(root);
  note->setObjectName(name);
  note->setAttribute(Qt::WA_StyledBackground);
  note->setStyleSheet("#" + name +
                      " { background: rgba(20, 24, 32, 200); border-radius: 8px; }"
                      "QLabel { color: white; }");
  auto* layout = new QVBoxLayout(note);
  QFont font = text->font();
  font.setPointSize(14);
  text->setFont(font);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setParent(note);
  layout->addWidget(text);
  note->setGeometry((root->width() - 280) / 2, (root->height() - 110) / 2, 280, 110);
  setAutoresizingMask(note, kViewMinXMargin | kViewMaxXMargin | kViewMinYMargin | kViewMaxYMargin);
  return note;
}

void WeatherController::updateEmptyState() {
  QWidget* root = isViewLoaded() ? ViewController::view() : nullptr;
  if (!root) return;
  const auto home = settings().stringForKey("UVUveraraHome");
  const bool noHome = !home || home->empty();
  if (noHome && !emptyState_) {
    auto* text = new QLabel(kNoPlaceText);
    text->setObjectName("emptyStateText");
    QWidget* note = makeNote("emptyState", text);
    auto* find = new QPushButton("&Find a Place\u2026", note);
    find->setObjectName("btnFindPlace");
    note->layout()->addWidget(find);
    note->layout()->setAlignment(find, Qt::AlignHCenter);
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
  // A failure is said only while no report is shown; a place chosen since starts afresh.
  const bool failed = !noHome && fetchFailure_ && fetchFailure_->isVisibleTo(root);
  if (fetchFailure_ && noHome) fetchFailure_->hide();
  // The labels show only a report's numbers: until one is drawn they are not shown at all.
  if (QWidget* panel = labelPanel()) panel->setVisible(!noHome && !failed && reportShown_);
}

void WeatherController::fetchFailed(const std::string& cause) {
  noWeatherShown("The weather could not be fetched.", cause);
}

void WeatherController::noWeatherShown(const std::string& words, const std::string& cause) {
  QWidget* root = isViewLoaded() ? ViewController::view() : nullptr;
  // A shown report stays; the log has said why it was not renewed.
  if (!root || !arrWeatherController->arrangedObjects().empty()) return;
  if (!fetchFailure_) {
    fetchFailureText_ = new QLabel();
    fetchFailureText_->setObjectName("fetchFailureText");
    fetchFailure_ = makeNote("fetchFailure", fetchFailureText_);
    fetchFailureCause_ = new QLabel(fetchFailure_);
    fetchFailureCause_->setObjectName("fetchFailureCause");
    fetchFailureCause_->setAlignment(Qt::AlignCenter);
    fetchFailureCause_->setWordWrap(true);
    fetchFailure_->layout()->addWidget(fetchFailureCause_);
  }
  fetchFailureText_->setText(QString::fromStdString(words));
  fetchFailure_->setAccessibleName(QString::fromStdString(words));
  fetchFailureCause_->setText(QString::fromStdString(cause));
  fetchFailure_->setAccessibleDescription(QString::fromStdString(cause));
  fetchFailure_->show();
  fetchFailure_->raise();
  updateEmptyState();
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
  panel_->setUpLayers();
  // The background's round corners are the window's: the scene and the bar over them are cut too.
  Window* w = window();
  const Layer* layer = existingViewLayer(ui.viewBG);
  if (w && w->identifier() == kMainWindow && layer) w->setCornerRadius(layer->cornerRadius());
}

void WeatherController::refreshAppearance() {
  setUpLayers();
  panel_->recolour(weatherNight, Color::rgb255(125, 217, 255));
}

// ---- Actions ------------------------------------------------------------------------------

void WeatherController::changeTheme(QObject* sender) {
  const long theme =
      WeatherPanel::steppedTheme(WeatherPanel::themeSetting(settings(), "UDSelectedTheme"), sender);
  settings().setInteger("UDSelectedTheme", theme);
  reloadThemeSoon();
}

void WeatherController::reloadThemeSoon() {
  QPointer<WeatherController> self(this);
  panel_->reloadThemeSoon([self] {
    if (self) self->sceneOptions();
  });
}

void WeatherController::changeTemperatureScale(QObject* sender) {
  if (sender && sender->property("tag").isValid()) {
    settings().setInteger("UDScaleCF", tagOf(sender));
  } else {
    settings().removeObjectForKey("UDScaleCF");
  }
  delay(0, this, [this] {
    // Without a home place there is nothing to ask for again.
    auto home = settings().stringForKey("UVUveraraHome");
    if (home && !home->empty()) fetchCurrentWeather(*home);
  });
}

void WeatherController::preferenceButton(QObject* sender) {
  if (!sender || !sender->property("tag").isValid()) return;
  switch (tagOf(sender)) {
    case 0:
      if (const WeatherPublishing out = outputs(); out.setLoginItem) out.setLoginItem();
      break;
    case 1:
      delay(0, this, [this] {
        if (ApplicationActions* app = application()) app->applyDockIconPolicy();
      });
      break;
    case 2:
      if (ApplicationActions* app = application()) app->setupStatusBarIcon();
      delay(1.0, this, [this] { updateStatusBarIcon(); });
      break;
    case 3:
      delay(0.3, this, [this] { updateDockIcon(); });
      break;
    case 4:
      delay(0.3, this, [this] { applyHideBackground(); });
      break;
    default:
      break;
  }
}

void WeatherController::updateStatusBarIcon() {
  const Path path = WeatherIcons::iconPath(text::lower(text::trimWhitespaceAndNewlines(wStr)),
                                           WeatherIcons::selectedStyle(settings()));
  if (const WeatherPublishing out = outputs(); out.updateStatusItem) out.updateStatusItem(path);
}

void WeatherController::updateDockIcon() {
  const Path path = WeatherIcons::iconPath(text::lower(text::trimWhitespaceAndNewlines(wStr)),
                                           WeatherIcons::selectedStyle(settings()));
  if (const WeatherPublishing out = outputs(); out.updateDockTile)
    out.updateDockTile(shownWeather(path));
}

void WeatherController::applyHideBackground() {
  panel_->setBackgroundHidden(settings().boolForKey("UDHideBG"));
}

void WeatherController::actMenuOptions(QObject* sender) {
  if (!menuOptions) return;
  refreshOptionsMenu();
  // A click leaves the pointer on the button: the menu opens there. Pressed from the keyboard,
  // the button may be far from the pointer: the menu opens at the button.
  auto* button = qobject_cast<QWidget*>(sender);
  if (button && button->isVisible() &&
      !button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
    menuOptions->popUp(button);
    return;
  }
  menuOptions->popUp(QCursor::pos());
}

void WeatherController::refreshOptionsMenu() {
  if (!menuOptions) return;
  updateOptionsMenuStates(*menuOptions, settings());
  // A screen this build does not have is not offered.
  for (MenuItem* item : menuOptions->items()) {
    if (item->action() == "showProviderPage:") item->setHidden(!hasSegue("ShowWeatherWeb"));
    if (item->action() == "showWeatherDetails:") item->setHidden(!hasSegue("ShowWeatherDetails"));
  }
}

void WeatherController::actLinks(QObject* sender) {
  openLinkForSender(sender, scheduler());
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
  closeLastPresentedOnEscape(this);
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
    qCWarning(wkAppLog, "The saved places list is not available.");
    return;
  }
  std::unique_ptr<ViewController> list = board->instantiateViewController("WeatherList");
  if (ScreenServices* shared = services())
    shared->sharedListController = qobject_cast<WeatherControllerHBN*>(list.get());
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
    qCWarning(wkAppLog).noquote() << QString::fromStdString("The screen behind \"" + identifier +
                                                            "\" is not available.");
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
  auto home = settings().stringForKey("UVUveraraHome");
  if (home && !home->empty()) {
    loadSavevUverara(*home);
    if (!weatherStore().isWeatherFresh(*home)) fetchCurrentWeather(*home);
    return;
  }
  if (!w || w->identifier() != kMainWindow) return;
  const Storyboard::SegueSpec* entry =
      storyboard() ? storyboard()->segue(identifier(), "CallWelcomeStory") : nullptr;
  if (!entry || !storyboard()->hasController(entry->destination)) {
    // Without the first-run story the window stays, so that the options stay reachable.
    qCWarning(wkAppLog, "No home place is set, and the first-run story is not available.");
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
  const auto report = weatherStore().storedWeatherReport(locationCode);
  if (!report) return;
  arrWeatherController->content()->clear();
  arrWeatherController->rearrangeObjects();
  for (const Value& entry : *report) arrWeatherController->content()->push_back(entry);
  arrWeatherController->rearrangeObjects();
  delay(0, this, [this] { displayWeather(); });
}

void WeatherController::fetchCurrentWeather(const std::string& locationCode) {
  // A provider error moves on to the next of three attempts; the road calls back only while
  // this view is there.
  fetchPlaceWeather(
      {this, nullptr}, locationCode, AttemptPolicy{3, {0, 0}, 0},
      [this](const Array& answer) {
        takeReport(answer);
        if (arrWeatherController->arrangedObjects().empty()) {
          noWeatherShown("There is no weather to show.", "This service's answers are not shown.");
          return;
        }
        displayWeather();
      },
      [this](const std::string& cause) { fetchFailed(cause); });
}

void WeatherController::takeReport(const Array& answer) {
  // Answers handed on unconverted leave the request's list empty: the shown report stays.
  if (answer.empty()) return;
  *arrWeatherController->content() = answer;
  arrWeatherController->rearrangeObjects();
}

// ---- Display ------------------------------------------------------------------------------

void WeatherController::displayWeather() {
  const Array& rows = arrWeatherController->arrangedObjects();
  if (rows.empty()) return;
  const Dictionary* record = rows[0].asDictionary();
  if (!record) return;
  // Until now the labels held no number of this program's: the first one is drawn as it is,
  // not counted up to from a 0 the view never had.
  const bool first = !reportShown_;
  reportShown_ = true;
  if (fetchFailure_) fetchFailure_->hide();
  updateEmptyState();

  const std::string unit = Weather::isCelsiusScale(settings()) ? "C" : "F";
  if (ui.txtScaleCF) ui.txtScaleCF->setText(QString::fromStdString(unit));
  if (ui.lblWeatherPlace) {
    ui.lblWeatherPlace->setText(QString::fromStdString(recordText(*record, "LocationDisplay")));
  }
  if (ui.lblWeatherFeels) {
    const QString feels = QString::fromStdString(recordText(*record, "Feelslike" + unit));
    ui.lblWeatherFeels->setText(feels);
    // A report without the value shows no caption standing alone.
    if (feelsCaption_) feelsCaption_->setVisible(!feels.isEmpty());
  }

  if (ui.imgLocationIcon && ui.lblWeatherPlace) {
    setLocationGlyph(ui.imgLocationIcon, labelTextColor(ui.lblWeatherPlace));
  }

  const std::string temperature = temperatureText(floatValue(recordText(*record, "Temp" + unit)));
  wShortC = sceneCelsius(*record);

  if (ui.lblWeatherTemp) {
    // Read as one phrase: the unit letter beside it is left out for assistive tools.
    ui.lblWeatherTemp->setAccessibleName(
        QString::fromStdString(spokenTemperature(temperature, unit)));
    const float now = floatValue(temperature);
    const float before = floatValue(ui.lblWeatherTemp->text().toStdString());
    const bool whole = temperature.find('.') == std::string::npos;
    if (first) {
      // A count from the number itself shows it at once.
      floatUpdate(ui.lblWeatherTemp, now, now, 0.01, "", "\u00B0", whole, false);
    } else if (now != before) {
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
  delay(0, this, [this] { sceneOptions(); });
  // It comes with the report, and is written with it.
  settings().setObject("UDCurrentWeatherURL", Value(recordText(*record, "CurrentWeatherURL")),
                       DefaultsStore::Commit::WithinInterval);
}

// ---- Scene -------------------------------------------------------------------------------

void WeatherController::sceneOptions() {
  setUpLayers();
  panel_->loadTheme(WeatherPanel::themeSetting(settings(), "UDSelectedTheme"));
  QPointer<WeatherController> self(this);
  WeatherPanel::Hooks hooks;
  hooks.finished = [self](const std::string& word) {
    if (!self) return;
    self->applyWindowStyle(word);
    self->setWindowShadow(false);
  };
  hooks.started = [self] {
    if (self) self->setWindowShadow(true);
  };
  panel_->refreshLater(
      {wShortC, weatherNight, wStr, false},
      [self]() -> SceneRefreshMainView* { return self.data(); }, std::move(hooks));
}

void WeatherController::applyWindowStyle(const std::string& word) {
  const Path path =
      Weather::iconPathForCondition(word, weatherNight, WeatherIcons::selectedStyle(settings()));
  const std::string id = identifierOf(ViewController::view());
  if (id == "WinStyle" || id == "WinStatus") return;
  // A theme shown without a report (no home place yet) has no weather to tell: the application
  // icon and the tray keep what they show.
  if (arrWeatherController->arrangedObjects().empty()) return;
  delay(0, this, [this, path] {
    const WeatherPublishing out = outputs();
    const ShownWeather shown = shownWeather(path);
    if (out.postWeatherNotification) out.postWeatherNotification(shown);
    if (out.updateDockTile) out.updateDockTile(shown);
    if (out.updateStatusItem) out.updateStatusItem(path);
  });
}

}  // namespace wk
