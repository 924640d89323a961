/*
 * Builds small scene graphs in memory and checks the rules of the tree, from lookup and
 * reparenting to cloning and look-at constraints. One helper makes a node under a given parent,
 * and another reads the direction a node faces from its world transform. That transform takes in
 * parents, constraints and running animations, so the look-at checks see the combined result and
 * not just the values that were set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene/scene.h"

namespace wk::scene {
namespace {

// Returns the new node so that calls can be nested: add(add(a, "a1"), "x") builds two levels.
// Siblings keep the order of the calls, which the lookup tests rely on.
std::shared_ptr<Node> add(const std::shared_ptr<Node>& parent, const std::string& name) {
  auto n = Node::make(name);
  parent->addChildNode(n);
  return n;
}

TEST(SceneGraph, RecursiveLookupIsDepthFirstInChildOrder) {
  Scene scene;
  auto root = scene.rootNode();
  root->setName("x");  // the node searched from is never its own match
  auto a = add(root, "a");
  auto deepX = add(add(a, "a1"), "x");  // depth 3, under the first child
  auto b = add(root, "b");
  auto shallowX = add(root, "x");  // depth 1, but after "a"'s subtree
  auto bX = add(b, "x");

  EXPECT_EQ(root->childNodeNamed("x"), deepX);
  // Without recursion only direct children are compared, so the "x" at depth 3 is passed over.
  EXPECT_EQ(root->childNodeNamed("x", false), shallowX);
  EXPECT_EQ(b->childNodeNamed("x"), bX);
  EXPECT_EQ(root->childNodeNamed("X"), nullptr);
  EXPECT_EQ(root->childNodeNamed("a1", false), nullptr);
}

TEST(SceneGraph, AddingReparentsAndRefusesCycles) {
  auto p1 = Node::make("p1");
  auto p2 = Node::make("p2");
  auto c = Node::make("c");
  p1->addChildNode(c);
  // Adding a node to a second parent takes it out of the first, so it has one parent at a time.
  p2->addChildNode(c);
  EXPECT_TRUE(p1->childNodes().empty());
  ASSERT_EQ(p2->childNodes().size(), 1u);
  EXPECT_EQ(c->parent(), p2.get());

  c->addChildNode(p2);  // p2 is c's ancestor
  // The refused call leaves p2 without a parent. Had it been accepted, p2 and c would contain each
  // other and a walk down the tree would not end.
  EXPECT_EQ(p2->parent(), nullptr);
  c->addChildNode(c);
  EXPECT_TRUE(c->childNodes().empty());

  c->removeFromParentNode();
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_TRUE(p2->childNodes().empty());
}

TEST(SceneGraph, OpacityMultipliesAndHiddenCoversTheSubtree) {
  Scene scene;
  auto a = add(scene.rootNode(), "a");
  auto b = add(a, "b");
  auto c = add(b, "c");
  scene.rootNode()->setOpacity(0.5);
  a->setOpacity(0.5);
  c->setOpacity(0.8);
  // The factors are 0.5 from the root, 0.5 from a, 1 from the untouched b and 0.8 from c, which
  // make 0.2.
  EXPECT_DOUBLE_EQ(c->effectiveOpacity(), 0.2);
  EXPECT_DOUBLE_EQ(c->opacity(), 0.8);

  b->setHidden(true);
  // Hiding b reaches down to c but not up to a, and c's own flag stays as it was.
  EXPECT_TRUE(c->isHiddenInTree());
  EXPECT_FALSE(c->isHidden());
  EXPECT_FALSE(a->isHiddenInTree());
}

TEST(SceneGraph, MaterialsAreFoundByExactName) {
  Geometry g(Geometry::Kind::Box);
  g.addMaterial("stone_cl").setDiffuse({1, 0, 0, 1});
  // Two materials may share a name; the lookup gives the one added first, so the first color is
  // expected below.
  g.addMaterial("stone_cl").setDiffuse({0, 1, 0, 1});
  ASSERT_NE(g.materialNamed("stone_cl"), nullptr);
  EXPECT_EQ(g.materialNamed("stone_cl")->diffuse(), (Color{1, 0, 0, 1}));
  // Neither the spaces nor the case of the name are evened out before comparing.
  EXPECT_EQ(g.materialNamed(" stone_cl "), nullptr);
  EXPECT_EQ(g.materialNamed("Stone_cl"), nullptr);
}

TEST(SceneGraph, CloneIsIndependent) {
  Scene scene;
  auto ground = add(scene.rootNode(), "ground");
  auto geometry = std::make_shared<Geometry>(Geometry::Kind::Plane);
  geometry->addMaterial("groundCl").setDiffuse({0.2, 0.3, 0.4, 1});
  ground->setGeometry(geometry);
  auto lamp = add(scene.rootNode(), "lamp");
  lamp->setLight(std::make_shared<Light>(Light::Type::Spot));
  lamp->constraints().push_back({ground});

  auto copy = scene.clone();
  auto copyGround = copy->rootNode()->childNodeNamed("ground");
  auto copyLamp = copy->rootNode()->childNodeNamed("lamp");
  ASSERT_TRUE(copyGround && copyLamp);
  EXPECT_NE(copyGround, ground);
  // The copied constraint has to point at the copied ground; otherwise the new lamp would follow a
  // node of the old scene.
  EXPECT_EQ(copyLamp->constraints().at(0).target.lock(), copyGround);

  copyGround->setPosition({5, 0, 0});
  // Geometry and light sit behind shared pointers. If the clone copied only the pointers, these
  // writes would show up in the original.
  copyGround->geometry()->materialNamed("groundCl")->setDiffuse({1, 1, 1, 1});
  copyLamp->light()->setIntensity(1);
  add(copyGround, "extra");
  EXPECT_EQ(ground->position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(geometry->materialNamed("groundCl")->diffuse(), (Color{0.2, 0.3, 0.4, 1}));
  // Nothing set this light's intensity, so 1000 is the value it starts with.
  EXPECT_EQ(lamp->light()->intensity(), 1000);
  EXPECT_TRUE(ground->childNodes().empty());
}

// The node's -Z axis, in world space.
Vector3 forward(const Node& n) {
  // The first index picks the axis: m.m[2] holds the node's Z axis, which is negated below.
  Matrix4 m = n.worldTransform();
  return {-m.m[2][0], -m.m[2][1], -m.m[2][2]};
}

TEST(SceneGraph, LookAtFollowsTheTargetsPresentedPosition) {
  Scene scene;
  auto target = add(scene.rootNode(), "ground");
  target->setPosition({0, 0, -10});
  auto holder = add(scene.rootNode(), "holder");
  holder->setPosition({0, 0, 0});
  holder->setRotation({0, 1, 0, std::numbers::pi / 2});  // the constraint must undo this
  auto lamp = add(holder, "lamp");
  lamp->constraints().push_back({target});

  // The quarter turn inherited from the holder would by itself point the lamp along -X. Looking
  // from the origin at z = -10 gives (0, 0, -1) instead.
  Vector3 f = forward(*lamp);
  EXPECT_NEAR(f.x, 0, 1e-9);
  EXPECT_NEAR(f.z, -1, 1e-9);

  // Only an animation moves the target: the model position stays at z = -10.
  target->addAnimation(
      Animation::basic("position", vectorValue({10, 0, 0}), vectorValue({10, 0, 0}), 5), "move");
  // The animation starts and ends at the same value, so the target is shown at x = 10 throughout
  // its 5 seconds and the exact moment of reading does not matter.
  f = forward(*lamp);
  EXPECT_NEAR(f.x, 1, 1e-9);
  EXPECT_NEAR(f.z, 0, 1e-9);

  // Without a target the node keeps its own rotation.
  auto free = add(scene.rootNode(), "free");
  // Half a turn about Y takes -Z to +Z, so z = 1 below means that the node's own rotation is in
  // force.
  free->setRotation({0, 1, 0, std::numbers::pi});
  free->constraints().push_back({});
  f = forward(*free);
  EXPECT_NEAR(f.z, 1, 1e-9);
  // A target that has gone counts as none.
  {
    auto gone = Node::make("gone");
    // The local pointer is the only owner, so the weak target expires at the end of this block.
    free->constraints().back().target = gone;
  }
  EXPECT_NEAR(forward(*free).z, 1, 1e-9);
}

TEST(SceneGraph, PointOfViewIsTheFirstCamera) {
  Scene scene;
  EXPECT_EQ(scene.pointOfView(), nullptr);
  auto a = add(scene.rootNode(), "a");
  auto cam = add(a, "cam");
  cam->setCamera(Camera{});
  add(scene.rootNode(), "cam2")->setCamera(Camera{});
  // The search is depth first: "cam" lies deeper than "cam2", but its parent was added earlier.
  EXPECT_EQ(scene.pointOfView(), cam);
}

}  // namespace
}  // namespace wk::scene
