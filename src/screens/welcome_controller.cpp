#include "screens/welcome_controller.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "app/label_colors.h"
#include "app/scene_presenter.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/render/scene_view_widget.h"
#include "platform/render/x11_window.h"
#include "platform/ui/actions.h"
#include "platform/ui/alert.h"
#include "platform/ui/application.h"
#include "platform/ui/layer.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "scene/scene_view_binding.h"
#include "screens/record_text.h"
#include "screens/weather_controller.h"
#include "screens/weather_panel.h"
#include "screens/weather_publishing.h"
#include "shared/globals.h"
#include "ui_welcome_view.h"
#include "weatherdata/service/weather.h"
#include "widgets/controls/focus_ring.h"
#include "widgets/segues/animated_segues.h"

namespace wk {

namespace {

constexpr int kNightTag = 111;

// What each page says and which of the form's controls it carries.
struct Page {
  const char* identifier;
  const char* title;
  const char* text;
  std::vector<const char*> controls;
  // The button that takes the keyboard focus when the page comes.
  const char* mainButton;
};

const std::vector<Page>& pages() {
  static const std::vector<Page> table = {
      {"WelcomeState1",
       "Welcome to Welkinary",
       "Your weather, told by a little world of its own.",
       {"btnNext", "btnSkip"},
       "btnNext"},
      {"WelcomeState2",
       "Rain",
       "The scene follows the sky outside your window.",
       {"btnSunny", "btnRain", "btnNext", "btnSkip"},
       "btnNext"},
      {"WelcomeState3",
       "Snow",
       "Try the conditions, by day and by night.",
       {"btnSnow", "btnNight", "btnNext", "btnSkip"},
       "btnNext"},
      {"WelcomeState4",
       "Storm",
       "Every condition has a look of its own.",
       {"btnSunny", "btnRain", "btnSnow", "btnNight", "btnNext", "btnSkip"},
       "btnNext"},
      {"WelcomeState5",
       "Themes",
       "Browse the worlds and keep the one you like.",
       {"btnThemeBack", "btnThemeNext", "btnThemeApply", "btnSkip"},
       "btnThemeApply"},
      {"WelcomeState6",
       "Where are you?",
       "Find your place, then launch.",
       {"btnLocate", "btnAgain", "startAtLoginBtn", "btnLaunch"},
       "btnLaunch"},
  };
  return table;
}

// The controls of a page stand in rows as wide as the page allows, inset from its sides so that
// the focus ring of the first and the last shows whole; a row that would run past the inset
// goes on in the next one.
constexpr int kControlsInset = 12;
constexpr int kControlsSpacing = 6;
void layOutPageControls(QWidget* bar, const std::vector<QWidget*>& shown, int width) {
  delete bar->layout();
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(kControlsInset, 8, kControlsInset, 10);
  rows->setSpacing(kControlsSpacing);
  const int room = width - 2 * kControlsInset;
  QHBoxLayout* row = nullptr;
  int used = 0;
  for (QWidget* control : shown) {
    const int wide = control->sizeHint().width();
    if (!row || used + kControlsSpacing + wide > room) {
      row = new QHBoxLayout;
      row->setSpacing(kControlsSpacing);
      rows->addLayout(row);
      used = -kControlsSpacing;
    }
    row->addWidget(control);
    used += kControlsSpacing + wide;
  }
}

// Lays a page out for the height its window has (a small screen's work area cuts the window):
// the controls keep to the bottom at the height their rows need, the scene takes what is left
// between the texts and them, and the background fills the page.
class PageFit : public QObject {
 public:
  PageFit(QWidget* page, QWidget* background, QWidget* scene, QWidget* controls)
      : QObject(page),
        page_(page),
        background_(background),
        scene_(scene),
        controls_(controls),
        sceneTop_(scene->y()),
        formBar_(controls->height()) {
    page->installEventFilter(this);
    fit();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ && event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    if (!page_ || !background_ || !scene_ || !controls_) return;
    const int w = page_->width(), h = page_->height();
    const int bar =
        std::max(formBar_, controls_->layout() ? controls_->layout()->sizeHint().height() : 0);
    background_->setGeometry(0, 0, w, h);
    controls_->setGeometry(0, std::max(0, h - bar), w, bar);
    scene_->setGeometry(0, sceneTop_, w, std::max(0, h - bar - sceneTop_));
  }

