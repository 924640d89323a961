/*
 * Drives a SceneView through loading, start and hide timelines, pausing, lights, sky, colours,
 * particles and outfits, and reads the outcome back from named nodes. A case typically loads a
 * theme, sets public fields such as weatherType, isWeatherNight or floatLight, calls one method
 * and inspects the scene. Loading comes first because node lookups need a scene. Loading the same
 * theme again gives nodes in their starting state, which the table-driven tests rely on, while
 * fields set on the view, such as isWeatherNight, carry over. Delayed steps run only when a test
 * moves the virtual clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "log_capture.h"
#include "scene_view_fixture.h"

namespace wk {
namespace {

using scene::Vector3;
using scene::Vector4;

class SceneViewTest : public SceneViewFixture {};

TEST_F(SceneViewTest, LoadingAThemeLeavesOneEmptyParticleRootAndAHiddenRoot) {
  ASSERT_TRUE(view->loadTheme(1));
  // Playback is switched on between the two loads, so the final check shows that loading itself
  // stops it.
  view->setPlaying(true);
  ASSERT_TRUE(view->loadTheme(1));
  EXPECT_EQ(view->selectedTheme, 1);
  // Counting the root's children finds a second particle root, which a lookup by name would miss
  // because it returns a single node.
  int roots = 0;
  for (const auto& c : view->scene()->rootNode()->childNodes())
    if (c->name() == "ParticleRoot") {
      ++roots;
      EXPECT_TRUE(c->childNodes().empty());
    }
  EXPECT_EQ(roots, 1);
  // The root is loaded transparent. The table run that follows startScene is what puts an
  // "opacity" animation on it.
  EXPECT_EQ(view->scene()->rootNode()->opacity(), 0);
  EXPECT_FALSE(view->isPlaying());

  // A theme number without a scene file loads nothing and says so once.
  testing::ScopedLogCapture log;
  EXPECT_FALSE(view->loadTheme(77));
  EXPECT_FALSE(view->loadTheme(77));
  EXPECT_FALSE(view->scene());
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "wk.scene: Scene theme not found: Art.scnassets/theme_77.scn"});
  // These calls have no expectations: with no scene, neither they nor any step they delay by up to
  // two seconds may crash.
  view->startScene(true);
  view->pauseScene();
  view->resumeScene();
  view->setWeatherParticles("rain");
  clock.advanceSeconds(2);
}

// Walks the whole timeline. The cloud motion starts inside startScene, the table runs on the next
// turn, the view shows at 0.30 s and is ready at 1.30 s. Each limit is checked 0.01 s before and
// exactly on time: 0.29 then 0.30, 1.29 then 1.30.
TEST_F(SceneViewTest, StartTimelineOfASelfLoadView) {
  view->setIdentifier("SelfLoad");
  view->awake();
  EXPECT_TRUE(view->isHidden());
  EXPECT_TRUE(view->tracksMouse());
  view->loadTheme(1);
  view->startScene(true);
  EXPECT_FALSE(view->isRevealDue()) << "the table and the night's light are still to come";
  EXPECT_FALSE(view->isPlaying());
  EXPECT_TRUE(view->flag);
  // The table runs on the next turn, after the caller's own steps.
  EXPECT_FALSE(node("character")->animationForKey("moveDeep"));
  EXPECT_TRUE(node("extra_obj")->isHidden());
  EXPECT_TRUE(node("clouds")->animationForKey("moveDown"));
  // The handler is set after startScene and before the pending turn, so only what the table does
  // can raise the flag.
  bool changed = false;
  view->setChangeHandler([&] { changed = true; });
  clock.runPending();
  EXPECT_TRUE(node("character")->animationForKey("moveDeep"));
  EXPECT_TRUE(changed) << "an idle widget learns of the animations the table started";
  EXPECT_TRUE(view->scene()->rootNode()->animationForKey("opacity"));

  clock.advanceSeconds(0.29);
  EXPECT_TRUE(view->isHidden());
  EXPECT_TRUE(view->isRevealDue()) << "lit as it will show: its first frame can be built ahead";
  clock.advanceSeconds(0.01);
  EXPECT_FALSE(view->isHidden());
  EXPECT_FALSE(view->isRevealDue());
  clock.advanceSeconds(0.99);
  EXPECT_FALSE(view->isAppReady);
  clock.advanceSeconds(0.01);
  EXPECT_TRUE(view->isAppReady);
  // Being ready does not start playback in a self-load view. In the pause and resume test it is
  // the mouse entering that does.
  EXPECT_FALSE(view->isPlaying());
}

TEST_F(SceneViewTest, StaticAndPlainViewsPlayOnceStarted) {
  for (const char* id : {"SelfStatic", "Other"}) {
    SCOPED_TRACE(id);
    // A new view for each identifier keeps the playing state of the first round out of the second.
    view = SceneView::make();
    view->setIdentifier(id);
    view->awake();
    // After awake alone, "Other" already plays and "SelfStatic" does not. Once started, both play.
    EXPECT_EQ(view->isPlaying(), std::string(id) != "SelfStatic");
    view->loadTheme(1);
    view->startScene(true);
    EXPECT_TRUE(view->isPlaying());
    view->mouseExited();  // no hover behaviour
    EXPECT_TRUE(view->isPlaying());
    EXPECT_EQ(view->cursor(), SceneView::Cursor::None);
  }
}

TEST_F(SceneViewTest, DelayedStepsOfAViewThatHasGoneDoNothing) {
  view->loadTheme(2);
  view->startScene(true);
  // The weak pointer shows that the delayed steps hold no owning reference. If one did, the view
  // would outlive reset() and the next check would fail.
  std::weak_ptr<SceneView> weak = view;
  view.reset();
  EXPECT_TRUE(weak.expired());
  clock.advanceSeconds(3);  // reveal, readiness, table and train steps all skip
}

TEST_F(SceneViewTest, HidingAThemeRemovesTheTopCharacterAndStartsNoMotion) {
  view->loadTheme(2);
  // Set by hand, so that the check after startScene(false) sees a real change from true to false.
  view->isAppReady = true;
  view->startScene(false);
  EXPECT_FALSE(view->isAppReady);
  EXPECT_FALSE(view->scene()->rootNode()->childNodeNamed("aniChar", false));
  clock.advanceSeconds(2);
  // The same train node is kept for the second half, because the theme is not loaded again before
  // it is shown.
  auto train = node("subCharacter2");
  EXPECT_EQ(train->opacity(), 0);
  EXPECT_FALSE(train->animationForKey("gocome"));
  EXPECT_FALSE(view->isHidden());

  // Showing the theme again starts the train half a second later: nothing at 0.49 s, the motion at
  // 0.50 s. This also proves that its absence after hiding was not just a matter of waiting.
  view->startScene(true);
  clock.advanceSeconds(0.49);
  EXPECT_FALSE(train->animationForKey("gocome"));
  clock.advanceSeconds(0.01);
  // The pointer belongs to the node's animation, so it is read before anything else touches the
  // train.
  const auto* go = train->animationForKey("gocome");
  ASSERT_TRUE(go);
  EXPECT_EQ(go->from, (Vector4{0.95, 0, 0, 0}));
  EXPECT_EQ(go->to, (Vector4{1.8, 0, 0, 0}));
  EXPECT_TRUE(go->autoreverses);
  EXPECT_TRUE(train->animationForKey("opacity"));
}

TEST_F(SceneViewTest, SeaAndWindmillThemes) {
  view->loadTheme(9);
  view->startScene(true);
  clock.advanceSeconds(0.1);
  const auto* go = node("character")->animationForKey("gocome");
  ASSERT_TRUE(go);
  EXPECT_EQ(go->from, (Vector4{0.5, 0, 0, 0}));
  EXPECT_EQ(go->to, (Vector4{2.8, 0, 0, 0}));
  // The bobbing sits on "character_p" and the travel on "character", so the two motions run on
  // separate nodes.
  const auto* bob = node("character_p")->animationForKey("updown");
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->to, (Vector4{0, 1.07, 0, 0}));
  EXPECT_EQ(bob->duration, 4.0);
  // The word "left" matches no entry word: an animation that does not move.
  EXPECT_EQ(node("character")->animationForKey("moveleft")->from,
            node("character")->animationForKey("moveleft")->to);

  // Theme 5 without its propeller runs neither the turn nor its table.
  view->loadTheme(5);
  view->startScene(true);
  clock.advanceSeconds(0.5);
  // The table run is what adds the root's "opacity" animation, as the start timeline shows, so its
  // absence after half a second means that the table did not run.
  EXPECT_FALSE(view->scene()->rootNode()->animationForKey("opacity"));
}

TEST_F(SceneViewTest, Theme12RunsTheTableOfTheme0) {
  view->loadTheme(12);
  // The type has to be set before the pending turn, when the table picks its colours. Type 2 takes
  // the item with index 2 from the "stone_cl" list.
  view->weatherType = 2;
  view->startScene(true);
  clock.runPending();
  EXPECT_EQ(material("stone", "stone_cl").diffuse(), Color::hex("5B98FF"));
  EXPECT_TRUE(node("stone")->animationForKey("moveFront"));
}

TEST_F(SceneViewTest, PauseAndResumeOfASelfLoadView) {
  auto overlayA = std::make_shared<OverlayView>(), overlayB = std::make_shared<OverlayView>();
  view->setIdentifier("SelfLoad");
  view->setOverlayViews(overlayA, overlayB);
  view->awake();
  view->loadTheme(1);
  view->colorWeather = Color::rgb255(0, 0, 200);
  // Rain sets isParticles, without which a pause leaves the particle root as it is. The static
  // view's test below covers that other case.
  view->setWeatherParticles("rain");
  // Hidden by hand, so that the entry has something to undo.
  overlayA->hidden = overlayB->hidden = true;

  // Before it is ready, entry resumes but exit does not pause.
  view->mouseEntered();
  EXPECT_TRUE(view->isPlaying());
  EXPECT_EQ(view->cursor(), SceneView::Cursor::PointingHand);
  EXPECT_EQ(view->layer().borderWidth, 3.0);
  EXPECT_EQ(view->layer().cornerRadius, 5.0);
  // The border is the sky colour at half strength: blue 200 gives 100 here, and red 200 gives 100
  // after the later resume.
  EXPECT_EQ(view->layer().borderColor, Color::rgb255(0, 0, 100));
  EXPECT_FALSE(overlayA->hidden || overlayB->hidden);
  // An early exit still resets the cursor. Only the pause waits for isAppReady.
  view->mouseExited();
  EXPECT_TRUE(view->isPlaying());
  EXPECT_EQ(view->cursor(), SceneView::Cursor::Arrow);

  // Readiness is set directly, since this test never starts the scene and no delayed step would
  // set it.
  view->isAppReady = true;
  view->mouseExited();
  EXPECT_FALSE(view->isPlaying());
  EXPECT_TRUE(view->scene()->isPaused());
  EXPECT_TRUE(view->scene()->rootNode()->isPaused());
  EXPECT_EQ(view->layer().borderWidth, 0);
  EXPECT_TRUE(overlayA->hidden && overlayB->hidden);
  EXPECT_TRUE(node("ParticleRoot")->isHidden());

  // A new sky colour while paused shows on the next resume.
  view->colorWeather = Color::rgb255(200, 0, 0);
  view->resumeScene();
  EXPECT_EQ(view->layer().borderColor, Color::rgb255(100, 0, 0));
  EXPECT_FALSE(node("ParticleRoot")->isHidden());
}

TEST_F(SceneViewTest, PauseOfAStaticViewLeavesStylingAndParticleRootAlone) {
  auto overlay = std::make_shared<OverlayView>();
  view->setIdentifier("SelfStatic");
  view->setOverlayViews(overlay, overlay);
  view->loadTheme(1);
  // Marked ready, so that a lack of readiness cannot be the reason why the styling stays
  // untouched.
  view->isAppReady = true;
  // Shown by hand, so that a pause which hid it would be noticed.
  node("ParticleRoot")->setHidden(false);
  view->pauseScene();
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(view->layer(), LayerStyle{});
  EXPECT_FALSE(overlay->hidden);
  EXPECT_FALSE(node("ParticleRoot")->isHidden());  // isParticles is false
}

TEST_F(SceneViewTest, DayLightsCompoundAndNightLightsAreTinted) {
  view->loadTheme(1);
  view->floatLight = 0.5;
  view->updateLights();
  // Every daytime call multiplies the current intensity by floatLight instead of starting again
  // from the loaded value. With 0.5 the Sun goes from 800 to 400 to 200, so the number of calls
  // matters.
  view->updateLights();
  EXPECT_EQ(node("Sun")->light()->intensity(), 200);
  EXPECT_EQ(node("Light2")->light()->intensity(), 150);
  EXPECT_EQ(node("ambient")->light()->intensity(), 100);
  EXPECT_EQ(node("omni")->light()->intensity(), 50);
  EXPECT_FALSE(node("DayLights")->isHidden());
  EXPECT_TRUE(node("NightLights")->isHidden());

  // The reload brings back the loaded intensities. floatLight is still 0.5, yet the Sun stays at
  // 800, because the night branch changes the colour and not the intensity.
  view->loadTheme(1);
  view->isWeatherNight = true;
  view->updateLights();
  EXPECT_EQ(node("Sun")->light()->color(), Color::white(0.5));
  EXPECT_EQ(node("Light2")->light()->color(), Color::white(0.5));
  EXPECT_EQ(node("Sun")->light()->intensity(), 800);
  EXPECT_TRUE(node("DayLights")->isHidden());
  EXPECT_FALSE(node("NightLights")->isHidden());

  view->disableLightShadows();
  EXPECT_FALSE(node("Sun")->light()->castsShadow);
  EXPECT_FALSE(node("Light2")->light()->castsShadow);

  // A scene without the rig skips the steps.
  view->loadTheme(5);
  view->updateLights();
  view->disableLightShadows();
}

TEST_F(SceneViewTest, CharacterLightsByThemeAndTime) {
  view->loadTheme(9);
  view->isWeatherNight = true;
  view->addCharacterLight();
  // The second call adds another light and does not replace the first, which the count of two
  // confirms. A caller that wants one light has to call once per loaded scene.
  view->addCharacterLight();
  std::vector<std::shared_ptr<scene::Node>> lights;
  for (const auto& c : view->scene()->rootNode()->childNodes())
    if (c->light()) lights.push_back(c);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0]->position(), (Vector3{-3, 5, 4}));
  EXPECT_EQ(lights[0]->light()->shadowRadius, 0.2);
  EXPECT_EQ(lights[0]->light()->type(), scene::Light::Type::Spot);
  // The constraint holds its target weakly, hence the lock. The light follows the character
  // without keeping it alive.
  EXPECT_EQ(lights[0]->constraints()[0].target.lock(), node("character"));

  view->loadTheme(1);
  // isWeatherNight is still true from above, so the different height and shadow radius come from
  // the theme alone.
  view->addCharacterLight();
  // New lights are appended, so the last child is the one just added.
  auto light = view->scene()->rootNode()->childNodes().back();
  EXPECT_EQ(light->position(), (Vector3{-3, 7, 4}));
  EXPECT_EQ(light->light()->shadowRadius, 2.0);
}

TEST_F(SceneViewTest, SunCloudsAndMoon) {
  view->loadTheme(1);
  view->loadSunlight();
  auto sun = node("sunlight");
  ASSERT_EQ(sun->childNodes().size(), 1u);
  // The directive colours the first "sunlight", the container.
  auto& sunMaterial = material("sunlight", "sunlightCl");
  EXPECT_EQ(sunMaterial.diffuse(), Color::hex("#ffdca6"));
  EXPECT_EQ(sunMaterial.emission(), Color::hex("#ffb880"));
  EXPECT_EQ(sun->animationForKey("rotation")->from, (Vector4{0, 0, 1, 2 * std::numbers::pi}));

  // Loading again at night hides the same container node, so the pointer taken earlier still sees
  // the change.
  view->isWeatherNight = true;
  view->loadSunlight();
  EXPECT_TRUE(sun->isHidden());

  // Clouds: the part by kind from the chosen file; a missing file gives an empty node.
  struct Case {
    // The kind picks the last letter of the part: 2, 4 and 5 give m, 3 gives r, 1 and 7 give p.
    long kind;
    // The variant picks the file and so the digit: kind 4 with variant 2 gives "c2m".
    int variant;
    // Null where the variant has no file.
    const char* child;
  } cases[] = {{2, 1, "c1m"}, {4, 2, "c2m"}, {5, 1, "c1m"},  {3, 2, "c2r"},
               {1, 1, "c1p"}, {7, 2, "c2p"}, {3, 3, nullptr}};
  view->floatLight = 0.6;
  for (const auto& c : cases) {
    // Kind and variant read as two digits in a failure: 42 is kind 4, variant 2.
    SCOPED_TRACE(c.kind * 10 + c.variant);
    // The chooser fixes the file, which makes the outcome repeatable. It copies the variant, so it
    // does not depend on the loop's variable if the view keeps it.
    view->setCloudVariantChooser([v = c.variant] { return v; });
    view->loadClouds(c.kind);
    auto clouds = node("clouds");
    // One child in every round shows that loading clouds replaces the previous part and does not
    // pile parts up.
    ASSERT_EQ(clouds->childNodes().size(), 1u);
    const auto& part = clouds->childNodes()[0];
    if (c.child)
      EXPECT_TRUE(part->childNodeNamed(c.child));
    else
      EXPECT_TRUE(part->childNodes().empty());
    EXPECT_EQ(clouds->opacity(), 0.6);
    EXPECT_EQ(clouds->animationForKey("rotation")->to, (Vector4{0, 1, 0, 2 * std::numbers::pi}));
  }

  // The moon: only at night, only for a text of four fields.
  view->isWeatherNight = false;
  view->loadMoon("a|b|c|Waxing Crescent");
  EXPECT_TRUE(node("moon")->childNodes().empty());
  view->isWeatherNight = true;
  // Night with only three fields: this tests the field count alone, as the call before it tested
  // daytime alone.
  view->loadMoon("a|b|c");
  EXPECT_TRUE(node("moon")->childNodes().empty());
  view->floatLight = 0.5;
  view->loadMoon("a|b|c|Waxing Crescent");
  auto moon = node("moon");
  ASSERT_EQ(moon->childNodes().size(), 2u);
  // The fourth field picks the node: "Waxing Crescent" in lower case with an underscore for the
  // blank.
  EXPECT_EQ(moon->childNodes()[0]->name(), "waxing_crescent");
  auto* moonCl = moon->childNodes()[0]->geometry()->materialNamed("moonCl");
  EXPECT_EQ(moonCl->diffuse(), Color::white(0.7));
  EXPECT_EQ(moonCl->emission(), Color::white(0.7));
  // The second child is not part of the moon's shape but a light aimed at the ground.
  const auto& ground = moon->childNodes()[1];
  ASSERT_TRUE(ground->light());
  // The component is the result of a calculation, so it is compared with a tolerance.
  EXPECT_NEAR(ground->light()->color().red, 0.3, 1e-12);
  EXPECT_EQ(ground->constraints()[0].target.lock(), node("ground"));
}

TEST_F(SceneViewTest, ColourRulesByPalette) {
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const Color sky = Color::rgb255(100, 150, 200);
  // Scales only the brightness of the sky and keeps hue, saturation and alpha. The sky's
  // brightness is 200/255, about 0.78, so 0.7 gives about 0.55. A factor of 1.5 gives about 1.18,
  // and how a value above 1 is treated is left to fromHsba, here as in the view.
  auto skyAt = [&](double factor) {
    auto h = sky.hsba();
    h.b *= factor;
    return Color::fromHsba(h);
  };
  // Rows are named by the parts of the item, counting its index: two parts are index and colour,
  // three add a second text. That text is a white level for the emission ("0.2") or a colour of
  // its own ("#ffb880"). In the fog rows, type 4, "paint" ends with a white diffuse whatever the
  // item's colour is.
  struct Case {
    const char* what;
    // The key as the table spells it, which may differ from the material's name in case or blanks.
    // A padded key does not reach the material, so those rows expect white and black.
    const char* key;
    const char* material;  // the material looked at
    // In every row its index equals the type, so it is the item the palette should choose.
    ThemeColourItem item;
    long type;
    bool night;
    // The cloud rows ignore the item's #000000 and use the sky colour, darkened at night and
    // brightened by day. The daytime emission is floatLight over the brightening factor, 0.5 /
    // 1.5.
    Color diffuse, emission;
  } cases[] = {
      {"two-part",
       "paint",
       "paint",
       {2, {"#2A4268"}},
       2,
       false,
       Color::hex("#2A4268"),
       Color::white(0.1)},
      {"two-part, overcast",
       "paint",
       "paint",
       {1, {"#2A4268"}},
       1,
       false,
       Color::hex("#2A4268"),
       Color::white(0)},
      {"two-part, fog", "paint", "paint", {4, {"#2A4268"}}, 4, false, white, Color::white(0.1)},
      {"two-part, light key", "lightCl", "lightCl", {3, {"#123456"}}, 3, false, white, black},
      {"second colour",
       "lightCl",
       "lightCl",
       {4, {"#ffdca6", "#ffb880"}},
       4,
       false,
       Color::hex("#ffdca6"),
       Color::hex("#ffb880")},
      {"three-part",
       "paint",
       "paint",
       {3, {"#484E70", "0.2"}},
       3,
       false,
       Color::hex("#484E70"),
       Color::white(0.2)},
      {"three-part, fog",
       "paint",
       "paint",
       {4, {"#484E70", "0.2"}},
       4,
       false,
       white,
       Color::white(0.1)},
      {"cloud at night",
       "cloudCl",
       "cloudCl",
       {1, {"#000000", "0.7"}},
       1,
       true,
       skyAt(0.7),
       Color::white(0.2)},
      {"cloud by day",
       "cloudCl",
       "cloudCl",
       {1, {"#000000", "0.7"}},
       1,
       false,
       skyAt(1.5),
       Color::white(0.5 / 1.5)},
      {"blank-padded key", " stone_cl ", "stone_cl", {2, {"#2A4268"}}, 2, false, white, black},
      {"padded special key",
       " cloudcl ",
       "cloudCl",
       {2, {"#2A4268", "0.2"}},
       2,
       false,
       white,
       black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene per row, so that no colour from the row before can satisfy a check.
    view->loadTheme(1);
    view->weatherType = c.type;
    view->isWeatherNight = c.night;
    view->floatLight = 0.5;
    view->colorWeather = sky;
    ThemeColourSpec colours;
    // Magenta fills the places before the tested item, so its position equals its index. For index
    // 3 the list is three magentas and then the item, and choosing an earlier place shows up as
    // magenta.
    for (int i = 0; i < c.item.index; ++i) colours.push_back({i, {"#ff00ff"}});
    colours.push_back(c.item);
    auto shared = std::make_shared<const ThemeColourSpec>(colours);
    view->applySceneTheme({{"swatch", "", std::vector<ThemeMaterialEntry>{{c.key, shared}}}}, true);
    const auto& m = material("swatch", c.material);
    EXPECT_EQ(m.diffuse(), c.diffuse);
    EXPECT_EQ(m.emission(), c.emission);
  }

  // A palette past the end of a list takes item 0; hiding changes no colour.
  view->loadTheme(1);
  view->weatherType = 3;
  // With type 3 and a single item there is no fourth entry to choose.
  auto one = std::make_shared<const ThemeColourSpec>(ThemeColourSpec{{0, {"#2A4268"}}});
  SceneThemeTable table{{"swatch", "Up", std::vector<ThemeMaterialEntry>{{"paint", one}}},
                        {"nowhere", ""}};
  view->applySceneTheme(table, false);
  EXPECT_EQ(material("swatch", "paint").diffuse(), white);
  view->applySceneTheme(table, true);
  EXPECT_EQ(material("swatch", "paint").diffuse(), Color::hex("#2A4268"));
  // diffuse() already returns the final colour while the change is still being animated, so the
  // running animation has to be checked separately.
  EXPECT_TRUE(
      material("swatch", "paint").animations().animates("diffuse", node("swatch")->localTime()));
}

TEST_F(SceneViewTest, EntryMotionsAndFades) {
  view->loadTheme(1);
  auto ground = node("ground");  // at (0, -1, 0), scale 2
  // Most words replace one coordinate and keep the others: "Up" starts at y -14, not at -15,
  // although the ground rests at y -1. Words are case-sensitive, so "left" matches nothing and
  // starts where it ends.
  struct Case {
    const char* word;
    Vector4 away;
  } cases[] = {{"Deep", {0, -154, 0, 0}},  {"Down", {0, 14, 0, 0}},   {"Up", {0, -14, 0, 0}},
               {"Bottom", {0, -14, 0, 0}}, {"Left", {-14, -1, 0, 0}}, {"Right", {14, -1, 0, 0}},
               {"Front", {0, -1, 14, 0}},  {"Back", {0, -1, -14, 0}}, {"left", {0, -1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    SceneView::animateNodeEntry(*ground, c.word, true);
    const auto* a = ground->animationForKey(std::string("move") + c.word);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->from, c.away);
    EXPECT_EQ(a->to, (Vector4{0, -1, 0, 0}));
  }
  // Leaving plays toward the far point, but the node's own position stays at rest. A later entry
  // can therefore still read its destination from the node.
  SceneView::animateNodeEntry(*ground, "Deep", false);
  EXPECT_EQ(ground->animationForKey("moveDeep")->to, (Vector4{0, -154, 0, 0}));
  EXPECT_EQ(ground->position(), (Vector3{0, -1, 0}));

  SceneView::fadeNode(*ground, false);
  const auto* fade = ground->animationForKey("opacity");
  EXPECT_EQ(fade->duration, 0.5);
  EXPECT_EQ(fade->timing, scene::TimingFunction::EaseOut);
  SceneView::rotateNodeForever(*ground, 40, "y");
  EXPECT_EQ(ground->animationForKey("rotation")->to, (Vector4{0, 1, 0, 2 * std::numbers::pi}));
}

TEST_F(SceneViewTest, ParticlesByWord) {
  view->loadTheme(1);
  // Lists name and position in child order, so the checks also see whether a node was replaced and
  // appended again.
  auto names = [&] {
    std::vector<std::pair<std::string, Vector3>> out;
    for (const auto& c : node("ParticleRoot")->childNodes())
      out.push_back({c->name(), c->position()});
    return out;
  };
  view->setWeatherParticles("star");  // by day: nothing
  view->setWeatherParticles("fog");
  view->setWeatherParticles("cloudy");
  EXPECT_TRUE(names().empty());
  // Words that add no particles leave the flag alone, so a later pause has nothing to hide.
  EXPECT_FALSE(view->isParticles);

  view->setWeatherParticles(" Rain\n");
  // The first word is trimmed and its case ignored, so both calls mean the same, and the repeat
  // must not leave two nodes.
  view->setWeatherParticles("rain");
  using P = std::vector<std::pair<std::string, Vector3>>;
  EXPECT_EQ(names(), (P{{"Rain", {0, 2, 1}}}));
  EXPECT_TRUE(view->isParticles);
  const auto& system = *node("Rain")->particleSystems().at(0);
  EXPECT_EQ(system.blendMode, scene::BlendMode::Screen);
  EXPECT_FALSE(system.blackPassEnabled);

  view->loadTheme(1);
  // One word can add two nodes. The plain "lighting" that follows drops the old Lighting at height
  // 1.5 and appends a new one at height 1, which is why it then comes after RainHeavy.
  view->setWeatherParticles("heavyrainlighting");
  EXPECT_EQ(names(), (P{{"Lighting", {0, 1.5, 4}}, {"RainHeavy", {0, 2, 1}}}));
  view->setWeatherParticles("lighting");
  view->setWeatherParticles("smoke");
  EXPECT_EQ(names(), (P{{"RainHeavy", {0, 2, 1}}, {"Lighting", {0, 1, 4}}, {"Smoke", {0, 1, 7}}}));

  view->loadTheme(1);
  view->isWeatherNight = true;
  // Cleared by hand because rain and smoke have set it. Otherwise the next check could not show
  // that heat at night adds nothing.
  view->isParticles = false;
  view->setWeatherParticles("heat");
  EXPECT_FALSE(view->isParticles);
  view->setWeatherParticles("star");
  view->setWeatherParticles("hurricane");
  EXPECT_EQ(names(), (P{{"ParticleStar", {0, 0, -5}}, {"Hurricane", {-0.5, 0.7, 3}}}));
  EXPECT_TRUE(node("character")->isHidden());

  view->isWeatherNight = false;
  view->setWeatherParticles("heat");
  // The star and the hurricane are still in the list, so only the newest entry is compared.
  EXPECT_EQ(names().back(), (std::pair<std::string, Vector3>{"ParticleSun", {-5.9, 4.7, -8}}));
  EXPECT_TRUE(node("sunlight")->isHidden());
}

TEST_F(SceneViewTest, OutfitsOfTheme1) {
  using Shown = std::vector<std::string>;
  struct Case {
    // Words are applied in turn without a reload, so a pair shows what the first one leaves
    // behind. After "snow", "hot" clears the snow clothes and leaves only char2, while "sunny"
    // adds char1 and keeps them.
    std::vector<const char*> words;
    bool night;
    // What characterAnimation() reads from the hat. The words "green" and "normal" both give
    // "normal", so a word is not simply the name of its animation.
    const char* animation;
    Shown shown;
  } cases[] = {
      {{"Rain "}, false, "rain", {"char1"}},
      {{"lightrain"}, false, "rain", {"char2"}},
      {{"heavyrain"}, false, "rain", {"char1", "charBoot3"}},
      {{"sunny"}, false, "green", {"char1"}},
      {{"partlysunny"}, false, "green", {"char2"}},
      {{"hazy"}, false, "fade", {"char2"}},
      {{"clear"}, true, "normal", {"char1"}},
      {{"clear"}, false, "normal", {"char2"}},
      {{"heavysnow"}, false, "rain", {"char3", "charBoot3", "charHead3"}},
      {{"lightsnow"}, false, "snow", {"char1", "charBoot3"}},
      {{"cloudy"}, false, "normal", {"char2"}},
      {{"partlycloudy"}, false, "normal", {"char1"}},
      {{"fade"}, false, "fade", {"char1"}},
      {{"green"}, false, "normal", {"char1"}},
      {{"normal"}, false, "normal", {"char1"}},
      {{"snow", "hot"}, false, "sunny", {"char2"}},
      {{"snow", "sunny"}, false, "green", {"char1", "char3", "charBoot3", "charHead3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.words[0]) + (c.words.size() > 1 ? "+" : "") +
                 (c.night ? " night" : ""));
    // Reloading empties "aniChar" and hides all clothes, so each row starts undressed.
    view->loadTheme(1);
    view->isWeatherNight = c.night;
    for (auto w : c.words) view->setCharacterOutfit(w);
    EXPECT_EQ(characterAnimation(), c.animation);
    EXPECT_EQ(shownClothes(), c.shown);
  }

  // Other themes are never dressed; without "aniChar" only the clothes change.
  view->loadTheme(1);
  // Only the number changes while the scene of theme 1 stays. All nodes are there to be dressed,
  // so the theme number alone must prevent it.
  view->selectedTheme = 2;
  view->setCharacterOutfit("rain");
  EXPECT_TRUE(node("aniChar")->childNodes().empty());
  EXPECT_TRUE(shownClothes().empty());
  view->selectedTheme = 1;
  node("aniChar")->removeFromParentNode();
  view->setCharacterOutfit("rain");
  EXPECT_EQ(shownClothes(), (Shown{"char1"}));
}

}  // namespace
}  // namespace wk
