/*
 * Checks how a weather condition and a temperature become a scene. A condition word first selects
 * a row of settings (light, sky, sun, clouds, shadows, particles) and may dress the character;
 * refreshScene then adjusts that for temperature and night, applies it to the scene view and
 * passes the sky colour to the main view. Turning shadows off and writing the weather store are
 * left to the scheduler, so those tests must move the fixture's clock before they see the effect.
 * Loading theme 1 again gives a test a fresh scene between refreshes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/scene_presenter.h"
#include "platform/core/defaults.h"
#include "recording_settings.h"
#include "scene_view_fixture.h"
#include "test_support.h"
#include "weatherdata/service/weather_store.h"

namespace wk {
namespace {

// Stands in for the main view: it keeps the last colour pushed to it and answers the night
// question with whatever the test set.
struct MainViewDouble : SceneRefreshMainView {
  Color color = Color::rgb255(24, 177, 224);
  bool night = false;
  void setColorWeather(const Color& c) override { color = c; }
  bool isWeatherNight() const override { return night; }
};

class ScenePresenterTest : public SceneViewFixture {
 protected:
  DefaultsStore store;
  // Installs the store above as the standard defaults, so it must be declared after that store and
  // is removed before the store is destroyed.
  ScopedStandardDefaults defaults{store};
  MainViewDouble mainView;
};

TEST_F(ScenePresenterTest, EveryRowOfTheConditionTable) {
  struct Row {
    // Each key in the list must give the same row, whether it is a word or a number written as
    // text.
    std::vector<const char*> keys;
    double light;
    long type;
    int r, g, b;
    bool sun;
    long clouds;
    bool shadows;
    const char* particles;
    const char* animation;  // of the outfit in theme 1; "" when the row does not dress
  } rows[] = {
      {{"-4"}, 0.3, 4, 158, 124, 113, true, 0, false, "", "fade"},
      {{"-3"}, 0.4, 3, 138, 150, 156, false, 2, true, "", "normal"},
      {{"-2"}, 0.7, 2, 103, 152, 174, false, 0, false, "snow", "snow"},
      {{"-1"}, 0.5, 1, 167, 217, 238, false, 2, false, "rainlite", "rain"},
      {{"clear", "1"}, 1.0, 0, 125, 217, 255, true, 1, true, "star", "normal"},
      {{"cloudy", "2"}, 0.5, 1, 181, 192, 197, false, 2, true, "", "normal"},
      {{"partlycloudy", "3"}, 0.6, 0, 162, 198, 213, true, 1, true, "star", "normal"},
      {{"mostlycloudy", "4"}, 0.5, 1, 138, 150, 156, false, 2, true, "", "normal"},
      {{"sunny", "5"}, 1.0, 0, 101, 233, 249, true, 3, true, "star", "green"},
      {{"partlysunny", "6"}, 0.8, 3, 101, 233, 249, true, 1, true, "star", "green"},
      {{"mostlysunny", "7"}, 1.0, 0, 101, 233, 249, true, 2, true, "star", "green"},
      {{"sleet", "chancesleet", "8"}, 0.5, 2, 115, 162, 183, false, 0, false, "hail", ""},
      {{"rain", "chancerain", "9"}, 0.4, 1, 116, 129, 134, false, 4, false, "rain", "rain"},
      {{"rainthunderstorm", "raintstorms", "99"},
       0.4,
       1,
       116,
       129,
       134,
       false,
       4,
       false,
       "rainlighting",
       "rain"},
      {{"lightrain", "10"}, 0.5, 0, 162, 198, 213, false, 2, false, "rainlite", "rain"},
      {{"heavyrain", "11"}, 0.3, 1, 56, 90, 104, false, 5, false, "rainheavy", "rain"},
      {{"snow", "chancesnow", "12"}, 0.7, 2, 103, 152, 174, false, 0, false, "snow", "snow"},
      {{"lightsnow", "13"}, 0.5, 2, 115, 162, 183, false, 0, false, "snowlite", "snow"},
      {{"heavysnow", "14"}, 0.5, 2, 73, 124, 143, false, 0, false, "snowheavy", "rain"},
      {{"lighting", "155"}, 0.3, 0, 87, 98, 134, false, 4, false, "lighting", "rain"},
      {{"tstorms", "chancetstorms", "thunderstorm", "15"},
       0.3,
       0,
       87,
       98,
       134,
       false,
       4,
       false,
       "heavyrainlighting",
       "rain"},
      {{"unknown", "16"}, 0.3, 0, 87, 98, 134, false, 4, false, "rainlighting", "rain"},
      {{"flurries", "chanceflurries", "17"}, 0.6, 2, 101, 156, 178, true, 3, false, "leaf", "snow"},
      {{"fog", "18"}, 0.3, 4, 126, 139, 145, false, 0, false, "", "fade"},
      {{"hazy", "haze", "19"}, 0.3, 4, 205, 205, 205, false, 1, false, "", "fade"},
      {{"overcast", "21"}, 0.4, 0, 100, 113, 120, false, 3, false, "", "snow"},
      {{"mist", "23"}, 0.2, 4, 205, 205, 205, true, 0, false, "", "fade"},
      {{"storm", "20"}, 0.3, 1, 100, 113, 120, false, 0, false, "storm", ""},
      {{"hail", "24"}, 0.7, 1, 96, 29, 86, false, 0, false, "hail", ""},
      {{"hurricane", "25"}, 0.3, 1, 85, 8, 15, false, 0, false, "hurricane", ""},
      {{"wind", "26"}, 0.7, 4, 143, 186, 204, true, 0, false, "wind", ""},
      // The default row: no trimming, no case folding, no key "22".
      {{"Clear", " clear", "22", "", "anything"},
       1.0,
       0,
       125,
       217,
       255,
       false,
       1,
       true,
       "star",
       "normal"},
  };
  for (const auto& row : rows)
    for (auto key : row.keys) {
      SCOPED_TRACE(key);
      // The theme is reloaded and the settings start fresh for each key, because both carry over:
      // an outfit from the previous key would still be on the character, and a cell the row leaves
      // blank would show the previous key's value.
      view->loadTheme(1);
      SceneSettings s;
      // Fills s and also dresses the character in the view, which is why the outfit is checked on
      // the scene and not in s.
      sceneSettingsForCondition(key, *view, s);
      EXPECT_EQ(s.lightLevel, row.light);
      EXPECT_EQ(s.weatherType, row.type);
      EXPECT_EQ(s.skyColor, Color::rgb255(row.r, row.g, row.b));
      EXPECT_EQ(s.showsSun, row.sun);
      EXPECT_EQ(s.cloudKind, row.clouds);
      EXPECT_EQ(s.keepsShadows, row.shadows);
      EXPECT_EQ(s.particleWord, row.particles);
      // An empty animation means the row adds no outfit; the character node of a freshly loaded
      // theme has no children, and it must stay that way.
      if (*row.animation)
        EXPECT_EQ(characterAnimation(), row.animation);
      else
        EXPECT_TRUE(node("aniChar")->childNodes().empty());
    }
}

TEST_F(ScenePresenterTest, BlankCellsKeepTheCallersValues) {
  view->loadTheme(1);
  SceneSettings s;
  // These differ from what a fresh SceneSettings holds, so a cell that is left alone can be told
  // from one that is set to the default.
  s.cloudKind = 5;
  s.keepsShadows = true;
  s.showsSun = true;
  s.particleWord = "mist";
  // The three calls share s, so their order matters: "wind" replaces "mist" with its own particle
  // word, and "fog", which has none, must then leave "wind" in place.
  sceneSettingsForCondition("wind", *view, s);
  EXPECT_EQ(s.cloudKind, 5);
  EXPECT_TRUE(s.keepsShadows);
  sceneSettingsForCondition("overcast", *view, s);
  EXPECT_FALSE(s.showsSun);  // set explicitly
  sceneSettingsForCondition("fog", *view, s);
  EXPECT_EQ(s.particleWord, "wind");
}

TEST_F(ScenePresenterTest, TemperatureBandsAndNight) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float t;
    bool night;
    // The "cloudy" row starts at 0.5. Night takes off 0.5, and cold takes off 0.3 at 3 and 5
    // degrees or 0.5 at 0 and below. The two add up without a floor: 3 degrees at night is 0.5 -
    // 0.3 - 0.5 = -0.3. The hot cases change the sky colour but not the light.
    double light;
    Color sky;
  } cases[] = {
      {20, false, 0.5, Color::rgb255(181, 192, 197)},
      {20, true, 0.0, Color::rgb255(181, 192, 197)},
      {40, false, 0.5, Color::rgb255(210, 251, 253)},
      {45, false, 0.5, Color::rgb255(239, 242, 151)},
      {52, false, 0.5, Color::rgb255(240, 92, 44)},
      {57, false, 0.5, Color::rgb255(249, 171, 99)},
      {65, false, 0.5, Color::rgb255(240, 92, 44)},
      {5, false, 0.2, Color::rgb255(64, 59, 173)},
      {0, false, 0.0, Color::rgb255(44, 40, 129)},
      {-3, true, -0.5, Color::rgb255(44, 40, 129)},
      {3, true, -0.3, Color::rgb255(64, 59, 173)},
      {nan, false, 0.5, Color::rgb255(181, 192, 197)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    view->loadTheme(1);
    refreshScene(c.t, c.night, *view, "cloudy", mainView, {});
    // The light is a sum of decimal fractions, so it is compared with a tolerance.
    EXPECT_NEAR(view->floatLight, c.light, 1e-9);
    EXPECT_EQ(view->colorWeather, c.sky);
    EXPECT_EQ(mainView.color, c.sky);
    // The weather type still comes from the "cloudy" row; temperature and night leave it alone.
    EXPECT_EQ(view->weatherType, 1);
  }
}

// Three refreshes of a hot "sunny" view: the row at night with the main view by day, both by day,
// then the row by day with the main view at night. Only the second shows the sun particles.
TEST_F(ScenePresenterTest, HeatFollowsTheMainViewsNight) {
  view->loadTheme(1);
  mainView.night = false;
  view->isWeatherNight = true;
  refreshScene(45, true, *view, "sunny", mainView, {});  // a row at night, the main view by day
  EXPECT_TRUE(node("ParticleSun") == nullptr);           // the row's view shows no heat at night
  view->isWeatherNight = false;
  view->loadTheme(1);
  refreshScene(42, false, *view, "sunny", mainView, {});
  EXPECT_TRUE(node("ParticleSun"));
  // Heat replaces the outfit "green" that the "sunny" row puts on by itself.
  EXPECT_EQ(characterAnimation(), "sunny");
  EXPECT_EQ(shownClothes(), (std::vector<std::string>{"char2"}));
  // The sun container was rebuilt after the heat hid it.
  EXPECT_FALSE(node("sunlight")->isHidden());
  // The cloud kind is not a number of nodes: the "sunny" row has kind 3, yet the container holds
  // one child.
  EXPECT_EQ(node("clouds")->childNodes().size(), 1u);

  view->loadTheme(1);
  mainView.night = true;
  refreshScene(42, false, *view, "sunny", mainView, {});
  EXPECT_FALSE(node("ParticleSun"));
  // With the main view at night the heat step does not change the outfit, so the row's own one
  // stays.
  EXPECT_EQ(characterAnimation(), "green");
}

TEST_F(ScenePresenterTest, SunOrMoonAboveSevenDegrees) {
  view->loadTheme(1);
  // The limit is exclusive: exactly 7 degrees adds no sun, while 7.5 does, even on the scene that
  // the first refresh already used.
  refreshScene(7, false, *view, "clear", mainView, {});
  EXPECT_TRUE(node("sunlight")->childNodes().empty());
  refreshScene(7.5f, false, *view, "clear", mainView, {});
  EXPECT_EQ(node("sunlight")->childNodes().size(), 1u);

  view->loadTheme(1);
  view->isWeatherNight = true;
  refreshScene(20, true, *view, "clear", mainView, {});  // a plain word adds no moon
  EXPECT_TRUE(node("moon")->childNodes().empty());
  // The star particles come from the "clear" row's particle word and appear at night although no
  // moon was added.
  EXPECT_TRUE(node("ParticleStar"));
}

TEST_F(ScenePresenterTest, ShadowsGoOffAfterTheRefreshAndSelfLoadViewsPause) {
  // The identifier decides the behaviour here: a "SelfLoad" view is paused and gets rounded
  // corners once refreshed, a "SelfStatic" one is not.
  view->setIdentifier("SelfLoad");
  view->loadTheme(1);
  view->isAppReady = true;
  // Playing is switched on beforehand so that the pause made by the refresh can be seen.
  view->setPlaying(true);
  std::vector<std::string> steps;
  // The callback runs once, inside the call. "rain" does not keep shadows, yet the light still
  // casts them at that point and after the return; only the queued step turns them off.
  refreshScene(20, false, *view, "rain", mainView, [&] {
    steps.push_back("finish");
    EXPECT_TRUE(node("Sun")->light()->castsShadow);
  });
  EXPECT_EQ(steps, (std::vector<std::string>{"finish"}));
  EXPECT_FALSE(view->isParticles == false);
  EXPECT_FALSE(view->isPlaying());
  EXPECT_TRUE(view->scene()->isPaused());
  EXPECT_EQ(view->layer().cornerRadius, 5.0);
  EXPECT_TRUE(node("Sun")->light()->castsShadow);
  // Runs the queued shadow step, which covers both lights.
  clock.runPending();
  EXPECT_FALSE(node("Sun")->light()->castsShadow);
  EXPECT_FALSE(node("Light2")->light()->castsShadow);

  // A static view is neither paused nor rounded; a view gone before the shadow step is skipped.
  auto other = SceneView::make();
  other->setIdentifier("SelfStatic");
  other->loadTheme(1);
  other->isAppReady = true;
  other->setPlaying(true);
  refreshScene(20, false, *other, "rain", mainView, {});
  EXPECT_TRUE(other->isPlaying());
  EXPECT_EQ(other->layer().cornerRadius, 0);
  // The shadow step for this view is still queued when its last owner here lets go, so running it
  // must cope with the view being gone.
  other.reset();
  clock.runPending();
}

// The refresh's save step asks the weather store for a write: nothing is written inside the
// refresh (on the interface thread); the store's scheduled write follows a second later.
TEST_F(ScenePresenterTest, TheSaveStepLeavesTheWriteToTheStore) {
  // The order of these three matters: the weather store uses the settings and the settings file
  // lies in the directory, so they must be destroyed in reverse.
  testing::TempDir dir;
  testing::RecordingSettings settings{dir.path() / "settings.json"};
  WeatherStore weather{settings};
  settings.setString("UVUveraraHome", "abc");
  view->loadTheme(1);
  refreshScene(20, false, *view, "rain", mainView, {}, &weather);
  EXPECT_TRUE(settings.writers().empty());
  // Just past the one-second delay, so the scheduled write is due, and exactly one is expected.
  clock.advanceSeconds(1.01);
  EXPECT_EQ(settings.writers().size(), 1u);
}

}  // namespace
}  // namespace wk