  QPointer<QWidget> page_, background_, scene_, controls_;
  int sceneTop_;
  int formBar_;
};

// The display text of the home place: the search's last pick when it is that place, else its
// saved record; "" without a home place.
std::string homePlaceDisplay(DefaultsStore& settings) {
  const auto home = settings.stringForKey("UVUveraraHome");
  if (!home) return {};
  Array records;
  if (const Array* picked = settings.objectForKey("UDLocationAdd").asArray()) records = *picked;
  for (const Value& place : SavedPlaces::read(settings)) records.push_back(place);
  for (const Value& entry : records) {
    const Dictionary* record = entry.asDictionary();
    if (record && recordText(*record, "LocationCode") == *home)
      return recordText(*record, "LocationDisplay");
  }
  return {};
}

}  // namespace

WelcomeController::WelcomeController()
    : panel(std::make_shared<WeatherPanel>(WeatherPanelSettings::story())),
      sceneView(panel->scene()) {}

WelcomeController::~WelcomeController() {
  scheduler().cancelPerforms(this);
  if (Window* w = isViewLoaded() ? window() : nullptr) w->setDelegate(nullptr);
}

void WelcomeController::loadView() {
  ViewController::loadView();
  QWidget* root = view();
  if (!root) return;
  viewBG = root->findChild<QWidget*>("viewBG");
  startAtLoginBtn = root->findChild<QCheckBox*>("startAtLoginBtn");
  auto* widget = root->findChild<render::SceneViewWidget*>("sceneView");
  if (!viewBG || !widget || !panelView() || identifierOf(root).empty())
    interfaceFatal("A first-run page lacks its scene view, background or identifier.");
  panel->bind(widget, sharedServices());
  panel->setViews(viewBG, panelView(), nullptr);
  QPointer<WelcomeController> self(this);
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    const QVariant action = button->property("action");
    const QVariant segue = button->property("segue");
    if (!action.isValid() && !segue.isValid()) continue;
    connect(button, &QAbstractButton::clicked, this,
            [self, button, action = action.toString().toStdString(),
             segue = segue.toString().toStdString()] {
              if (!self) return;
              if (!action.empty()) sendAction(self, action, button);
              if (!segue.empty()) self->performSegue(segue, self);
            });
  }
  if (QWidget* panel = panelView()) panel->raise();
}

QWidget* WelcomeController::panelView() const {
  if (!viewBG || !viewBG->parentWidget()) return nullptr;
  const std::vector<QWidget*> siblings = subviews(viewBG->parentWidget());
  return siblings.size() >= 2 ? siblings[1] : nullptr;
}

WeatherController* WelcomeController::mainView() const {
  ApplicationActions* app = application();
  auto* main = app ? qobject_cast<WeatherController*>(app->weatherController()) : nullptr;
  return main;
}

std::string WelcomeController::pageIdentifier() const {
  auto* self = const_cast<WelcomeController*>(this);
  return self->isViewLoaded() ? identifierOf(self->view()) : std::string();
}

long WelcomeController::pageTheme() const {
  const std::string page = pageIdentifier();
  if (page == "WelcomeState5") return selectedTheme;
  if (page == "WelcomeState6") return WeatherPanel::themeSetting(settings(), "UDSelectedTheme");
  return 1;
}

void WelcomeController::viewDidLoad() {
  ViewController::viewDidLoad();
  if (WeatherController* main = mainView()) {
    if (Window* w = main->window()) w->orderOut();
    if (main->sceneView()) main->sceneView()->setScene(nullptr);
  }
  // A page that a segue embeds or slides in hears of no appearance of its own.
  QPointer<WelcomeController> self(this);
  delay(0, Queue::main(), [self] {
    if (self && self->isViewLoaded() && self->view()->isVisible()) self->pageAppeared();
  });
}

