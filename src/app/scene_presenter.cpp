/*
 * Turns a condition word or code into scene settings through a fixed table, then applies them to
 * the scene view. The lookup fills the settings and dresses the character at once; the refresh
 * then adjusts light and sky for night and temperature, hands the results to both views, and loads
 * sun or moon, particles and clouds. The order matters: the hot band must run after the lookup to
 * replace its outfit, and the colours are handed over only when the last adjustment is done.
 */
#include "app/scene_presenter.h"

#include <array>
#include <cmath>
#include <optional>

#include "weatherdata/service/weather_store.h"

namespace wk {

namespace {

// Light, type and sky are given by each row. An empty optional means the row has no say, and the
// settings keep the value they came with.
struct ConditionRow {
  std::vector<std::string_view> keys;
  double light;
  long type;
  std::array<int, 3> sky;
  std::optional<bool> sun;
  std::optional<long> clouds;
  std::optional<bool> shadows;
  std::optional<std::string_view> particles;
  std::optional<std::string_view> outfit;  // none: the character is not dressed
};

constexpr auto none = std::nullopt;

// Built on the first call and kept for the life of the program, so references to its rows stay
// valid. The keys are views of string literals and need no owner.
const std::vector<ConditionRow>& conditionRows() {
  static const std::vector<ConditionRow> kRows = {
      {{"-4"}, 0.3, 4, {158, 124, 113}, true, 0, none, none, "fade"},
      {{"-3"}, 0.4, 3, {138, 150, 156}, none, 2, true, none, "green"},
      {{"-2"}, 0.7, 2, {103, 152, 174}, none, 0, none, "snow", "snow"},
      {{"-1"}, 0.5, 1, {167, 217, 238}, none, 2, none, "rainlite", "rain"},
      {{"clear", "1"}, 1.0, 0, {125, 217, 255}, true, 1, true, "star", "clear"},
      {{"cloudy", "2"}, 0.5, 1, {181, 192, 197}, none, 2, true, none, "cloudy"},
      {{"partlycloudy", "3"}, 0.6, 0, {162, 198, 213}, true, 1, true, "star", "partlycloudy"},
      {{"mostlycloudy", "4"}, 0.5, 1, {138, 150, 156}, none, 2, true, none, "cloudy"},
      {{"sunny", "5"}, 1.0, 0, {101, 233, 249}, true, 3, true, "star", "sunny"},
      {{"partlysunny", "6"}, 0.8, 3, {101, 233, 249}, true, 1, true, "star", "partlysunny"},
      {{"mostlysunny", "7"}, 1.0, 0, {101, 233, 249}, true, 2, true, "star", "sunny"},
      {{"sleet", "chancesleet", "8"}, 0.5, 2, {115, 162, 183}, none, 0, none, "hail", none},
      {{"rain", "chancerain", "9"}, 0.4, 1, {116, 129, 134}, none, 4, none, "rain", "rain"},
      {{"rainthunderstorm", "raintstorms", "99"},
       0.4,
       1,
       {116, 129, 134},
       none,
       4,
       none,
       "rainlighting",
       "rain"},
      {{"lightrain", "10"}, 0.5, 0, {162, 198, 213}, none, 2, none, "rainlite", "lightrain"},
      {{"heavyrain", "11"}, 0.3, 1, {56, 90, 104}, none, 5, none, "rainheavy", "heavyrain"},
      {{"snow", "chancesnow", "12"}, 0.7, 2, {103, 152, 174}, none, 0, none, "snow", "snow"},
      {{"lightsnow", "13"}, 0.5, 2, {115, 162, 183}, none, 0, none, "snowlite", "lightsnow"},
      {{"heavysnow", "14"}, 0.5, 2, {73, 124, 143}, none, 0, none, "snowheavy", "heavysnow"},
      {{"lighting", "155"}, 0.3, 0, {87, 98, 134}, none, 4, none, "lighting", "heavyrain"},
      {{"tstorms", "chancetstorms", "thunderstorm", "15"},
       0.3,
       0,
       {87, 98, 134},
       none,
       4,
       none,
       "heavyrainlighting",
       "heavyrain"},
      {{"unknown", "16"}, 0.3, 0, {87, 98, 134}, none, 4, none, "rainlighting", "heavyrain"},
      {{"flurries", "chanceflurries", "17"},
       0.6,
       2,
       {101, 156, 178},
       true,
       3,
       none,
       "leaf",
       "lightsnow"},
      {{"fog", "18"}, 0.3, 4, {126, 139, 145}, none, 0, none, none, "fade"},
      {{"hazy", "haze", "19"}, 0.3, 4, {205, 205, 205}, none, 1, none, none, "hazy"},
      {{"overcast", "21"}, 0.4, 0, {100, 113, 120}, false, 3, none, none, "lightsnow"},
      {{"mist", "23"}, 0.2, 4, {205, 205, 205}, true, 0, none, none, "fade"},
      {{"storm", "20"}, 0.3, 1, {100, 113, 120}, none, 0, none, "storm", none},
      {{"hail", "24"}, 0.7, 1, {96, 29, 86}, none, 0, none, "hail", none},
      {{"hurricane", "25"}, 0.3, 1, {85, 8, 15}, none, 0, none, "hurricane", none},
      {{"wind", "26"}, 0.7, 4, {143, 186, 204}, true, none, none, "wind", none},
  };
  return kRows;
}

// It has no keys, so the search can't find it; it serves only as the fallback. Its sky is that of
// "clear", but it leaves the sun setting alone.
const ConditionRow kDefaultRow{{}, 1.0, 0, {125, 217, 255}, none, 1, true, "star", "normal"};

// Whole strings are compared, so "15" finds the thunderstorm row and not "155", while "Rain" with
// a capital falls through to the default row.
const ConditionRow& rowFor(std::string_view condition) {
  for (const auto& row : conditionRows())
    for (auto key : row.keys)
      if (key == condition) return row;
  return kDefaultRow;
}

}  // namespace

void sceneSettingsForCondition(std::string_view condition, SceneView& view,
                               SceneSettings& settings) {
  const auto& row = rowFor(condition);
  settings.lightLevel = row.light;
  settings.weatherType = row.type;
  settings.skyColor = Color::rgb255(row.sky[0], row.sky[1], row.sky[2]);
  // With fresh settings an empty column means the member's default: "wind" names no cloud kind, so
  // it stays 0 and the refresh loads no clouds.
  if (row.sun) settings.showsSun = *row.sun;
  if (row.clouds) settings.cloudKind = *row.clouds;
  if (row.shadows) settings.keepsShadows = *row.shadows;
  if (row.particles) settings.particleWord = std::string(*row.particles);
  // The outfit goes straight to the view and is not kept in the settings, so calling this only to
  // read settings still changes the character.
  if (row.outfit) view.setCharacterOutfit(*row.outfit);
}

void refreshScene(float temperatureC, bool night, SceneView& view, std::string_view condition,
                  SceneRefreshMainView& mainView, const std::function<void()>& finishSceneRefresh,
                  WeatherStore* store) {
  view.isParticles = false;
  SceneSettings s;
  sceneSettingsForCondition(condition, view, s);
  // The night and cold deductions add up and the level may go below zero: "fog" at night and 0
  // degrees gives 0.3 - 0.5 - 0.5 = -0.7.
  if (night) s.lightLevel -= 0.5;

  // Comparisons with NaN are all false, so a temperature that is not a number takes no band.
  const float t = temperatureC;
  // Temperatures above 5 and below 40 enter neither branch and keep the row's sky and light.
  if (t >= 40) {
    // This asks the main view's own flag, not the night argument. The sky colour below changes
    // either way.
    if (!mainView.isWeatherNight()) {
      view.setWeatherParticles("heat");
      view.setCharacterOutfit("hot");
    }
    if (t < 45)
      s.skyColor = Color::rgb255(210, 251, 253);
    else if (t < 50)
      s.skyColor = Color::rgb255(239, 242, 151);
    else if (t >= 55 && t < 60)
      s.skyColor = Color::rgb255(249, 171, 99);
    else
      s.skyColor = Color::rgb255(240, 92, 44);
  } else if (t <= 5) {
    // By day "snow" starts at 0.7, so 3 degrees gives 0.4 and -2 degrees gives 0.2.
    if (t > 0) {
      s.skyColor = Color::rgb255(64, 59, 173);
      s.lightLevel -= 0.3;
    } else {
      s.skyColor = Color::rgb255(44, 40, 129);
      s.lightLevel -= 0.5;
    }
  }

  mainView.setColorWeather(s.skyColor);
  view.floatLight = s.lightLevel;
  view.colorWeather = s.skyColor;
  view.weatherType = s.weatherType;

  // A row with a sun shows neither sun nor moon at 7 degrees or less; here the night argument
  // picks between the two.
  if (t > 7 && s.showsSun) {
    if (!night)
      view.loadSunlight();
    else
      view.loadMoon(condition);
  }
  // A row's word is sent after the heat band's: "clear" at 41 degrees by day sends "heat" and then
  // "star", while "cloudy" has no word and leaves "heat" as the last one sent.
  if (!s.particleWord.empty()) view.setWeatherParticles(s.particleWord);
  if (!s.keepsShadows) {
    // The callback gets the view as its argument and captures nothing, so it holds no reference
    // that could outlive the view.
    view.later(0, [](SceneView& v) { v.disableLightShadows(); });
  }
  if (s.cloudKind != 0) view.loadClouds(s.cloudKind);
  if (store) store->writeSoon();

  // Comes after the loading above, so the scene is paused with its content already requested.
  if (view.identifier() == "SelfLoad") {
    view.setPlaying(false);
    view.layer().wantsLayer = true;
    view.layer().cornerRadius = 5.0;
    view.pauseScene();
  }
  if (finishSceneRefresh) finishSceneRefresh();
}

}  // namespace wk
