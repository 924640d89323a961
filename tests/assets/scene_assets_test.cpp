// The scene resources the program loads by name, read through the real loaders from the
// repository's resources folder: every node, material, light, camera, particle system and
// character the scene view looks up must be there, and names found by first match must be
// unique.
#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/scene/loader.h"
#include "platform/scene/scene.h"

namespace {

using wk::scene::Light;
using wk::scene::Node;

// A node to find and the materials its geometry must hold. An empty list asks only for the node,
// which may then have no geometry.
struct Record {
  const char* node;
  std::vector<std::string> materials;
};

// The nodes each theme's colour table addresses and the materials it colours on them.
const std::vector<Record> kTable0 = {{"character", {"characterCl", "characterCl2"}},
                                     {"sunlight", {}},
                                     {"tree", {"treeCl", "treeCl2", "snowCL"}},
                                     {"moon", {}},
                                     {"ground", {"groundCl", "groundCl2", "stone_cl"}},
                                     {"aniChar", {}},
                                     {"stone", {"stone_cl"}}};

// Gives the expected nodes and materials for themes 0 to 23; 0, 12, 14 and 19 share one table. The
// names are compared as written, so "snowCL" and "snowCl" or "stone_cl" and "stoneCl" are
// different materials and must not be made uniform here without changing the scenes and the colour
// tables too.
std::vector<Record> tableOf(int theme) {
  switch (theme) {
    case 0:
    case 12:
    case 14:
    case 19:
      return kTable0;
    case 1:
      // The tree is coloured partly through "characterCl", a name that also appears on the
      // character. That is no clash, because materials are looked up on one node's geometry at a
      // time.
      return {{"character", {"characterCl", "characterCl2"}},
              {"sunlight", {}},
              {"tree", {"characterCl", "treeCl2", "snowCL"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3"}},
              {"subCharacter", {}},
              {"aniChar", {}}};
    case 2:
      // Names such as "characterCl2", "whiteCl" and "groundCl2" are tied to their node:
      // "characterCl2" has to exist on both the character and the subCharacter, and finding it on
      // one does not satisfy the other.
      return {
          {"character", {"characterCl", "characterCl2", "lightCl1"}},
          {"subCharacter", {"subcharacterCl", "lightCl2", "characterCl2"}},
          {"subCharacter2", {"whiteCl", "trainCl"}},
          {"sunlight", {}},
          {"tree", {"treeCl"}},
          {"moon", {}},
          {"ground",
           {"groundCl2", "lightCl3", "whiteCl", "traintrackCl", "blackCl", "rodeCl", "groundCl"}},
          {"aniChar", {}}};
    case 3:
      return {{"character", {"characterCl", "characterCl2", "lightCl1", "rodeCl"}},
              {"subCharacter", {}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2", "snowCl"}},
              {"stone", {"stoneCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "snowCl", "stoneCl"}},
              {"aniChar", {}}};
    case 4:
      return {{"character", {"characterCl", "characterCl2", "lightCl1", "stoneCl", "treeCl2"}},
              {"subCharacter", {"subcharacterCl", "subcharacterCl2", "stoneCl"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2", "snowCl"}},
              {"stone", {"stoneCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "snowCl", "stoneCl", "characterCl", "lightCl2"}},
              {"aniChar", {}}};
    case 5:
      return {{"character", {"characterCl"}},
              {"subCharacter", {"subcharacterCl", "groundCl2", "lightCl", "characterCl"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2", "snowCl"}},
              {"stone", {"stoneCl", "stoneCl2", "treeCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "snowCl", "stoneCl"}},
              {"aniChar", {}}};
    case 6:
      return {{"character", {"characterCl", "characterCl2", "characterCl3"}},
              {"subCharacter", {"subcharacterCl", "subcharacterCl2", "lightCl", "subcharacterCl3"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2", "snowCl"}},
              {"stone", {"stoneCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "snowCl", "stoneCl"}},
              {"aniChar", {}}};
    case 7:
      return {{"character", {"characterCl", "characterCl2"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2", "snowCl"}},
              {"stone", {"stoneCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "snowCl", "stoneCl"}},
              {"aniChar", {}}};
    case 8:
      return {{"character", {"characterCl", "characterCl2"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2"}},
              {"stone", {"stoneCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "groundCl4", "stoneCl"}},
              {"subCharacter", {}},
              {"aniChar", {}}};
    case 9:
      // The waves and "character_p" carry no materials to check but must exist, since they are
      // among the moving parts tested further down.
      return {{"character", {"characterCl", "characterCl2", "lightCl"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "groundCl4"}},
              {"wave1", {}},
              {"wave2", {}},
              {"character_p", {}},
              {"aniChar", {}}};
    case 10:
      // The numbering skips "characterCl4", and the tree is listed without materials, so only its
      // presence is required.
      return {{"character",
               {"characterCl", "characterCl2", "characterCl3", "characterCl5", "characterCl6",
                "lightCl"}},
              {"sunlight", {}},
              {"stone", {"stoneCl", "stoneCl2"}},
              {"moon", {}},
              {"ground", {"groundCl", "stoneCl"}},
              {"tree", {}},
              {"aniChar", {}}};
    case 11:
      // No "aniChar" record here or in several later tables, yet the holder is still required: the
      // theme test looks it up separately for each theme.
      return {{"character", {"characterCl", "characterCl2"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "stoneCl", "treeCl", "treeCl2"}}};
    case 13:
      return {{"character", {"characterCl", "characterCl2", "characterCl3"}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground",
               {"groundCl", "groundCl2", "groundCl3", "groundCl4", "characterCl", "stone_cl"}}};
    case 15:
      return {{"character", {"characterCl", "characterCl2", "characterCl3", "characterCl4"}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "groundCl4", "groundCl5"}}};
    case 16:
      return {{"character", {"characterCl", "characterCl2", "stone_cl"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "treeCl2"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "groundCl4", "snowCL"}}};
    case 17:
      return {{"character", {"characterCl", "characterCl2"}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground",
               {"groundCl", "groundCl2", "groundCl3", "groundCl4", "characterCl", "characterCl2",
                "stone_cl"}},
              {"aniChar", {}}};
    case 18:
      return {{"character", {"characterCl", "characterCl2", "characterCl3"}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "stoneCl", "characterCl2", "characterCl3"}}};
    case 20:
      return {{"character",
               {"characterCl", "characterCl2", "characterCl3", "characterCl4", "stone_cl"}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "groundCl4", "groundCl5"}}};
    case 21:
      // This theme spells its ground material "ground_cl", with an underscore, on both the tree
      // and the ground.
      return {{"character",
               {"characterCl", "characterCl2", "characterCl3", "characterCl4", "characterCl5",
                "characterCl6", "characterCl7", "characterCl8", "stone_cl"}},
              {"sunlight", {}},
              {"tree", {"stone_cl", "ground_cl", "snowCL"}},
              {"moon", {}},
              {"ground", {"ground_cl", "stone_cl", "snowCL", "characterCl8"}}};
    case 22:
      return {{"character", {"characterCl", "characterCl2", "characterCl3", "stone_cl"}},
              {"sunlight", {}},
              {"tree", {"treeCl", "stone_cl", "snowCL"}},
              {"moon", {}},
              {"ground", {"groundCl", "groundCl2", "groundCl3", "stone_cl", "characterCl"}}};
    case 23:
      // The blanks around " stone_cl " on the character are part of the name that is looked up;
      // the ground's "stone_cl" has none.
      return {{"character",
               {"characterCl", "characterCl2", "characterCl3", "characterCl4", " stone_cl "}},
              {"sunlight", {}},
              {"tree", {"treeCl"}},
              {"moon", {}},
              {"ground", {"groundCl", "stone_cl"}}};
  }
  // A number without a table yields no records, and a loop over them would check nothing. A new
  // theme therefore needs its own case here as well as a higher limit in the theme test.
  return {};
}

// Used in two opposite ways: no theme may contain a node with one of these names, and each name
// must load as a particle system.
const char* const kParticles[] = {"Hail",      "ParticleLeaf", "Mist",         "Wind",
                                  "Hurricane", "ParticleSun",  "Snow",         "SnowLite",
                                  "SnowHeavy", "Storm",        "ParticleStar", "Smoke",
                                  "Lighting",  "Rain",         "RainLite",     "RainHeavy"};

// Counts matches at every depth below node, but not node itself. A "tree" directly under the root
// that holds another "tree" gives 2. A lookup by name returns a single node and so cannot reveal
// such a duplicate.
int countNamed(const Node& node, const std::string& name) {
  int n = 0;
  for (const auto& c : node.childNodes()) n += (c->name() == name) + countNamed(*c, name);
  return n;
}

// Searches depth first, starting with node itself, and stops at the first one that has an
// animation key. A leaf without keys gives false.
bool anyAnimated(const Node& node) {
  if (!node.animationKeys().empty()) return true;
  for (const auto& c : node.childNodes())
    if (anyAnimated(*c)) return true;
  return false;
}

// Makes the repository's resources folder the main bundle for the length of one test, so that the
// loaders' lookups by name read the real files.
class SceneAssets : public ::testing::Test {
 protected:
  // The bundle is installed by the initializer before the body clears the cache, so nothing cached
  // under another bundle can answer for a file of this one.
  SceneAssets() : bundle_(wk::Bundle::load(wk::testing::sourceDir() / "resources")) {
    wk::scene::clearSceneCache();
  }
  // The body runs before bundle_ is destroyed, so scenes read from this folder are dropped before
  // the previous main bundle applies again.
  ~SceneAssets() override { wk::scene::clearSceneCache(); }
  wk::ScopedMainBundle bundle_;
};

TEST_F(SceneAssets, EveryThemeCarriesItsTableLightsCameraAndContainers) {
  // Runs over all 24 themes. A failed ASSERT leaves the whole test, so themes after the first one
  // with such a failure are not looked at in that run; a failed EXPECT lets the loop go on.
  for (int theme = 0; theme <= 23; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    auto scene = wk::scene::loadScene("Art.scnassets/theme_" + std::to_string(theme) + ".scn");
    ASSERT_TRUE(scene);
    // A reference into the scene, usable only while scene is held, which here means until the end
    // of this pass.
    const Node& root = *scene->rootNode();
    EXPECT_TRUE(scene->pointOfView());

    for (const auto& record : tableOf(theme)) {
      // The search covers the whole tree below the root, not just its direct children.
      auto node = root.childNodeNamed(record.node);
      ASSERT_TRUE(node) << record.node;
      for (const auto& key : record.materials) {
        // Asked only for records that name materials, because a node with an empty list, such as a
        // sky container, may have no geometry.
        ASSERT_TRUE(node->geometry()) << record.node;
        // The quotes in the message make leading and trailing blanks visible, which matters for "
        // stone_cl ".
        EXPECT_TRUE(node->geometry()->materialNamed(key)) << record.node << " '" << key << "'";
      }
    }

    for (const char* name : {"Sun", "Light2", "ambient", "omni"}) {
      auto node = root.childNodeNamed(name);
      // Fatal on failure, because the light is dereferenced here and again after the loop, where
      // the pointers are used without a further check.
      ASSERT_TRUE(node && node->light()) << name;
      // Exactly one, not at most one: a second "Sun" would stay lit however the first is changed.
      EXPECT_EQ(countNamed(root, name), 1) << name;
    }
    EXPECT_EQ(root.childNodeNamed("ambient")->light()->type(), Light::Type::Ambient);
    // Only "Sun" and "Light2" are required to cast shadows; the ambient and omni lights are not
    // checked for it.
    EXPECT_TRUE(root.childNodeNamed("Sun")->light()->castsShadow);
    EXPECT_TRUE(root.childNodeNamed("Light2")->light()->castsShadow);
    auto night = root.childNodeNamed("NightLights");
    auto day = root.childNodeNamed("DayLights");
    ASSERT_TRUE(night && day);
    // The night group must hold something to show, while the day group only has to be there.
    EXPECT_FALSE(night->childNodes().empty());

    // The sky containers are filled at run time: present, empty, unturned.
    for (const char* name : {"sunlight", "clouds", "moon"}) {
      auto node = root.childNodeNamed(name);
      ASSERT_TRUE(node) << name;
      EXPECT_TRUE(node->childNodes().empty()) << name;
      // The fourth component is the angle of the rotation, so 0 means no turn about whatever axis
      // is set.
      EXPECT_EQ(node->rotation().w, 0) << name;
    }
    // Hiding the theme removes the holder from the root's own children with its light.
    auto holder = root.childNodeNamed("aniChar", false);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->light());

    // First-match names: one node each; the run-time names absent.
    for (const char* name : {"sunlight", "clouds", "moon", "ground", "character", "aniChar",
                             "subCharacter", "subCharacter2", "tree", "stone", "NightLights",
                             "DayLights", "windMill_Propeler", "wave1", "wave2", "character_p"})
      EXPECT_LE(countNamed(root, name), 1) << name;
    // A node already carrying one of these names in the file would be found in place of the one
    // added later.
    for (const char* name : {"ParticleRoot", "cloud"}) EXPECT_FALSE(root.childNodeNamed(name));
    for (const char* name : kParticles) EXPECT_FALSE(root.childNodeNamed(name)) << name;
  }
}

TEST_F(SceneAssets, AnimatedThemesCarryTheirMovingParts) {
  const std::pair<int, std::vector<const char*>> cases[] = {
      {2, {"subCharacter2"}},
      {5, {"windMill_Propeler"}},
      {9, {"character", "character_p", "wave1", "wave2"}},
  };
  // Each entry pairs a theme number with the nodes that are moved in it. For theme 9 these are the
  // character, "character_p" and both waves.
  for (const auto& [theme, names] : cases) {
    auto scene = wk::scene::loadScene("Art.scnassets/theme_" + std::to_string(theme) + ".scn");
    ASSERT_TRUE(scene);
    for (const char* name : names) {
      auto node = scene->rootNode()->childNodeNamed(name);
      ASSERT_TRUE(node) << theme << " " << name;
      EXPECT_EQ(node->rotation().w, 0) << name;  // the motions set position or rotation
      // The node needs either a shape of its own or children; an empty one could be moved without
      // anything changing on screen.
      EXPECT_TRUE(node->geometry() || !node->childNodes().empty()) << name;
    }
  }
  // The propeller faces the viewer and turns about its own z axis: it sits on the mill.
  auto mill = wk::scene::loadScene("Art.scnassets/theme_5.scn");
  // Theme 5 and its propeller were asserted in the loop above, so neither pointer is checked
  // again.
  auto propeller = mill->rootNode()->childNodeNamed("windMill_Propeler");
  // As a child of the character node the propeller follows it when that node moves, and its own
  // turn is added on top.
  EXPECT_EQ(propeller->parent()->name(), "character");
}

// Theme 1 differs from the other scenes in that its figure comes from elsewhere: the clothes lie
// ready but hidden, and the holder that receives the figure starts empty.
TEST_F(SceneAssets, CharacterThemeHasItsClothesHiddenAndAnEmptyHolder) {
  auto scene = wk::scene::loadScene("Art.scnassets/theme_1.scn");
  ASSERT_TRUE(scene);
  const Node& root = *scene->rootNode();
  for (const char* name : {"char1", "char2", "char3", "charBoot3", "charHead3"}) {
    auto node = root.childNodeNamed(name);
    ASSERT_TRUE(node) << name;
    EXPECT_EQ(countNamed(root, name), 1) << name;
    // All five pieces start hidden, so a piece appears only when it is explicitly shown, and
    // pieces for different weather are not drawn over each other.
    EXPECT_TRUE(node->isHidden()) << name;
    EXPECT_TRUE(node->geometry()) << name;
  }
  auto holder = root.childNodeNamed("aniChar", false);
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->childNodes().empty());
  // "char" is the name of the figure in the animation files tested below. If the theme had such a
  // node too, a lookup from the root could return the wrong one.
  EXPECT_FALSE(root.childNodeNamed("char"));
}

TEST_F(SceneAssets, CharacterAnimationsLoopAJointedFigure) {
  for (const char* name : {"rain", "green", "fade", "normal", "snow", "sunny"}) {
    SCOPED_TRACE(name);
    auto scene = wk::scene::loadScene(std::string("Art.scnassets/") + name + ".dae");
    ASSERT_TRUE(scene);
    // The name is the same in all six files, so one lookup serves whichever animation is loaded.
    auto figure = scene->rootNode()->childNodeNamed("char");
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->geometry());
    // At least five direct children, which tells a figure built from separate limbs from a single
    // rigid mesh.
    EXPECT_GE(figure->childNodes().size(), 5u);
    // The keys may sit on any joint, so the whole figure is searched and one animated node is
    // enough.
    EXPECT_TRUE(anyAnimated(*figure));
  }
}

TEST_F(SceneAssets, SkyFilesCarryTheirParts) {
  auto sun = wk::scene::loadScene("Art.scnassets/sunlight1.scn");
  ASSERT_TRUE(sun);
  // Themes also have a node called "sunlight", but there it is an empty container; in this file it
  // is the sun itself, with geometry and material.
  EXPECT_EQ(countNamed(*sun->rootNode(), "sunlight"), 1);
  auto sunNode = sun->rootNode()->childNodeNamed("sunlight");
  ASSERT_TRUE(sunNode && sunNode->geometry());
  auto* sunMaterial = sunNode->geometry()->materialNamed("sunlightCl");
  ASSERT_TRUE(sunMaterial);
  // The colours every palette gives the sun are baked in: #ffdca6 over #ffb880.
  EXPECT_NEAR(sunMaterial->diffuse().green, 0xdc / 255.0, 1e-3);
  // Only one channel of each colour is compared: 0xdc is 220, about 0.863, and 0x80 is 128, about
  // 0.502. The tolerance of 0.001 is smaller than one step of 1/255, about 0.004, so a value off
  // by one fails.
  EXPECT_NEAR(sunMaterial->emission().blue, 0x80 / 255.0, 1e-3);

  // Three files with three parts each, so nine clouds have to be present.
  for (int file = 1; file <= 3; ++file) {
    auto clouds = wk::scene::loadScene("Art.scnassets/cloud" + std::to_string(file) + ".scn");
    ASSERT_TRUE(clouds) << file;
    for (const char* part : {"partly_cloud", "mostly_cloud", "rain_cloud"}) {
      auto node = clouds->rootNode()->childNodeNamed(part);
      ASSERT_TRUE(node) << file << " " << part;
      // Counted below the part and not below the file's root, because each of the three parts has
      // its own node named "cloud" and the root would hold at least three.
      EXPECT_EQ(countNamed(*node, "cloud"), 1) << file << " " << part;
      auto cloud = node->childNodeNamed("cloud");
      ASSERT_TRUE(cloud && cloud->geometry());
      EXPECT_TRUE(cloud->geometry()->materialNamed("cloudCl"));
    }
  }

  auto moon = wk::scene::loadScene("Art.scnassets/moon.scn");
  ASSERT_TRUE(moon);
  // Each of the eight phases is a node of its own with its own geometry, so showing a phase means
  // picking a node by name; all of them use the same material name.
  for (const char* phase : {"new_moon", "waxing_crescent", "first_quarter", "waxing_gibbous",
                            "full_moon", "waning_gibbous", "last_quarter", "waning_crescent"}) {
    auto node = moon->rootNode()->childNodeNamed(phase);
    ASSERT_TRUE(node && node->geometry()) << phase;
    EXPECT_TRUE(node->geometry()->materialNamed("moonCl")) << phase;
  }
}

TEST_F(SceneAssets, ParticleSystemsLoadByNameAndEmit) {
  for (const char* name : kParticles) {
    auto system = wk::scene::loadParticleSystem(name);
    ASSERT_TRUE(system) << name;
    // The system has to report the name it was loaded by, since it can later be found only under
    // that name.
    EXPECT_EQ(system->name, name);
    // A streak is size x stretch x speed long but never shorter than the sprite: a factor too
    // small for the system's speed draws plain dots.
    if (system->stretchFactor > 0) {
      // The sprite size cancels out: a streak is stretch times speed sprites long, so a product of
      // 2 means twice the sprite. A factor of 0.1 therefore needs a speed of at least 20. Systems
      // with a factor of 0 are not stretched and skip this check.
      EXPECT_GE(system->stretchFactor * system->velocity, 2) << name;
    }
    // Lightning flashes now and then: look for a live particle over a few seconds.
    bool emitted = false;
    // At most 50 steps of 0.1, which is five simulated seconds, ending at the first live particle.
    // Time moves only through advance(), so the test does not wait.
    for (int step = 0; step < 50 && !emitted; ++step) {
      system->advance(0.1);
      emitted = !system->particles().empty();
    }
    EXPECT_TRUE(emitted) << name;
  }
}

}  // namespace
