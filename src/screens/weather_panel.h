// WeatherPanel: one weather display as the main view, each saved-places row and each first-run
// page show it: the theme scene bound to its form widget, the gradient under the background
// view, the label panel recoloured to the sky, the scene refresh and its finishing sequence, and
// the theme step. Each screen owns one panel per display (through a std::shared_ptr) and sets
// its timings in WeatherPanelSettings; the screen keeps what it alone does (publishing, window
// shadow) as hooks.
//
// A recolouring fades the gradient, the sky the scene draws from it and the labels over both in
// one two-second step; the labels keep 4.5:1 on every frame's sky. Only with the background
// hidden (no sky drawn) do the labels take their colours at once: the desktop shows behind them
// then, and their scrim keeps 4.5:1 on any colour.
//
// Unusual paths: a form without a scene widget leaves the panel unbound (no sky is drawn); a
// missing background or label panel skips its part. The panel's own delayed steps (the refresh
// on the next turn, the finishing sequence, the theme reload) run through its services'
// scheduler, hold the panel weakly and do nothing once it has gone; the theme reload is also
// withdrawn when the panel goes. The steps refreshScene and the SceneView schedule themselves
// hold only the scene view and run on the scene widget's tree scheduler (without a widget, the
// services'). Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/label_colors.h"
#include "app/scene_presenter.h"
#include "platform/graphics/color.h"
#include "scene/scene_view.h"
#include "screens/screen_services.h"

class QObject;

namespace wk {

class GradientLayer;
class SceneViewBinding;

namespace render {
class SceneViewWidget;
}

struct WeatherPanelSettings {
  // How a theme loads: Fresh empties and hides the scene first, and the labels always take
  // `firstColour` when the refresh finishes; InPlace fades the new theme in over the old one,
  // and only a display that had no scene yet takes `firstColour`.
  enum class ThemeLoad { Fresh, InPlace };
  ThemeLoad themeLoad = ThemeLoad::Fresh;
  // The labels' colour as soon as a refresh finishes, before the scene's own sky colour.
  Color firstColour = Color::rgb255(125, 217, 255);
  // Seconds from the end of a refresh until the labels take the scene's sky colour.
  double sceneColourAfter = 1.7;
  // Seconds from the end of a refresh until a scene not under the pointer pauses; < 0: never.
  double pauseAfter = -1;
  // Seconds a theme step waits, so that quick clicks load only the last theme.
  double themeReloadAfter = 0.7;
  // Without a scene to stop, reloadThemeSoon loads on the next turn instead of at once.
  bool firstLoadOnNextTurn = false;
  // What the scene draws behind the labels besides its sky.
  SceneBehind labelsBehind = SceneBehind::Sky;

  // The screens' panels. The main view: the first colour for 1.7 s, never paused.
  static WeatherPanelSettings mainView();
  // A saved-places row fades a new theme in over the old one, takes the scene's colour sooner
  // than the main view and pauses 2 s after set-up unless the pointer is on it. Its texts stand
  // partly over the scene's ground.
  static WeatherPanelSettings row();
  // A first-run page: like the main view in the story's blue, loading its first theme a turn
  // later.
  static WeatherPanelSettings story();
};

class WeatherPanel : public std::enable_shared_from_this<WeatherPanel>, public UsesScreenServices {
 public:
  // The themes run from 0 to kLastTheme; kDefaultTheme is the one shown while none was chosen.
  static constexpr long kLastTheme = 20;
  static constexpr long kDefaultTheme = 1;

  explicit WeatherPanel(WeatherPanelSettings settings);
  ~WeatherPanel();
  WeatherPanel(const WeatherPanel&) = delete;
  WeatherPanel& operator=(const WeatherPanel&) = delete;

  // The theme after `theme` in the sender's direction (a tag of -1 steps back, anything else
  // forward), wrapping 0..20: 20 forward -> 0, 0 back -> 20.
  static long steppedTheme(long theme, const QObject* sender);
  // The theme a setting names: absent, or a number that names no theme (a hand-edited 9999),
  // reads as kDefaultTheme.
  static long themeSetting(DefaultsStore& settings, const std::string& key);

