/*
 * Loads scenes, a Collada model and particle systems from a bundle of fixtures and checks the node
 * trees that come back. A manual clock or explicit advance calls supply the time, so what is
 * expected of animations and particles does not depend on how fast the test runs. One test puts a
 * temporary bundle over the shared one, so that it can change a file between two loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"
#include "platform/scene/loader.h"
#include "test_support.h"

namespace wk::scene {
namespace {

class LoaderTest : public ::testing::Test {
 protected:
  ManualScheduler clock;
  // GoogleTest builds a new fixture object for each test, so the clock starts afresh and the
  // bundle is in place before SetUp runs.
  ScopedMainBundle bundle{Bundle::load(wk::testing::fixture("scene"))};
  // The cache is shared by the whole process; without this, a scene parsed in an earlier test
  // could answer for the same path here.
  void SetUp() override { clearSceneCache(); }
};

TEST_F(LoaderTest, ReadsTheSceneFormat) {
  auto scene = loadScene("Art.scnassets/theme_1.scn");
  ASSERT_TRUE(scene);
  auto root = scene->rootNode();

  auto sun = root->childNodeNamed("Sun");
  // ASSERT leaves the test at this point, so the checks below can dereference the light.
  ASSERT_TRUE(sun && sun->light());
  EXPECT_EQ(sun->light()->type(), Light::Type::Directional);
  EXPECT_EQ(sun->light()->color(), *Color::fromHex("#ffdca6"));
  EXPECT_EQ(sun->light()->intensity(), 800);
  EXPECT_TRUE(sun->light()->castsShadow);
  EXPECT_EQ(sun->light()->shadowRadius, 2);
  ASSERT_EQ(sun->constraints().size(), 1u);
  // The constraint holds its target weakly. Comparing the locked pointer shows that it was bound
  // to the very node in this tree.
  EXPECT_EQ(sun->constraints()[0].target.lock(), root->childNodeNamed("ground"));
  // A look-at whose target the scene lacks stays without one.
  auto spot = root->childNodeNamed("spot");
  ASSERT_EQ(spot->constraints().size(), 1u);
  EXPECT_EQ(spot->constraints()[0].target.lock(), nullptr);
  EXPECT_EQ(spot->light()->spotOuterAngle, 30);
  EXPECT_EQ(root->childNodeNamed("ambient")->light()->color(), (Color{0.5, 0.5, 0.5, 1}));

  auto ground = root->childNodeNamed("ground");
  ASSERT_TRUE(ground->geometry());
  EXPECT_EQ(ground->geometry()->kind(), Geometry::Kind::Box);
  EXPECT_EQ(ground->geometry()->dimensions().width, 10);
  auto* stone = ground->geometry()->materialNamed("stone_cl");
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->diffuse(), (Color{0.1, 0.2, 0.3, 1}));
  EXPECT_EQ(stone->emission(), (Color{0.2, 0.2, 0.2, 1}));

  auto tree = root->childNodeNamed("tree");
  // The lookup searches the whole subtree, so finding the node from the root does not tell where
  // it hangs; this check does.
  EXPECT_EQ(tree->parent(), ground.get());
  EXPECT_EQ(tree->scale(), (Vector3{2, 2, 2}));
  // The first three numbers are the axis and the last is the angle in radians: 1.5 about Y.
  EXPECT_EQ(tree->rotation(), (Vector4{0, 1, 0, 1.5}));
  EXPECT_EQ(tree->geometry()->dimensions().bottomRadius, 1);

  EXPECT_EQ(scene->pointOfView(), root->childNodeNamed("camera"));
  EXPECT_EQ(scene->pointOfView()->camera()->fieldOfView, 45);

  auto particleRoot = root->childNodeNamed("ParticleRoot");
  EXPECT_TRUE(particleRoot->isHidden());
  EXPECT_EQ(particleRoot->opacity(), 0.5);
  ASSERT_EQ(particleRoot->particleSystems().size(), 1u);
  const auto& rain = *particleRoot->particleSystems()[0];
  EXPECT_EQ(rain.name, "Rain");
  EXPECT_EQ(rain.blendMode, BlendMode::Screen);
  EXPECT_TRUE(rain.blackPassEnabled);
  EXPECT_EQ(rain.image, "raindrop.png");

  const auto& mesh = root->childNodeNamed("tri")->geometry()->mesh();
  EXPECT_EQ(mesh.positions.size(), 3u);
  ASSERT_EQ(mesh.elements.size(), 1u);
  EXPECT_EQ(mesh.elements[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

// The second load must find "moon", which the file no longer has by then, so the parse was kept.
// It must also find it visible and with its child, so the changes to the first copy did not reach
// what was kept.
TEST_F(LoaderTest, EachLoadIsAnIndependentCopyOfOneParse) {
  wk::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Art.scnassets");
  auto file = dir.path() / "Art.scnassets" / "moon.scn";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the scene is loaded.
  std::ofstream(file) << R"({"nodes": [{"name": "moon", "children": [{"name": "full_moon"}]}]})";
  // Replaces the fixture's bundle as the main one for the rest of this test. Being declared after
  // the directory, it is destroyed before it.
  ScopedMainBundle tempBundle(Bundle::load(dir.path()));

  auto first = loadScene("Art.scnassets/moon.scn");
  ASSERT_TRUE(first);
  first->rootNode()->childNodeNamed("moon")->removeAllChildNodes();
  first->rootNode()->childNodeNamed("moon")->setHidden(true);
  std::ofstream(file) << R"({"nodes": []})";  // a second parse would see this

  auto second = loadScene("Art.scnassets/moon.scn");
  ASSERT_TRUE(second);
  auto moon = second->rootNode()->childNodeNamed("moon");
  ASSERT_TRUE(moon);
  EXPECT_FALSE(moon->isHidden());
  EXPECT_TRUE(moon->childNodeNamed("full_moon"));
}

TEST_F(LoaderTest, MissingOrBadFilesGiveNone) {
  EXPECT_EQ(loadScene("Art.scnassets/theme_99.scn"), nullptr);
  EXPECT_EQ(loadScene("Art.scnassets/broken.scn"), nullptr);
  EXPECT_EQ(loadScene("Art.scnassets/sunny.dae"), nullptr);
  EXPECT_EQ(loadScene(""), nullptr);
  EXPECT_EQ(loadParticleSystem("Hail"), nullptr);
  // This is valid JSON, but the top level is an array and not an object, so the whole scene is
  // refused.
  EXPECT_EQ(parseScene("[1, 2]"), nullptr);
  // Parts that cannot be read are skipped; the rest loads.
  auto scene = parseScene(
      R"({"nodes": [7, {"name": "a", "position": "x", "light": {"type": "laser"},
          "geometry": {"type": "blob"}, "particles": ["Nothing"]}]})");
  ASSERT_TRUE(scene);
  auto a = scene->rootNode()->childNodeNamed("a");
  ASSERT_TRUE(a);
  // The entry 7 is no object and leaves no placeholder behind, so "a" is the only child.
  EXPECT_EQ(scene->rootNode()->childNodes().size(), 1u);
  // An unknown type gives no light at all, not one of a default type.
  EXPECT_FALSE(a->light());
  EXPECT_FALSE(a->geometry());
  EXPECT_TRUE(a->particleSystems().empty());
}

TEST_F(LoaderTest, ColladaCharacterLoops) {
  auto scene = loadScene("Art.scnassets/rain.dae");
  ASSERT_TRUE(scene);
  // The animation is read against this clock, so moving it by hand gives exact sample times.
  scene->setClock(clock);
  // With false only direct children are looked at, so each of these steps also proves the nesting:
  // "figure" under the root, "char" under it and "hat" under that.
  auto figure = scene->rootNode()->childNodeNamed("figure", false);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->position(), (Vector3{0, 0.5, 0}));
  auto character = figure->childNodeNamed("char", false);
  ASSERT_TRUE(character);
  auto hat = character->childNodeNamed("hat", false);
  ASSERT_TRUE(hat);
  EXPECT_EQ(hat->position(), (Vector3{0, 1, 0}));
  ASSERT_TRUE(character->geometry());
  auto* skin = character->geometry()->materialNamed("skinCl");
  ASSERT_TRUE(skin);
  EXPECT_NEAR(skin->diffuse().red, 0.8, 1e-6);
  EXPECT_NEAR(skin->emission().green, 0.1, 1e-6);

  // x runs 0 -> 2 -> 0 each second, forever; the model stays put.
  const std::pair<double, double> expected[] = {{0, 0}, {0.25, 1}, {0.5, 2}, {1.25, 1}, {10.5, 2}};
  double t = 0;
  for (auto [at, x] : expected) {
    // The table holds absolute times but the clock takes differences: from 0.5 to 1.25 it moves on
    // by 0.75. At 10.5 ten whole cycles have passed, so x is what it was at 0.5, namely 2.
    clock.advanceSeconds(at - t);
    t = at;
    EXPECT_NEAR(character->presentedPosition().x, x, 1e-6) << "at " << at;
  }
  EXPECT_EQ(character->position(), (Vector3{0, 0, 0}));
  // The movement belongs to "char" alone; its child gets no animation of its own.
  EXPECT_FALSE(hat->animationKeys().size());
}

TEST_F(LoaderTest, ParticlesAreDeterministicBoundedAndStopWhenHiddenOrPaused) {
  auto a = loadParticleSystem("Rain");
  auto b = loadParticleSystem("Rain");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->maxParticles, 250u);
  // Both systems take the same sixty steps, one second in all. Equal counts and an equal last
  // position then show that the same steps from a fresh load give the same particles.
  for (int i = 0; i < 60; ++i) {
    a->advance(1.0 / 60);
    b->advance(1.0 / 60);
  }
  ASSERT_EQ(a->particles().size(), b->particles().size());
  EXPECT_EQ(a->particles().size(), 250u);  // 200 a second for 1.5 s would be 300
  EXPECT_EQ(a->particles().back().position, b->particles().back().position);
  for (const auto& p : a->particles()) {
    EXPECT_LE(p.position.y, 0);  // falling from the emitter plane
    // The comparison is strict: a particle that has reached its lifespan must already be gone from
    // the list.
    EXPECT_LT(p.age, p.lifespan);
  }

  auto scene = loadScene("Art.scnassets/theme_1.scn");
  auto particleRoot = scene->rootNode()->childNodeNamed("ParticleRoot");
  const auto& system = *particleRoot->particleSystems()[0];
  // The node is first hidden in a running scene, then visible in a paused one, so each condition
  // alone has to keep the system empty. Once both are lifted, the same half second does produce
  // particles, which shows that the time step was long enough.
  scene->advanceParticles(0.5);
  EXPECT_TRUE(system.particles().empty());  // hidden
  particleRoot->setHidden(false);
  scene->setPaused(true);
  scene->advanceParticles(0.5);
  EXPECT_TRUE(system.particles().empty());
  scene->setPaused(false);
  scene->advanceParticles(0.5);
  EXPECT_FALSE(system.particles().empty());
}

}  // namespace
}  // namespace wk::scene