void WelcomeController::viewDidAppear() {
  ViewController::viewDidAppear();
  pageAppeared();
}

void WelcomeController::viewDidDisappear() {
  ViewController::viewDidDisappear();
  appeared_ = false;
}

void WelcomeController::pageAppeared() {
  if (appeared_) return;
  appeared_ = true;
  selectedTheme = WeatherPanel::themeSetting(settings(), "UDSelectedTheme");
  runWelcomeState();
  if (Window* w = window()) w->setDelegate(this);
  namePageWhenAlone();
}

void WelcomeController::focusMainButton() {
  const std::string id = pageIdentifier();
  const auto& table = pages();
  const auto page =
      std::ranges::find_if(table, [&id](const Page& p) { return id == p.identifier; });
  if (page == table.end()) return;
  // Without a home place the last page's first step is finding one.
  const char* name = id == "WelcomeState6" && !settings().stringForKey("UVUveraraHome")
                         ? "btnLocate"
                         : page->mainButton;
  auto* button = view()->findChild<QAbstractButton*>(name);
  if (!button || !button->isVisible()) return;
  button->setFocus(Qt::TabFocusReason);

  if (FocusRing* ring = FocusRing::install(button->window())) ring->follow(button);
}

// While a page slides in, the page it replaces still shows and its buttons share the new page's
// shortcuts. Once the old page has gone, the story window's role names the page, so that tools
// driving the story by keyboard (the end-to-end run) know when a key reaches that page, and the
// page's main button takes the focus.
void WelcomeController::namePageWhenAlone() {
  ViewController* story = parentViewController();
  if (!story || !isViewLoaded()) return;
  for (ViewController* other : story->childViewControllers()) {
    if (other == this) continue;
    connect(other, &QObject::destroyed, this, [this, other] {
      // A page still listed goes with the whole story, not at the end of a slide.
      ViewController* parent = parentViewController();
      if (!parent) return;
      const std::vector<ViewController*> listed = parent->childViewControllers();
      if (std::ranges::find(listed, other) != listed.end()) return;
      namePageWhenAlone();
    });
    return;
  }
  render::setX11WindowRole(view(), QString::fromStdString(pageIdentifier()));
  // Not before: the page leaving takes the focus with it.
  focusMainButton();
}

void WelcomeController::styleWelcomeViews() {
  panel->setUpLayers();
  if (!viewBG) return;
  // The panel's shadow shows in its rounded corners, where its mask leaves the window clear.
  Layer& layer = viewLayer(viewBG);
  layer.setShadowOpacity(0.3);
  layer.setShadowColor(Color{0, 0, 0, 1});
  layer.setShadowOffset({-1.0, 0.0});
  layer.setShadowRadius(3.0);
}

void WelcomeController::runWelcomeState() {
  styleWelcomeViews();
  panel->recolour(isWeatherNight, WeatherPanelSettings::story().firstColour);
  isWeatherNight = false;
  sceneView->isWeatherNight = false;
  const std::string page = pageIdentifier();
  wStr = page == "WelcomeState2"   ? "rain"
         : page == "WelcomeState3" ? "snow"
         : page == "WelcomeState4" ? "storm"
         : page == "WelcomeState6" ? "sunny"
                                   : "0";
  if (page == "WelcomeState6") {
    if (WeatherController* main = mainView()) {
      const auto home = settings().stringForKey("UVUveraraHome");
      if (home) {
        main->loadSavevUverara(*home);
      } else {
        main->reloadThemeSoon();
      }
    }
  }
  // The last page shows its own scene too (the kept theme in the sun), or it would stand empty
  // while the main view loads behind the story.
  showPlaceFound();
  delay(0, Queue::main(), this, [this] { applySceneCondition(); });
}

