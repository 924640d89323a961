// The weather panel on its own, on the virtual clock: when each step of a finished refresh comes
// for the three screens' panels, by day and by night, kept hidden, shown, and under the pointer.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/label_colors.h"
#include "main_view_fixture.h"
#include "screens/weather_panel.h"

namespace wk {
namespace {

using testing::MainViewTest;

enum class Shown { Hidden, Shown, UnderPointer };

struct PanelCase {
  const char* name;
  WeatherPanelSettings settings;
  // When the scene's own colour replaces the first one, and when a shown scene pauses.
  std::string skyColourAt;
  std::string pauseAt;
};

// When each step was first seen: "in the call", "next turn", "<seconds> s" on the virtual clock
// (in steps of 0.1 s), or "never".
using Timeline = std::map<std::string, std::string>;

std::string atSeconds(double seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// The lights that follow the character (the theme's own lights stand still).
std::size_t characterLights(const SceneView& scene) {
  std::size_t n = 0;
  for (const auto& node : scene.scene()->rootNode()->childNodes()) {
    if (!node->light()) continue;
    for (const auto& c : node->constraints())
      if (auto target = c.target.lock(); target && target->name() == "character") ++n;
  }
  return n;
}

class WeatherPanelTest : public MainViewTest {
 protected:
  // Refreshes a fresh panel at 3 °C (whose sky differs from every first colour) and follows it
  // for three seconds.
  Timeline follow(const WeatherPanelSettings& settings, bool night, Shown shown) {
    auto panel = std::make_shared<WeatherPanel>(settings);
    panel->bind(nullptr, screenServices.get());
    EXPECT_TRUE(panel->loadTheme(1));
    SceneView& scene = *panel->scene();
    if (shown == Shown::UnderPointer) scene.layer().borderWidth = 3;

    const WeatherLabelColors first = weatherLabelColors(night, settings.firstColour);
    std::vector<Color> lastGradient;
    panel->setRecolourHook(
        [&](const WeatherLabelColors& colours) { lastGradient = colours.gradient; });
    bool started = false;
    WeatherPanel::Hooks hooks;
    hooks.started = [&] {
      started = true;
      // The character's light comes a turn after the start, never with it.
      EXPECT_EQ(characterLights(scene), 0u);
    };

    Timeline seen;
    bool played = false;
    const auto look = [&](const std::string& when) {
      const auto mark = [&](const char* step, bool holds) {
        if (holds && !seen.contains(step)) seen[step] = when;
      };
      mark("first colour", !lastGradient.empty() && lastGradient == first.gradient);
      mark("sky colour",
           !lastGradient.empty() &&
               lastGradient == weatherLabelColors(night, scene.colorWeather).gradient);
      mark("start", started);
      mark("character light", characterLights(scene) > 0);
      played = played || scene.isPlaying();
      mark("pause", played && !scene.isPlaying());
    };
    panel->refresh({3.0f, night, "Clear", shown == Shown::Hidden}, nullptr, hooks);
    look("in the call");
    scheduler.runPending();
    look("next turn");
    for (int tenth = 1; tenth <= 30; ++tenth) {
      scheduler.advanceSeconds(0.1);
      look(atSeconds(tenth / 10.0));
    }
    for (const char* step : {"first colour", "sky colour", "start", "character light", "pause"})
      seen.try_emplace(step, "never");
    return seen;
  }
};

TEST_F(WeatherPanelTest, StepsOfAFinishedRefreshByPanelTimeAndPointer) {
  const PanelCase panels[] = {
      {"main view", WeatherPanelSettings::mainView(), "1.7 s", "never"},
      {"row", WeatherPanelSettings::row(), "0.7 s", "2.0 s"},
      {"story", WeatherPanelSettings::story(), "1.7 s", "never"},
  };
  for (const PanelCase& p : panels) {
    for (bool night : {false, true}) {
      for (Shown shown : {Shown::Hidden, Shown::Shown, Shown::UnderPointer}) {
        const char* shownName = shown == Shown::Hidden  ? "hidden"
                                : shown == Shown::Shown ? "shown"
                                                        : "under the pointer";
        SCOPED_TRACE(std::string(p.name) + (night ? ", night, " : ", day, ") + shownName);
        const bool starts = shown != Shown::Hidden;
        const Timeline expected{
            {"first colour", "in the call"},
            {"sky colour", p.skyColourAt},
            {"start", starts ? "next turn" : "never"},
            {"character light", starts && night ? "next turn" : "never"},
            {"pause", shown == Shown::Shown ? p.pauseAt : "never"},
        };
        EXPECT_EQ(follow(p.settings, night, shown), expected);
      }
    }
  }
}

}  // namespace
}  // namespace wk
