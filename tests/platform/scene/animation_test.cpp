#include <gtest/gtest.h>

#include "platform/core/scheduler.h"
#include "platform/scene/scene.h"

namespace wk::scene {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  ManualScheduler clock;
  Scene scene;
  std::shared_ptr<Node> node = Node::make("n");
  void SetUp() override {
    scene.setClock(clock);
    scene.rootNode()->addChildNode(node);
  }
  Animation fade(double from, double to, double duration) {
    return Animation::basic("opacity", scalarValue(from), scalarValue(to), duration);
  }
};

TEST_F(AnimationTest, CurvesAtStartMiddleEndAndAfter) {
  struct Case {
    TimingFunction timing;
    double middle;  // eased progress at half time
  };
  // Reference points of the cubic Bezier curves at x = 0.5.
  const Case cases[] = {{TimingFunction::Linear, 0.5},
                        {TimingFunction::EaseIn, 0.3153},
                        {TimingFunction::EaseOut, 0.6847},
                        {TimingFunction::EaseInEaseOut, 0.5}};
  for (const auto& c : cases) {
    for (bool filled : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.timing) << " filled " << filled);
      node->setOpacity(0.25);
      auto a = fade(0, 1, 2);
      a.timing = c.timing;
      if (filled) {
        a.fillMode = FillMode::Forwards;
        a.removedOnCompletion = false;
      }
      node->addAnimation(a, "opacity");
      EXPECT_DOUBLE_EQ(node->presentedOpacity(), 0);
      clock.advanceSeconds(1);
      EXPECT_NEAR(node->presentedOpacity(), c.middle, 1e-3);
      clock.advanceSeconds(0.999);
      EXPECT_NEAR(node->presentedOpacity(), 1, 1e-2);
      clock.advanceSeconds(0.5);
      EXPECT_DOUBLE_EQ(node->presentedOpacity(), filled ? 1 : 0.25);
      EXPECT_DOUBLE_EQ(node->opacity(), 0.25);
      EXPECT_EQ(node->animationForKey("opacity") != nullptr, filled);
    }
  }
}

TEST_F(AnimationTest, FillForwardsNeedsToStayOnTheNode) {
  auto a = fade(0, 1, 1);
  a.fillMode = FillMode::Forwards;  // still removed on completion
  node->addAnimation(a, "f");
  clock.advanceSeconds(2);
  EXPECT_DOUBLE_EQ(node->presentedOpacity(), 1.0);  // the model value
  EXPECT_TRUE(node->animationKeys().empty());

  a.removedOnCompletion = false;
  a.fillMode = FillMode::Removed;  // stays, but without effect after the end
  node->setOpacity(0.5);
  node->addAnimation(a, "f");
  clock.advanceSeconds(2);
  EXPECT_DOUBLE_EQ(node->presentedOpacity(), 0.5);
  EXPECT_EQ(node->animationKeys(), std::vector<std::string>{"f"});
}

TEST_F(AnimationTest, AutoreverseAndRepeat) {
  auto a = Animation::basic("position", vectorValue({0, 0, 0}), vectorValue({4, 0, 0}), 2);
  a.autoreverses = true;
  a.repeatCount = kRepeatForever;
  a.removedOnCompletion = false;
  node->setPosition({9, 9, 9});
  node->addAnimation(a, "gocome");
  const std::pair<double, double> expected[] = {{0.5, 1}, {2, 4}, {3, 2}, {4, 0}, {5, 2}, {106, 4}};
  double t = 0;
  for (auto [at, x] : expected) {
    clock.advanceSeconds(at - t);
    t = at;
    EXPECT_NEAR(node->presentedPosition().x, x, 1e-9) << "at " << at;
  }
  EXPECT_EQ(node->position(), (Vector3{9, 9, 9}));

  // A finite repeat ends; filled forwards, an autoreversing animation rests on its start.
  auto b = fade(0, 1, 1);
  b.autoreverses = true;
  b.repeatCount = 2;
  b.fillMode = FillMode::Forwards;
  b.removedOnCompletion = false;
  node->addAnimation(b, "blink");
  clock.advanceSeconds(2.5);
  EXPECT_NEAR(node->presentedOpacity(), 0.5, 1e-9);
  clock.advanceSeconds(2);
  EXPECT_DOUBLE_EQ(node->presentedOpacity(), 0);
}