  // ---- Parts.
  // Binds the scene to the form's widget, drawn under its neighbours; nullptr leaves it unbound.
  // The screen's services give the scheduler of the panel's delayed steps and what the scene
  // view draws on.
  void bind(render::SceneViewWidget* widget, ScreenServicesPtr services);
  // The view whose layer carries the gradient, the panel of recoloured labels (its first four
  // subviews) and the unit letter beside them; each may be nullptr.
  void setViews(QWidget* background, QWidget* labels, QWidget* unitLetter);
  // Called after each recolouring with its colours, for labels the screen adds itself.
  // A bar of controls over the scene whose glyphs are drawn in `glyph`: it gets a scrim that
  // follows the sky like the labels' one.
  void setControlBar(QWidget* bar, const Color& glyph);
  // Called with a recolouring's colours, for labels the screen adds itself: with its first frame
  // and each later one whose text colours differ from the last (at once without a label panel).
  void setRecolourHook(std::function<void(const WeatherLabelColors&)> hook);

  const std::shared_ptr<SceneView>& scene() const { return scene_; }
  SceneViewBinding* binding() const { return binding_.get(); }
  const std::shared_ptr<GradientLayer>& gradient() const { return gradient_; }
  QWidget* labels() const { return labels_; }

  // ---- Background and colours.
  // Puts the gradient under the background's content, its size, with rounded corners.
  void setUpLayers();
  // Labels, unit letter, gradient and the scene's sky to the colours of (night, base), fading
  // over two seconds from the colours shown (a panel without labels takes them at once); a
  // hidden background leaves the sky clear.
  void recolour(bool night, const Color& base);
  // Hides or shows the background; the scene draws the gradient's sky only while it shows, and
  // the labels' scrim follows what then stands behind them.
  void setBackgroundHidden(bool hidden);

  // ---- Theme and refresh.
  // Loads the theme's scene as the settings say; false when the bundle has no such scene.
  bool loadTheme(long theme);
  // Stops the running scene and loads in themeReloadAfter seconds through `load`, replacing a
  // load still waiting; without a scene, `load` runs at once (or on the next turn).
  void reloadThemeSoon(std::function<void()> load);

  struct Refresh {
    float temperatureC = 20.0f;
    bool night = false;
    std::string condition;  // a condition text or code, as the screen has it
    bool keepHidden = false;
  };
  struct Hooks {
    // After the first recolouring, with the scene's condition word.
    std::function<void(const std::string& word)> finished;
    // After the scene has started showing.
    std::function<void()> started;
  };
  // Dresses the scene for the condition (refreshScene, with the main view as colour owner, or
  // a stand-in that keeps the panel's own colours when there is none), then finishes: labels in
  // the first colour when it is due (see ThemeLoad), the scene's own colour later, and unless
  // keepHidden the scene started on the next turn, at night the character's light a turn after
  // that, and a pause later where the settings say so.
  void refresh(const Refresh& request, SceneRefreshMainView* mainView, Hooks hooks = {});
  // The same on the next turn; skipped when `mainView` gives nobody then.
  void refreshLater(Refresh request, std::function<SceneRefreshMainView*()> mainView,
                    Hooks hooks = {});

 private:
  void finish(const std::string& word, bool keepHidden, Hooks hooks);
  // Whether the scene draws the gradient's sky: only while the background shows.
  bool skyShown() const;
  // What the labels stand on: the fading sky, or (the background hidden) the desktop.
  LabelBackdrop labelBackdrop() const;
  // One frame of a recolouring: the scene's sky, and the texts the label panel does not hold.
  void showColours(const WeatherLabelColors& frame);

  WeatherPanelSettings settings_;
  std::shared_ptr<SceneView> scene_;
  std::unique_ptr<SceneViewBinding> binding_;
  QPointer<QWidget> sceneWidget_;
  std::shared_ptr<GradientLayer> gradient_;
  QPointer<QWidget> background_;
  QPointer<QWidget> controlBar_;
  Color controlGlyph_;
  QPointer<QWidget> labels_;
  QPointer<QWidget> unitLetter_;
  std::function<void(const WeatherLabelColors&)> recolourHook_;
  // The text colours (main, secondary) the recolouring last handed on, so that later frames
  // that do not change them skip the unit letter and the hook.
  std::optional<std::pair<Color, Color>> shownText_;
  // The night flag and base colour of the last recolouring, if any.
  std::optional<std::pair<bool, Color>> shownColours_;
  // Whether the next finished refresh starts from firstColour.
  bool firstColourDue_ = true;
};

}  // namespace wk