void WelcomeController::showPlaceFound() {
  if (pageIdentifier() != "WelcomeState6") return;
  auto* label = view()->findChild<QLabel*>("lblWeatherPlace");
  if (!label) return;
  const std::string place = homePlaceDisplay(settings());
  label->setToolTip(QString::fromStdString(place));
  label->setText(label->fontMetrics().elidedText(QString::fromStdString(place), Qt::ElideRight,
                                                 label->width()));
}

void WelcomeController::actWeatherCondition(QObject* sender) {
  if (!sender || !sender->property("tag").isValid())
    interfaceFatal("A condition button of the first-run story has no tag.");
  const int tag = tagOf(sender);
  if (tag == kNightTag) {
    wStr = "1";
    isWeatherNight = true;
  } else {
    isWeatherNight = false;
    wStr = std::to_string(tag);
  }
  sceneView->isWeatherNight = isWeatherNight;
  delay(0, Queue::main(), this, [this] { applySceneCondition(); });
}

void WelcomeController::actThemes(QObject* sender) {
  selectedTheme = WeatherPanel::steppedTheme(selectedTheme, sender);
  delay(0, Queue::main(), this, [this] { applySceneCondition(); });
}

void WelcomeController::actThemesApply(QObject*) {
  settings().setInteger("UDSelectedTheme", selectedTheme);
  delay(0.2, Queue::main(), this, [this] { performSegue("SlideLeft", this); });
}

void WelcomeController::applySceneCondition() {
  QPointer<WelcomeController> self(this);
  panel->reloadThemeSoon([self] {
    if (self) self->sceneOptions();
  });
}

void WelcomeController::sceneOptions() {
  styleWelcomeViews();
  if (!panel->loadTheme(pageTheme())) return;
  QPointer<WelcomeController> self(this);
  panel->refreshLater({20.0f, isWeatherNight, wStr, false}, [self]() -> SceneRefreshMainView* {
    return self ? self->mainView() : nullptr;
  });
}

void WelcomeController::actLocateMe(QObject*) {
  WeatherController* main = mainView();
  if (!main) return;
  main->performSegue("LocateMe", this);
  const std::vector<ViewController*> shown = main->presentedViewControllers();
  if (shown.empty()) return;
  // The location screen hangs off the hidden main window; without a window manager nothing
  // gives the keyboard back to the story when it goes.
  QPointer<WelcomeController> self(this);
  connect(shown.back(), &QObject::destroyed, this, [self] {
    if (self && self->isViewLoaded()) self->showPlaceFound();
    Window* w = self && self->isViewLoaded() ? self->window() : nullptr;
    if (w && w->isVisible()) {
      w->makeKeyAndOrderFront();
      self->focusMainButton();
    }
  });
}

void WelcomeController::actSkipMe(QObject*) {
  Window* w = window();
  if (!w) return;
  const Rect frame = w->frame();
  w->setDelegate(nullptr);
  w->orderOut();
  sceneView->setScene(nullptr);
  if (WeatherController* main = mainView()) main->showWeatherWindow(frame, settings(), scheduler());
}

void WelcomeController::actStartAgain(QObject*) {
  if (Window* w = window()) {
    w->setDelegate(nullptr);
    w->orderOut();
  }
  sceneView->setScene(nullptr);
  if (WeatherController* main = mainView()) main->performSegue("CallWelcomeStory", this);
}

void WelcomeController::windowWillClose(Window* w) {
  if (!w) return;
  if (WeatherController* main = mainView())
    main->showWeatherWindow(w->frame(), settings(), scheduler());
}

void WelcomeController::actLaunchMe(QObject*) {
  if (!window()) return;
  if (!startAtLoginBtn) interfaceFatal("The last first-run page has no start-at-login box.");
  if (startAtLoginBtn->isChecked()) {
    // A ticked box is the user's answer: it holds from now on, as the alert's Yes does.
    settings().setBool("UDOpenAtLogin", true);
    if (const WeatherPublishing out = outputs(); out.setLoginItem) out.setLoginItem();
  } else {
    Alert alert;
    alert.setStyle(AlertStyle::Question);
    alert.addButton("Yes");
    alert.addButton("No");
    alert.setMessageText("Start me at Login");
    alert.setInformativeText("Hey! you are awesome, please start me at Login...");
    if (alert.runModal() == ModalResponse::FirstButton) {
      startAtLoginBtn->setChecked(true);
      settings().setBool("UDOpenAtLogin", true);
      // Users expect the choice to hold from now on, not from the next preference change.
      if (const WeatherPublishing out = outputs(); out.setLoginItem) out.setLoginItem();
    }
  }
  finishStory();
}