TEST_F(AnimationTest, AddingUnderAKeyReplaces) {
  node->addAnimation(fade(0, 1, 10), "opacity");
  node->addAnimation(Animation::basic("position", {}, vectorValue({1, 0, 0}), 100), "move");
  clock.advanceSeconds(5);
  node->addAnimation(fade(1, 0.5, 10), "opacity");
  EXPECT_EQ(node->animationKeys(), (std::vector<std::string>{"move", "opacity"}));
  EXPECT_DOUBLE_EQ(node->presentedOpacity(), 1);  // the new one starts now
  node->removeAnimation("opacity");
  EXPECT_DOUBLE_EQ(node->presentedOpacity(), 1);  // model
  EXPECT_EQ(node->animationKeys(), std::vector<std::string>{"move"});
}

TEST_F(AnimationTest, PauseKeepsThePhase) {
  auto child = Node::make("child");
  node->addChildNode(child);
  child->addAnimation(fade(0, 1, 10), "opacity");
  clock.advanceSeconds(2);

  node->setPaused(true);  // a paused ancestor stops the child
  EXPECT_TRUE(child->isPausedInTree());
  clock.advanceSeconds(100);
  EXPECT_NEAR(child->presentedOpacity(), 0.2, 1e-9);
  node->setPaused(false);
  clock.advanceSeconds(1);
  EXPECT_NEAR(child->presentedOpacity(), 0.3, 1e-9);

  scene.setPaused(true);
  clock.advanceSeconds(50);
  EXPECT_NEAR(child->presentedOpacity(), 0.3, 1e-9);
  // Pausing a node while the scene is paused, then resuming both in either order.
  child->setPaused(true);
  scene.setPaused(false);
  clock.advanceSeconds(7);
  child->setPaused(false);
  clock.advanceSeconds(1);
  EXPECT_NEAR(child->presentedOpacity(), 0.4, 1e-9);

  // Moving the node to another parent keeps its clock running on.
  auto other = Node::make("other");
  scene.rootNode()->addChildNode(other);
  other->addChildNode(child);
  EXPECT_NEAR(child->presentedOpacity(), 0.4, 1e-9);
}

TEST_F(AnimationTest, TransactionsStartFromThePresentedValue) {
  auto light = std::make_shared<Light>(Light::Type::Omni);
  node->setLight(light);
  light->setIntensity(1000);  // outside a transaction: at once
  EXPECT_TRUE(light->animations().empty());

  Transaction::begin();
  Transaction::setAnimationDuration(10);
  light->setIntensity(light->intensity() * 0.5);
  Transaction::commit();
  EXPECT_DOUBLE_EQ(light->intensity(), 500);
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 1000);
  clock.advanceSeconds(5);
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 750);

  // A second change mid-way starts where the light is shown, not at its model value.
  Transaction::begin();
  Transaction::setAnimationDuration(10);
  light->setIntensity(0);
  light->setColor({0.5, 0.5, 0.5, 1});
  Transaction::commit();
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 750);
  clock.advanceSeconds(5);
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 375);
  EXPECT_EQ(light->presentedColor(), (Color{0.75, 0.75, 0.75, 1}));
  clock.advanceSeconds(20);
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 0);

  // Removing the light's animations shows the model at once.
  Transaction::begin();
  Transaction::setAnimationDuration(7);
  light->setIntensity(100);
  Transaction::commit();
  light->removeAllAnimations();
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 100);
}

