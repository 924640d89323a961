// The presenter's scene side: the condition table that turns a condition word or code into
// scene settings, and the one scene refresh every weather screen runs before its own last
// step. Main thread only; the refresh keeps no state.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "scene/scene_view.h"

namespace wk {

class WeatherStore;

struct SceneSettings {
  double lightLevel = 1.0;
  long weatherType = 0;
  Color skyColor = Color::rgb255(125, 217, 255);
  bool showsSun = false;
  long cloudKind = 0;
  bool keepsShadows = false;
  std::string particleWord;
  friend bool operator==(const SceneSettings&, const SceneSettings&) = default;
};

// Looks the condition up by exact text (no trimming, no case folding; anything else takes the
// default row), overwrites the fields the row sets and then dresses the character with the
// row's outfit word, if it has one.
void sceneSettingsForCondition(std::string_view condition, SceneView& view,
                               SceneSettings& settings);

// What the refresh needs of the main weather view: it receives the final sky colour and its
// night flag gates the heat effects.
class SceneRefreshMainView {
 public:
  virtual ~SceneRefreshMainView() = default;
  virtual void setColorWeather(const Color& sky) = 0;
  virtual bool isWeatherNight() const = 0;
};

// The scene refresh of the main weather view, a saved-list row and the first-run story; each
// passes its own finishSceneRefresh as the last step. A temperature that is not a number takes
// no temperature band. The shadow switch runs on a later turn of the view's scheduler and skips
// a view that has gone.
// The save step asks `store` to write soon (off this thread, when it decides); none saves nothing.
void refreshScene(float temperatureC, bool night, SceneView& view, std::string_view condition,
                  SceneRefreshMainView& mainView, const std::function<void()>& finishSceneRefresh,
                  WeatherStore* store = nullptr);

}  // namespace wk
