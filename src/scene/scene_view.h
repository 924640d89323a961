// SceneView: the model of the 3D weather view. It holds one theme scene, reveals and hides it
// with the theme's table, dresses it for the weather (lights, sun, clouds, moon, particles and
// the character's outfit) and plays or pauses. Everything is plain state that tests read
// without a display; the renderer's widget shows it and forwards the pointer (mouseEntered,
// mouseExited) and observes changes through setChangeHandler.
//
// Unusual paths: without a scene every operation does nothing; a missing optional node or
// light skips its step; a theme number without a scene file loads nothing and logs once.
// Delayed steps hold the view weakly and do nothing once it has gone, so a view is always
// made with SceneView::make(). The delayed steps run on the view's scheduler: the one of the
// widget tree that shows it (SceneViewBinding gives it, and runs the scene on its clock); a view
// given none uses the process-wide scheduler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scheduler.h"
#include "platform/graphics/color.h"
#include "platform/scene/scene.h"
#include "scene/theme_tables.h"

namespace wk {

// A view whose only state here is its visibility: the overlay views of a "SelfLoad" scene
// view, which show while the scene plays.
struct OverlayView {
  bool hidden = false;
};

// The layer's border styling, as the hover highlight sets it.
struct LayerStyle {
  bool wantsLayer = false;
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor{0, 0, 0, 1};
  friend bool operator==(const LayerStyle&, const LayerStyle&) = default;
};

class SceneView : public std::enable_shared_from_this<SceneView> {
 public:
  enum class Cursor { None, PointingHand, Arrow };

  static std::shared_ptr<SceneView> make();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // ---- Fields the screens and the presenter read and write.
  long selectedTheme = -1;
  long weatherType = 0;  // palette index 0 to 4
  bool isWeatherNight = false;
  bool isParticles = false;
  bool isAppReady = false;
  double floatLight = 1.0;
  Color colorWeather = Color::hex("#7dd9ff");
  bool flag = false;  // the showing state of the last startScene

  // ---- View state.
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }
  bool isHidden() const { return hidden_; }
  void setHidden(bool h);
  // Started to be shown, lit as it will show and not revealed yet: its first frame is coming.
  bool isRevealDue() const { return revealDue_; }
  bool isPlaying() const { return playing_; }
  void setPlaying(bool p);
  bool tracksMouse() const { return tracksMouse_; }
  Cursor cursor() const { return cursor_; }
  LayerStyle& layer() { return layer_; }
  const LayerStyle& layer() const { return layer_; }
  // The two overlay views (second-to-last and last) a "SelfLoad" view shows while it plays;
  // unset ones are skipped.
  void setOverlayViews(std::shared_ptr<OverlayView> secondToLast,
                       std::shared_ptr<OverlayView> last);

  const std::shared_ptr<scene::Scene>& scene() const { return scene_; }
  void setScene(std::shared_ptr<scene::Scene> s);
  // Where the view's scheduler comes from, asked at each use; none: the process-wide one.
  void setScheduler(SchedulerSource source);
  Scheduler& scheduler() const;
  // Runs step on a later turn of the main queue through the view's scheduler, unless the view
  // has gone by then.
  void later(double seconds, std::function<void(SceneView&)> step);
  // Called after every change of the view's own state (scene, hidden, playing, styling) and
  // after each delayed step that starts animations, so a widget needs no polling.
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
  // Chooses the cloud file (1, 2 or 3); random by default.
  void setCloudVariantChooser(std::function<int()> chooser) { cloudVariant_ = std::move(chooser); }

  // ---- Set-up and pointer.
  // The interface file's awake step: "SelfStatic" stops playing, "SelfLoad" hides and tracks
  // the pointer; any particle systems of a scene already set are removed.
  void awake();
  void mouseEntered();
  void mouseExited();

  // ---- Theme loading, start, pause and resume.
  // Replaces the scene with "Art.scnassets/theme_<n>.scn": root invisible, one empty
  // "ParticleRoot", not playing. Returns false (no scene) when the file is missing.
  bool loadTheme(long theme);
  // The screens' own loader: selectedTheme set, the theme's scene with one empty
  // "ParticleRoot" in place; the root and playback untouched. False (no scene) when missing.
  bool setThemeScene(long theme);
  void startScene(bool showing);
  void pauseScene();
  void resumeScene();

  // ---- Lights, sun, clouds and moon.
  void updateLights();
  void disableLightShadows();
  std::shared_ptr<scene::Node> addGroundLight();
  void addCharacterLight();
  void loadSunlight();
  void loadClouds(long kind);
  void loadMoon(std::string_view condition);

  // ---- Theme tables.
  void applySceneTheme(const SceneThemeTable& table, bool showing);
  static void animateNodeEntry(scene::Node& node, const std::string& word, bool showing);
  static void fadeNode(scene::Node& node, bool fadeIn);
  static void setMaterialColours(scene::Node& node, std::string_view materialName,
                                 const std::optional<Color>& diffuse,
                                 const std::optional<Color>& emission);
  static void rotateNodeForever(scene::Node& node, double period, std::string_view axisLetter);
  static void loopNodeGoCome(scene::Node& node, double startOffset, double endX, double seconds);
  static void loopNodeUpDown(scene::Node& node, double startOffset, double endOffset,
                             double seconds);

  // ---- Particles and outfits.
  void setWeatherParticles(std::string_view word);
  void addRainParticles(std::string_view word);
  void addSnowStormParticles(std::string_view word);
  void addParticleSystem(const std::string& name, double x, double y, double z);
  void setCharacterOutfit(std::string_view word);
  void setCharacterClothes(std::string_view word);
  void loadCharacterAnimation(std::string_view name);

 private:
  SceneView() = default;
  void notify();
  std::shared_ptr<scene::Node> node(std::string_view name) const;
  void revealScene();
  void runThemeHandler();
  void startRailwayTheme();
  void startWindmillTheme();
  void startSeaTheme();
  void applyColourItem(const std::string& key, scene::Node& node, const ThemeColourItem& item);
  void setOverlaysHidden(bool hidden);
  void setPlayback(bool playing);
  void showNode(std::string_view name, bool shown);

  std::string identifier_;
  bool hidden_ = false;
  bool revealDue_ = false;
  bool playing_ = true;
  bool tracksMouse_ = false;
  Cursor cursor_ = Cursor::None;
  LayerStyle layer_;
  std::weak_ptr<OverlayView> overlaySecondToLast_, overlayLast_;
  std::shared_ptr<scene::Scene> scene_;
  std::function<void()> changed_;
  std::function<int()> cloudVariant_;
  SchedulerSource scheduler_;
};

}  // namespace wk
