// The renderer's model side, without GL: meshes, what a frame takes from the scene, playback.
#include "platform/core/scheduler.h"
#include "platform/render/frame.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/playback.h"

#include <gmock/gmock.h>

namespace wk::render {
namespace {

using scene::Geometry;
using scene::Light;
using scene::Node;

// Width 2, height 2 and length 3 are set for every kind, but no radius is, so shapes with radii
// show the geometry's default ones. The pyramid alone is not centred: its base lies at y = 0 and
// its tip at y = 2.
TEST(MeshBuilder, ShapesHaveTheirBoundsSlotsAndOutwardNormals) {
  struct Case {
    const char* description;
    Geometry::Kind kind;
    QVector3D lo, hi;
    // Compared with the number of index ranges, since the mesh carries one range per material
    // slot.
    int slotCount;
  };
  const Case cases[] = {
      {"box, one slot per face", Geometry::Kind::Box, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}, 6},
      {"sphere", Geometry::Kind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
      {"cylinder: side, top, bottom",
       Geometry::Kind::Cylinder,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       3},
      {"cone without a top", Geometry::Kind::Cone, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2},
      {"capsule: height includes the caps",
       Geometry::Kind::Capsule,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       1},
      {"torus", Geometry::Kind::Torus, {-0.75f, -0.25f, -0.75f}, {0.75f, 0.25f, 0.75f}, 1},
      {"plane in x and y", Geometry::Kind::Plane, {-1, -1, 0}, {1, 1, 0}, 1},
      {"pyramid on its base", Geometry::Kind::Pyramid, {-1, 0, -1.5f}, {1, 2, 1.5f}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Geometry g(c.kind);
    g.dimensions().width = 2;
    g.dimensions().height = 2;
    g.dimensions().length = 3;
    // With height 1 the box has three different sides, 2, 1 and 3, so two swapped axes would show
    // in the bounds.
    if (c.kind == Geometry::Kind::Box) g.dimensions().height = 1;
    const MeshData mesh = buildMesh(g);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(mesh.boundsMin[k], c.lo[k], 1e-4) << k;
      EXPECT_NEAR(mesh.boundsMax[k], c.hi[k], 1e-4) << k;
    }
    EXPECT_EQ(int(mesh.ranges.size()), c.slotCount);
    // Counter-clockwise triangles agree with their normals (the shader lights the front face),
    // and convex shapes face outwards.
    const bool convex = c.kind != Geometry::Kind::Plane && c.kind != Geometry::Kind::Torus;
    // The middle of the bounds must lie inside the shape for the outward test to mean anything. It
    // does even for the pyramid, where it is (0, 1, 0), halfway up the axis.
    const QVector3D centre = (mesh.boundsMin + mesh.boundsMax) / 2;
    int agree = 0, total = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      auto at = [&](std::size_t i) {
        // A vertex is six floats, the position and then the normal, so index 2 starts at float 12.
        const float* v = &mesh.vertices[mesh.indices[t + i] * 6];
        return std::pair{QVector3D(v[0], v[1], v[2]), QVector3D(v[3], v[4], v[5])};
      };
      const auto [a, n] = at(0);
      // The cross product points to the side from which the three corners run counter-clockwise:
      // (0,0,0), (1,0,0), (0,1,0) gives +Z.
      const QVector3D face = QVector3D::crossProduct(at(1).first - a, at(2).first - a);
      // A triangle without area has no direction to compare. It is skipped before total is raised,
      // so it counts neither for nor against the shape.
      if (face.lengthSquared() < 1e-12f) continue;
      ++total;
      // Only the first corner's normal is tested. The small negative limit lets rounding pass
      // where the normal is almost at right angles to the line from the centre.
      agree += QVector3D::dotProduct(face, n) > 0 &&
               (!convex || QVector3D::dotProduct(n, a - centre) >= -1e-3f);
    }
    EXPECT_EQ(agree, total);
  }
}

// The element holds two triangles for slot 2, but index 7 is beyond the three positions. The whole
// second triangle goes, not just the one index, which leaves a count of 3.
TEST(MeshBuilder, PlainMeshKeepsItsElementsAndSkipsBrokenIndices) {
  Geometry g(Geometry::Kind::Mesh);
  g.mesh().positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  g.mesh().elements = {{{0, 1, 2, 0, 1, 7}, 2}};
  const MeshData mesh = buildMesh(g);
  ASSERT_EQ(mesh.ranges.size(), 1u);
  EXPECT_EQ(mesh.ranges[0].count, 3u);
  EXPECT_EQ(mesh.ranges[0].slot, 2);
  // Float 5 is the z of the first vertex's normal. The mesh was given no normals, so this one was
  // worked out from the triangle.
  EXPECT_FLOAT_EQ(mesh.vertices[5], 1) << "flat normal +Z";
}

// Builds a small scene on a manual clock and turns it into a frame on request. A frame is a
// snapshot: after changing the scene a test must call frame() again to see the effect.
class FrameTest : public ::testing::Test {
 protected:
  // Handed to buildFrame as its source of bounds. It builds the whole mesh anew on each call,
  // which is fine for a few boxes.
  static std::pair<QVector3D, QVector3D> bounds(const std::shared_ptr<const Geometry>& g) {
    const auto mesh = buildMesh(*g);
    return {mesh.boundsMin, mesh.boundsMax};
  }
  std::shared_ptr<Node> addBox(const std::shared_ptr<Node>& parent, const char* name,
                               scene::Vector3 position) {
    auto n = Node::make(name);
    n->setGeometry(std::make_shared<Geometry>(Geometry::Kind::Box));
    n->setPosition(position);
    parent->addChildNode(n);
    return n;
  }
  std::shared_ptr<Node> addLight(const char* name, Light::Type type) {
    auto n = Node::make(name);
    n->setLight(std::make_shared<Light>(type));
    scene_.rootNode()->addChildNode(n);
    return n;
  }
  Frame frame() { return buildFrame(scene_, 1.5f, bounds); }

