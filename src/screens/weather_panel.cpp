#include "screens/weather_panel.h"

#include <QVariant>

#include "platform/render/scene_view_widget.h"
#include "platform/ui/actions.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "scene/scene_view_binding.h"
#include "shared/globals.h"
#include "weatherdata/service/weather.h"

namespace wk {

namespace {

// Stands in for the main weather view when none is there: the display keeps its own colours.
class DetachedMainView : public SceneRefreshMainView {
 public:
  void setColorWeather(const Color&) override {}
  bool isWeatherNight() const override { return false; }
};

// The scene's sky follows the panel's gradient, top to bottom.
std::optional<render::SkyGradient> skyOf(const std::vector<Color>& colours) {
  if (colours.empty()) return std::nullopt;
  return render::SkyGradient{colours.front(), colours.back()};
}

// A border of 3 is the hover highlight: the pointer is on the scene.
constexpr double kHoverBorder = 3.0;

}  // namespace

WeatherPanelSettings WeatherPanelSettings::mainView() {
  WeatherPanelSettings settings;
  settings.firstColour = Color::rgb255(125, 217, 255);
  settings.sceneColourAfter = 1.7;
  settings.themeReloadAfter = 0.7;
  return settings;
}

WeatherPanelSettings WeatherPanelSettings::row() {
  WeatherPanelSettings settings;
  settings.themeLoad = ThemeLoad::InPlace;
  settings.firstColour = Color::rgb255(66, 193, 247);
  settings.sceneColourAfter = 0.7;
  settings.pauseAfter = 2.0;
  settings.themeReloadAfter = 0.7;
  settings.labelsBehind = SceneBehind::Ground;
  return settings;
}

WeatherPanelSettings WeatherPanelSettings::story() {
  WeatherPanelSettings settings;
  settings.firstColour = Color::rgb255(66, 193, 247);
  settings.sceneColourAfter = 1.7;
  settings.themeReloadAfter = 0.7;
  settings.firstLoadOnNextTurn = true;
  return settings;
}

WeatherPanel::WeatherPanel(WeatherPanelSettings settings)
    : settings_(settings),
      scene_(SceneView::make()),
      gradient_(std::make_shared<GradientLayer>()) {}

WeatherPanel::~WeatherPanel() {
  scheduler().cancelPerforms(this);
}

long WeatherPanel::steppedTheme(long theme, const QObject* sender) {
  const bool back = sender && sender->property("tag").isValid() && tagOf(sender) == -1;
  theme += back ? -1 : 1;
  if (theme < 0) theme = kLastTheme;
  if (theme > kLastTheme) theme = 0;
  return theme;
}

long WeatherPanel::themeSetting(DefaultsStore& settings, const std::string& key) {
  if (settings.objectForKey(key).isAbsent()) return kDefaultTheme;
  const long theme = long(settings.integerForKey(key));
  return theme >= 0 && theme <= kLastTheme ? theme : kDefaultTheme;
}

void WeatherPanel::bind(render::SceneViewWidget* widget, ScreenServicesPtr services) {
  setScreenServices(std::move(services));
  binding_.reset();
  // A scene no widget shows still takes its steps on the screens' scheduler; a widget's binding
  // gives it the widget's.
  scene_->setScheduler(schedulerSourceOf(sharedServices()));
  if (!widget) return;
  widget->setSurfaces(sceneSurfaces());
  // The scene draws its own sky, so it can take its place in the stacking order: the label
  // panel and the controls are drawn over it.
  widget->setStacksOnTop(false);
  binding_ = std::make_unique<SceneViewBinding>(scene_, widget, identifierOf(widget));
  sceneWidget_ = widget;
}

void WeatherPanel::setViews(QWidget* background, QWidget* labels, QWidget* unitLetter) {
  background_ = background;
  labels_ = labels;
  unitLetter_ = unitLetter;
}

void WeatherPanel::setControlBar(QWidget* bar, const Color& glyph) {
  controlBar_ = bar;
  controlGlyph_ = glyph;
}

void WeatherPanel::setRecolourHook(std::function<void(const WeatherLabelColors&)> hook) {
  recolourHook_ = std::move(hook);
}

void WeatherPanel::setUpLayers() {
  if (!background_) return;
  Layer& layer = viewLayer(background_);
  layer.setMasksToBounds(true);
  gradient_->setMasksToBounds(true);
  gradient_->setFrame(Rect{{0, 0}, {double(background_->width()), double(background_->height())}});
  gradient_->setAutoresizingMask(2 | 16);  // width and height follow the view
  gradient_->removeFromSuperlayer();
  layer.insertSublayer(gradient_, 0);
  layer.setCornerRadius(5.0);
}

bool WeatherPanel::skyShown() const {
  return !background_ || !background_->isHidden();
}

LabelBackdrop WeatherPanel::labelBackdrop() const {
  // Without the background the window is clear behind the labels: the desktop shows there.
  return skyShown() ? LabelBackdrop::Gradient : LabelBackdrop::Desktop;
}

void WeatherPanel::recolour(bool night, const Color& base) {
  shownColours_ = {night, base};
  if (controlBar_) animateControlBarScrim(night, base, controlBar_, controlGlyph_);
  shownText_.reset();
  if (!labels_) {
    showColours(weatherLabelColors(night, base));
    return;
  }
  // The scene's sky, the unit letter and the screen's own labels move with the fade's frames:
  // without a sky drawn behind them the desktop shows there, which does not fade.
  std::weak_ptr<WeatherPanel> weak = weak_from_this();
  animateLabelColors(night, base, labels_, *gradient_, settings_.labelsBehind, labelBackdrop(),
                     [weak](const WeatherLabelColors& frame) {
                       if (auto p = weak.lock()) p->showColours(frame);
                     });
}

void WeatherPanel::showColours(const WeatherLabelColors& frame) {
  // The widget skips a sky it already draws: a frame that changes nothing costs no redraw.
  if (binding_) binding_->setSkyGradient(skyShown() ? skyOf(frame.gradient) : std::nullopt);
  const std::pair text{frame.mainText, frame.secondaryText};
  if (shownText_ == text) return;
  shownText_ = text;
  // The unit letter reads like the temperature beside it.
  if (unitLetter_) setLabelTextColor(unitLetter_, frame.mainText);
  if (recolourHook_) recolourHook_(frame);
}

void WeatherPanel::setBackgroundHidden(bool hidden) {
  const bool changed = background_ && background_->isHidden() != hidden;
  if (background_) background_->setHidden(hidden);
  // What stands behind the labels changed: their scrim follows.
  if (changed && shownColours_) recolour(shownColours_->first, shownColours_->second);
  if (!binding_) return;
  binding_->setSkyGradient(skyShown() ? skyOf(gradient_->colors()) : std::nullopt);
}

bool WeatherPanel::loadTheme(long theme) {
  if (settings_.themeLoad == WeatherPanelSettings::ThemeLoad::InPlace) {
    firstColourDue_ = scene_->scene() == nullptr;
    return scene_->loadTheme(theme);
  }
  firstColourDue_ = true;
  scene_->setScene(nullptr);
  scene_->setHidden(true);
  return scene_->setThemeScene(theme);
}

void WeatherPanel::reloadThemeSoon(std::function<void()> load) {
  std::weak_ptr<WeatherPanel> weak = weak_from_this();
  auto guarded = [weak, load = std::move(load)] {
    if (!weak.expired()) load();
  };
  if (!scene_->scene()) {
    if (settings_.firstLoadOnNextTurn) {
      delay(0, Queue::main(), std::move(guarded));
    } else {
      guarded();
    }
    return;
  }
  scene_->startScene(false);
  Scheduler& steps = scheduler();
  steps.cancelPerforms(this);
  steps.perform(this, "sceneOptions", secondsToNanos(settings_.themeReloadAfter),
                std::move(guarded));
}

void WeatherPanel::refresh(const Refresh& request, SceneRefreshMainView* mainView, Hooks hooks) {
  scene_->isAppReady = false;
  scene_->isWeatherNight = request.night;
  const std::string word = Weather::sceneConditionWord(request.condition);
  DetachedMainView detached;
  refreshScene(
      request.temperatureC, request.night, *scene_, word, mainView ? *mainView : detached,
      [&] { finish(word, request.keepHidden, std::move(hooks)); }, &weatherStore());
}

void WeatherPanel::refreshLater(Refresh request, std::function<SceneRefreshMainView*()> mainView,
                                Hooks hooks) {
  std::weak_ptr<WeatherPanel> weak = weak_from_this();
  delay(0, Queue::main(),
        [weak, request = std::move(request), mainView = std::move(mainView),
         hooks = std::move(hooks)] {
          auto panel = weak.lock();
          SceneRefreshMainView* owner = panel ? mainView() : nullptr;
          if (owner) panel->refresh(request, owner, hooks);
        });
}

void WeatherPanel::finish(const std::string& word, bool keepHidden, Hooks hooks) {
  if (firstColourDue_) recolour(scene_->isWeatherNight, settings_.firstColour);
  std::weak_ptr<WeatherPanel> weak = weak_from_this();
  delay(settings_.sceneColourAfter, Queue::main(), [weak] {
    if (auto p = weak.lock()) p->recolour(p->scene_->isWeatherNight, p->scene_->colorWeather);
  });
  if (hooks.finished) hooks.finished(word);
  if (keepHidden) return;
  delay(0, Queue::main(), [weak, started = hooks.started] {
    auto p = weak.lock();
    if (!p) return;
    p->scene_->startScene(true);
    if (started) started();
    if (!p->scene_->isWeatherNight) return;
    p->delay(0, Queue::main(), [weak] {
      if (auto later = weak.lock()) later->scene_->addCharacterLight();
    });
  });
  if (settings_.pauseAfter < 0) return;
  delay(settings_.pauseAfter, Queue::main(), [weak] {
    auto p = weak.lock();
    // Under the pointer the scene keeps playing.
    if (!p || p->scene_->layer().borderWidth == kHoverBorder) return;
    p->scene_->pauseScene();
  });
}

}  // namespace wk