void WelcomeController::finishStory() {
  Window* w = window();
  if (!w) return;
  const Rect frame = w->frame();
  w->setDelegate(nullptr);
  w->orderOut();
  sceneView->setScene(nullptr);
  const Storyboard* board = storyboard();
  if (board && board->segue(identifier(), "LaunchWeatherOut"))
    performSegue("LaunchWeatherOut", this);
  if (WeatherController* main = mainView()) main->showWeatherWindow(frame, settings(), scheduler());
}

namespace {

// "LaunchWeatherOut": the story is over; its presenter lets it go, which closes its window and
// frees the pages with their scenes.
class StoryOutSegue : public Segue {
 public:
  using Segue::Segue;
  void perform() override {
    ViewController* story =
        sourceController() ? sourceController()->parentViewController() : nullptr;
    if (story && story->presentingViewController()) story->dismiss();
  }
};

}  // namespace

void registerWelcomeStory(const ScreenServicesPtr& services) {
  registerAnimatedSegues();
  Storyboard::registerSegueClass("StoryOutSegue", segueFactoryOf<StoryOutSegue>());
  Storyboard& main = Storyboard::define("Main");
  main.addViewController("WelcomeStory", [] {
    auto story = std::make_unique<ViewController>();
    story->setViewBuilder([](ViewController*) {
      auto* view = new QWidget;
      view->resize(360, 440);
      view->setWindowTitle("Welcome to Welkinary");
      // The story is about the application: its window keeps the application's icon while the
      // weather behind it changes the icon of the others.
      view->setWindowIcon(Application::applicationIcon());
      return view;
    });
    return story;
  });
  main.addSegue(
      {"WeatherController", "CallWelcomeStory", "WelcomeStory", SegueKind::Window, "", ""});
  main.addSegue({"WelcomeStory", "", "WelcomeState1", SegueKind::Embed, "", ""});
  const std::vector<Page>& table = pages();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Page page = table[i];
    main.addViewController(page.identifier, [page, services] {
      auto controller = makeWithServices<WelcomeController>(services);
      controller->setViewBuilder([page](ViewController* owner) {
        auto* view = new QWidget;
        owner->adoptViewScheduler(view);
        Ui::WelcomeViewForm form;
        form.setupUi(view);
        view->setProperty("identifier", QString::fromLatin1(page.identifier));
        form.lblWeatherTemp->setText(QString::fromUtf8(page.title));
        form.lblWeatherDesc->setText(QString::fromUtf8(page.text));
        std::vector<QWidget*> shownControls;
        for (QWidget* control :
             form.pageControls->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
          const std::string name = control->objectName().toStdString();
          bool shown = false;
          for (const char* c : page.controls) shown = shown || name == c;
          control->setVisible(shown);
          if (shown) shownControls.push_back(control);
        }
        layOutPageControls(form.pageControls, shownControls, view->width());
        new PageFit(view, form.viewBG, form.sceneView, form.pageControls);
        return view;
      });
      return controller;
    });
    main.removeSegue(page.identifier, "SlideLeft");
    if (i + 1 < table.size())
      main.addSegue({page.identifier, "SlideLeft", table[i + 1].identifier, SegueKind::Custom,
                     "AnimationSegue", ""});
  }
  const char* last = table.back().identifier;
  main.removeSegue(last, "LaunchWeatherOut");
  main.addSegue({last, "LaunchWeatherOut", "", SegueKind::Custom, "StoryOutSegue", ""});
}

}  // namespace wk