  // Declared before the scene that runs on it, so it is destroyed after that scene.
  ManualScheduler clock_;
  scene::Scene scene_;
  void SetUp() override { scene_.setClock(clock_); }
};

TEST_F(FrameTest, HeadlightOnlyWhenTheSceneHasNoLightButAmbientOnes) {
  addBox(scene_.rootNode(), "box", {0, 0, 0});
  auto ambient = addLight("ambient", Light::Type::Ambient);
  ambient->light()->setIntensity(500);
  Frame f = frame();
  EXPECT_FALSE(f.hasOwnLights);
  // The one entry is the headlight. The ambient light is not listed among the lights but summed up
  // in f.ambient, here 500 / 1000 = 0.5.
  ASSERT_EQ(f.lights.size(), 1u);
  EXPECT_EQ(f.lights[0].type, Light::Type::Directional);
  EXPECT_NEAR(f.ambient.x(), 0.5, 1e-6) << "intensity 1000 is the colour at full strength";

  auto spot = addLight("spot", Light::Type::Spot);
  // Hiding the only spot leaves the list empty instead of bringing the headlight back, so
  // switching a lamp off really darkens the scene.
  spot->setHidden(true);
  f = frame();
  EXPECT_TRUE(f.hasOwnLights) << "a hidden light still keeps the headlight off";
  EXPECT_TRUE(f.lights.empty());
  spot->setHidden(false);
  f = frame();
  ASSERT_EQ(f.lights.size(), 1u);
  // The test sets no angle, so this is the default cone of 45 degrees, of which the cosine takes
  // half, 22.5.
  EXPECT_NEAR(f.lights[0].cosOuter, std::cos(qDegreesToRadians(22.5)), 1e-5)
      << "the outer angle spans the whole cone";
}

// Of five boxes three are drawn. The order in which they are added is the reverse of the expected
// drawing order, so a frame that merely kept the scene's order would fail.
TEST_F(FrameTest, OpacityIsInheritedHiddenSubtreesAndInvisibleNodesAreLeftOut) {
  auto group = Node::make("group");
  scene_.rootNode()->addChildNode(group);
  // Opacity multiplies down the tree: near gets 0.5 from the group alone, far gets 0.5 * 0.5 =
  // 0.25. The two values then tell the draws apart below.
  group->setOpacity(0.5);
  addBox(group, "near", {0, 0, 2});
  auto farBox = addBox(group, "far", {0, 0, -2});
  farBox->setOpacity(0.5);
  addBox(scene_.rootNode(), "solid", {3, 0, 0});
  auto hidden = addBox(scene_.rootNode(), "hidden", {-3, 0, 0});
  hidden->setHidden(true);
  auto gone = addBox(scene_.rootNode(), "gone", {-3, 0, 0});
  // Unlike the hidden flag this is only a value, yet at 0 the node is dropped from the frame as
  // well.
  gone->setOpacity(0);

  const Frame f = frame();
  ASSERT_EQ(f.draws.size(), 3u);
  EXPECT_FALSE(f.draws[0].transparent) << "opaque first";
  EXPECT_FLOAT_EQ(f.draws[1].opacity, 0.25f) << "far, inherited and drawn before near";
  EXPECT_FLOAT_EQ(f.draws[2].opacity, 0.5f);
}

TEST_F(FrameTest, PresentedValuesAreDrawn) {
  auto box = addBox(scene_.rootNode(), "box", {0, 0, 0});
  box->addAnimation(scene::Animation::basic("position", {0, 0, 0, 0}, {4, 0, 0, 0}, 2), "move");
  // Half of the two seconds takes x from 0 to 2. The model position stays at 0, so a frame built
  // from model values would fail.
  clock_.advanceSeconds(1);
  const Frame f = frame();
  ASSERT_EQ(f.draws.size(), 1u);
  EXPECT_NEAR(f.draws[0].world.map(QVector3D()).x(), 2, 1e-4);
}

// Each case lets one particle be born and measures the quad it turns into. For the streak, 8 is
// size 2 times speed 4 times factor 1, while the width stays at the size.
TEST(FrameParticles, ExpandIntoCameraFacingSquaresOrStreaks) {
  // One particle of size 2, half transparent, moving at 4 units a second; the camera looks down -Z.
  struct Case {
    const char* what;
    scene::Vector3 direction;
    double stretchFactor;
    float width, height;  // of the quad, along X and Y
  } cases[] = {
      {"square sprite", {1, 0, 0}, 0, 2, 2},
      {"streak along the motion", {0, 1, 0}, 1, 2, 8},
      {"motion towards the camera keeps the square", {0, 0, 1}, 1, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto system = std::make_shared<scene::ParticleSystem>();
    // One birth a second and 1.5 seconds of advance give exactly one particle, and the long life
    // span keeps it alive.
    system->birthRate = 1;
    system->lifeSpan = 100;
    system->emittingDirection = c.direction;
    system->velocity = 4;
    system->size = 2;
    system->color = {1, 1, 1, 0.5};
    system->stretchFactor = c.stretchFactor;
    system->reset();
    system->advance(1.5);
    ASSERT_EQ(system->particles().size(), 1u);
    // The batch's own opacity multiplies the particle's alpha: 0.5 * 0.5 = 0.25, checked on each
    // vertex.
    FrameParticles batch{system, QMatrix4x4(), 0.5f};

    std::vector<SpriteVertex> quad{{}};  // replaced, not appended to
    expandParticles(batch, QMatrix4x4(), quad);
    // Two triangles of three vertices. Had the entry put in beforehand been kept, there would be
    // seven.
    ASSERT_EQ(quad.size(), 6u);
    // Only the extents are compared, so it does not matter how far the particle has travelled.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : quad) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      EXPECT_FLOAT_EQ(v.a, 0.25f);
    }
    EXPECT_NEAR(maxX - minX, c.width, 1e-4);
    EXPECT_NEAR(maxY - minY, c.height, 1e-4);
  }
}

TEST(ScenePlayback, ParticlesAdvanceOnlyWhilePlayingAndRunning) {
  scene::Scene s;
  auto system = std::make_shared<scene::ParticleSystem>();
  system->birthRate = 10;
  system->lifeSpan = 100;
  s.rootNode()->addParticleSystem(system);

  ScenePlayback playback;
  // The first tick only sets the time to count from; the second then adds 1 - 0 = 1 second.
  playback.tick(s, 0);
  playback.tick(s, 1);
  EXPECT_NEAR(system->simulatedTime(), 1, 1e-9);
  s.setPaused(true);
  playback.tick(s, 2);
  s.setPaused(false);
  playback.tick(s, 3);  // the paused span is dropped
  EXPECT_NEAR(system->simulatedTime(), 1, 1e-9);
  playback.setPlaying(false);
  playback.tick(s, 4);
  EXPECT_NEAR(system->simulatedTime(), 1, 1e-9);
  // Starting again works like the first tick: the one at 5 adds nothing, the one at 5.5 adds half
  // a second, which makes 1.5 in all.
  playback.setPlaying(true);
  playback.tick(s, 5);
  playback.tick(s, 5.5);
  EXPECT_NEAR(system->simulatedTime(), 1.5, 1e-9);
}

TEST(ScenePlayback, DrawsOnlyWhileSomethingMoves) {
  ManualScheduler clock;
  scene::Scene s;
  s.setClock(clock);
  auto n = Node::make("n");
  s.rootNode()->addChildNode(n);
  ScenePlayback playback;
  EXPECT_FALSE(playback.needsContinuousDrawing(s)) << "playing, but nothing moves";
  // Playback stays off for the rest of the test, so the true results below show that animations
  // count without it.
  playback.setPlaying(false);
  EXPECT_FALSE(playback.needsContinuousDrawing(s));

  n->addAnimation(scene::Animation::basic("opacity", {1}, {0}, 1), "fade");
  EXPECT_TRUE(playback.needsContinuousDrawing(s));
  s.setPaused(true);
  EXPECT_FALSE(playback.needsContinuousDrawing(s)) << "nothing at all while paused";
  s.setPaused(false);
  clock.advanceSeconds(1.5);
  EXPECT_FALSE(playback.needsContinuousDrawing(s)) << "the fade has ended";

  // A transaction's implicit animation counts as well.
  auto light = std::make_shared<Light>(Light::Type::Omni);
  // Attached before the transaction, so that the light's animation is found through a node of this
  // scene.
  n->setLight(light);
  scene::Transaction::begin();
  scene::Transaction::setAnimationDuration(2);
  light->setIntensity(10);
  scene::Transaction::commit();
  EXPECT_TRUE(playback.needsContinuousDrawing(s));
  // The clock has not moved since the commit, so the two-second animation is still running; hiding
  // its node is what stops the drawing.
  n->setHidden(true);
  EXPECT_FALSE(playback.needsContinuousDrawing(s));
}

TEST(ScenePlayback, RatesFollowWhatMovesAndWhetherAmbientMotionShows) {
  using Rate = ScenePlayback::DrawRate;
  ManualScheduler clock;
  scene::Scene s;
  s.setClock(clock);
  auto n = Node::make("n");
  s.rootNode()->addChildNode(n);
  ScenePlayback playback;

  auto falling = Node::make("falling");
  falling->addParticleSystem(std::make_shared<scene::ParticleSystem>());
  s.rootNode()->addChildNode(falling);
  EXPECT_EQ(playback.drawRate(s), Rate::Ambient) << "particles fall while the view plays";
  playback.setPlaying(false);
  EXPECT_EQ(playback.drawRate(s), Rate::None) << "not playing, they stand still";
  // Hidden before playback resumes, so that hiding alone explains the missing rate.
  falling->setHidden(true);
  playback.setPlaying(true);
  EXPECT_EQ(playback.drawRate(s), Rate::None) << "hidden particles";

  scene::Animation drift = scene::Animation::basic("opacity", {1}, {0}, 4);
  // Repeating for ever is what makes this motion ambient, and the second argument of drawRate
  // decides whether such motion may ask for frames.
  drift.repeatCount = scene::kRepeatForever;
  n->addAnimation(drift, "drift");
  EXPECT_EQ(playback.drawRate(s), Rate::Ambient);
  EXPECT_EQ(playback.drawRate(s, false), Rate::None) << "ambient motion held";
  // A second key on the same property: both animations run side by side, and the more demanding
  // one sets the rate.
  n->addAnimation(scene::Animation::basic("opacity", {1}, {0}, 1), "fade");
  EXPECT_EQ(playback.drawRate(s), Rate::Full) << "an ending animation runs smoothly";
  EXPECT_EQ(playback.drawRate(s, false), Rate::Full) << "and ends even while ambient is held";
  clock.advanceSeconds(1.5);
  EXPECT_EQ(playback.drawRate(s), Rate::Ambient) << "the fade has ended, the loop has not";

  // The weather's colours turning over ten seconds, alone on the scene (a start's first change).
  n->removeAnimation("drift");
  EXPECT_EQ(playback.drawRate(s), Rate::None);
  // This one ends, but at ten seconds it is slow enough to be treated like ambient motion, unlike
  // the one-second fade.
  n->addAnimation(scene::Animation::basic("opacity", {1}, {0}, 10), "colour");
  EXPECT_EQ(playback.drawRate(s), Rate::Ambient) << "a slow change is drawn at the ambient pace";
  EXPECT_EQ(playback.drawRate(s, false), Rate::None) << "and is held while another is active";
  EXPECT_DOUBLE_EQ(slowChangesLeft(s), 10) << "to be shown when it has ended";
  n->addAnimation(scene::Animation::basic("opacity", {1}, {0}, 1), "fade");
  EXPECT_EQ(playback.drawRate(s, false), Rate::Full) << "a quick change still ends smoothly";
  // The slow change has 10 - 4 = 6 seconds left. The fade was over after one second and never
  // counted towards this figure.
  clock.advanceSeconds(4);
  EXPECT_DOUBLE_EQ(slowChangesLeft(s), 6);
  EXPECT_EQ(playback.drawRate(s), Rate::Ambient) << "the quick change has ended, the slow not";
  // Together with the four seconds before, this reaches exactly ten: a change is over at its
  // duration, not just after it.
  clock.advanceSeconds(6);
  EXPECT_EQ(slowChangesLeft(s), 0);
  EXPECT_EQ(playback.drawRate(s), Rate::None) << "every change has ended";
  s.setPaused(true);
  EXPECT_EQ(playback.drawRate(s), Rate::None) << "a paused scene asks for no frames";
}

}  // namespace
}  // namespace wk::render