TEST_F(AnimationTest, MaterialTransactionsHonourPause) {
  auto g = std::make_shared<Geometry>(Geometry::Kind::Sphere);
  g->addMaterial("cloudCl").setDiffuse({0, 0, 0, 1});
  node->setGeometry(g);
  Material& m = *g->materialNamed("cloudCl");
  Transaction::begin();
  Transaction::setAnimationDuration(10);
  m.setDiffuse({1, 1, 1, 1});
  m.setEmission(Color::white(0.2));
  Transaction::commit();
  clock.advanceSeconds(5);
  scene.setPaused(true);
  clock.advanceSeconds(30);
  EXPECT_EQ(m.presentedDiffuse(), (Color{0.5, 0.5, 0.5, 1}));
  EXPECT_EQ(m.presentedEmission(), (Color{0.1, 0.1, 0.1, 1}));
  EXPECT_EQ(m.diffuse(), (Color{1, 1, 1, 1}));
}

TEST_F(AnimationTest, NestedTransactionsUseTheInnermostDuration) {
  auto light = std::make_shared<Light>();
  node->setLight(light);
  Transaction::begin();
  Transaction::setAnimationDuration(10);
  Transaction::begin();
  Transaction::setAnimationDuration(0);
  light->setIntensity(0);
  Transaction::commit();
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 0);
  light->setIntensity(100);
  Transaction::commit();
  clock.advanceSeconds(5);
  EXPECT_DOUBLE_EQ(light->presentedIntensity(), 50);
}

TEST_F(AnimationTest, RotationAnimationsOverrideTheModel) {
  node->setRotation({1, 0, 0, 0.5});
  auto turn = Animation::basic("rotation", {0, 0, 1, 6.283185307179586}, {0, 0, 1, 0}, 10);
  turn.repeatCount = kRepeatForever;
  node->addAnimation(turn, "rotation");
  clock.advanceSeconds(15);
  Vector4 r = node->presentedRotation();
  EXPECT_NEAR(r.w, 3.141592653589793, 1e-9);
  EXPECT_EQ(r.z, 1);
  EXPECT_EQ(node->rotation(), (Vector4{1, 0, 0, 0.5}));
}

// Each scene keeps the time of the clock its view gives it; parsed or loaded ones stand still.
TEST_F(AnimationTest, ScenesRunOnTheClockTheyAreGiven) {
  ManualScheduler otherClock;
  otherClock.advanceSeconds(1000);  // clocks need not agree
  Scene other;
  auto otherNode = Node::make("m");
  other.rootNode()->addChildNode(otherNode);
  otherNode->addAnimation(fade(0, 1, 10), "opacity");
  node->addAnimation(fade(0, 1, 10), "opacity");

  // Without a clock the scene, and a node in none, stand still.
  clock.advanceSeconds(2);
  otherClock.advanceSeconds(3);
  EXPECT_NEAR(node->presentedOpacity(), 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(otherNode->presentedOpacity(), 0);
  auto loose = Node::make("loose");
  loose->addAnimation(fade(0, 1, 10), "opacity");
  clock.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(loose->presentedOpacity(), 0);

  // Given a clock, it runs on from where it stood, on that clock alone.
  other.setClock(otherClock);
  otherClock.advanceSeconds(4);
  EXPECT_NEAR(otherNode->presentedOpacity(), 0.4, 1e-9);
  EXPECT_NEAR(node->presentedOpacity(), 0.3, 1e-9);
  clock.advanceSeconds(1);
  EXPECT_NEAR(otherNode->presentedOpacity(), 0.4, 1e-9);
  EXPECT_DOUBLE_EQ(other.clockTime(), 1007);

  // A paused scene stays paused and keeps its phase across a change of clock.
  other.setPaused(true);
  other.setClock(clock);
  clock.advanceSeconds(5);
  EXPECT_NEAR(otherNode->presentedOpacity(), 0.4, 1e-9);
  other.setPaused(false);
  clock.advanceSeconds(1);
  EXPECT_NEAR(otherNode->presentedOpacity(), 0.5, 1e-9);

  // Taking the clock away stands the scene where it was.
  other.setClock(nullptr);
  clock.advanceSeconds(1);
  EXPECT_NEAR(otherNode->presentedOpacity(), 0.5, 1e-9);
}

}  // namespace
}  // namespace wk::scene
