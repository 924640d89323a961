/*
 * Keeps the node tree, its clocks and the presented transforms. Children are shared, while the
 * link to the parent is a plain pointer that has to be cleared when the two part. A node's time
 * derives from its parent, or from the scene at the root, and moving or pausing adjusts the clock
 * so that own time does not jump. Presented getters apply animations at that time;
 * constrainedOrientation adds look-at, and the transforms build on both. clone copies a subtree
 * and redirects its inner look-at targets.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/scene/scene.h"

namespace wk::scene {

// Nodes must be held by a shared_ptr, because removeFromParentNode calls shared_from_this.
std::shared_ptr<Node> Node::make(std::string name) {
  return std::shared_ptr<Node>(new Node(std::move(name)));
}

Node::~Node() {
  // Children held elsewhere outlive this node and would keep a dangling parent pointer.
  for (auto& c : children_) c->parent_ = nullptr;
}

double Node::parentTime() const {
  if (parent_) return parent_->localTime();
  if (scene_) return scene_->localTime();
  return kStandingTime;
}

double Node::localTime() const {
  return clock_.time(parentTime());
}

void Node::setPaused(bool p) {
  // Paused at parent time 5 and resumed at 8, a node with offset 0 gets offset 8 - 5 = 3 and
  // carries on from 5.
  clock_.setPaused(p, parentTime());
}

void Node::addChildNode(const std::shared_ptr<Node>& child) {
  if (!child) return;
  // Refuses the node itself or one of its ancestors, which would close a loop in the tree and make
  // the parent walks endless.
  for (const Node* n = this; n; n = n->parent_)
    if (n == child.get()) return;
  // Own time is read before the move, since the parent time changes with it. A running child at 4
  // put under a parent at 10 gets offset 6 and still reads 4.
  double before = child->localTime();
  child->removeFromParentNode();
  child->parent_ = this;
  children_.push_back(child);
  child->clock_.continueFrom(before, child->parentTime());
}

void Node::removeFromParentNode() {
  if (!parent_) return;
  // Holds the node through the erase, which may drop the last other reference while its members
  // are still needed.
  auto keep = shared_from_this();
  double before = localTime();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
  parent_ = nullptr;
  clock_.continueFrom(before, parentTime());
}

void Node::removeAllChildNodes() {
  while (!children_.empty()) children_.back()->removeFromParentNode();
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

std::shared_ptr<Node> Node::childNodeNamed(std::string_view name, bool recursively) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c;
    if (recursively)
      if (auto found = c->childNodeNamed(name, true)) return found;
  }
  return nullptr;
}

void Node::setGeometry(std::shared_ptr<Geometry> g) {
  // The old owner is cleared first, so setting the same geometry again still ends with this node
  // as owner.
  if (geometry_) geometry_->setOwner(nullptr);
  geometry_ = std::move(g);
  if (geometry_) geometry_->setOwner(this);
}

void Node::setLight(std::shared_ptr<Light> l) {
  if (light_) light_->owner_ = nullptr;
  light_ = std::move(l);
  if (light_) light_->owner_ = this;
}

void Node::addParticleSystem(std::shared_ptr<ParticleSystem> system) {
  if (system) particleSystems_.push_back(std::move(system));
}

void Node::addAnimation(Animation animation, std::string key) {
  double now = localTime();
  animations_.purge(now);
  animations_.add(std::move(key), std::move(animation), now);
}

const Animation* Node::animationForKey(std::string_view key) const {
  const auto* e = animations_.find(key, localTime());
  return e ? &e->animation : nullptr;
}

Vector3 Node::presentedPosition() const {
  if (animations_.empty()) return position_;
  return toVector3(animations_.evaluate("position", localTime(), vectorValue(position_)));
}

Vector3 Node::presentedScale() const {
  if (animations_.empty()) return scale_;
  return toVector3(animations_.evaluate("scale", localTime(), vectorValue(scale_)));
}

double Node::presentedOpacity() const {
  if (animations_.empty()) return opacity_;
  return animations_.evaluate("opacity", localTime(), scalarValue(opacity_)).x;
}

namespace {
// The last running rotation or orientation animation wins, as with every key path.
struct RotationState {
  bool isQuaternion = false;
  Vector4 value;
};
RotationState presentedRotationState(const AnimationSet& set, double now, const Vector4& model) {
  RotationState r{false, model};
  for (const auto& e : set.entries()) {
    const auto& kp = e.animation.keyPath;
    if (kp != "rotation" && kp != "orientation") continue;
    // Begin times are in the node's local time; an entry that gives no value now leaves the
    // earlier result.
    if (auto v = e.animation.valueAt(now - e.beginTime)) r = {kp == "orientation", *v};
  }
  return r;
}
}  // namespace

Vector4 Node::presentedRotation() const {
  auto r = presentedRotationState(animations_, localTime(), rotation_);
  if (!r.isQuaternion) return r.value;
  return Quaternion{r.value.x, r.value.y, r.value.z, r.value.w}.toAxisAngle();
}

Quaternion Node::presentedOrientation() const {
  auto r = presentedRotationState(animations_, localTime(), rotation_);
  if (r.isQuaternion) return {r.value.x, r.value.y, r.value.z, r.value.w};
  return Quaternion::fromAxisAngle(r.value);
}

double Node::effectiveOpacity() const {
  double o = 1;
  for (const Node* n = this; n; n = n->parent_) o *= n->presentedOpacity();
  return o;
}

bool Node::isHiddenInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->hidden_) return true;
  return false;
}

bool Node::isPausedInTree() const {
  const Node* n = this;
  for (; n; n = n->parent_)
    if (n->clock_.paused) return true;
  const Scene* s = scene();
  return s && s->isPaused();
}

namespace {

// Look-at targets may look back at their watcher; deeper chains than this ignore constraints.
thread_local int constraintDepth = 0;

Vector3 sub(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vector3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
Vector3 normalized(const Vector3& v) {
  double l = length(v);
  return l > 0 ? Vector3{v.x / l, v.y / l, v.z / l} : v;
}

// Divides by a term taken from the trace or the largest diagonal entry, which keeps s well away
// from zero. A half turn about y has trace -1, takes the y branch with s = 4 and gives (0, 1, 0,
// 0).
Quaternion fromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
  // Columns x, y, z of a rotation matrix.
  double trace = x.x + y.y + z.z;
  Quaternion q;
  if (trace > 0) {
    double s = std::sqrt(trace + 1) * 2;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
  } else if (x.x > y.y && x.x > z.z) {
    double s = std::sqrt(1 + x.x - y.y - z.z) * 2;
    q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    double s = std::sqrt(1 + y.y - x.x - z.z) * 2;
    q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    double s = std::sqrt(1 + z.z - x.x - y.y) * 2;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
  }
  return q;
}

Quaternion worldOrientationOf(const Node* n) {
  Quaternion q;
  for (; n; n = n->parent()) q = n->constrainedOrientation() * q;
  return q;
}

}  // namespace

Quaternion Node::constrainedOrientation() const {
  Quaternion own = presentedOrientation();
  std::shared_ptr<Node> target;
  // There is no break, so the last constraint with a live target wins.
  for (const auto& c : constraints_)
    if (auto t = c.target.lock()) target = t;
  // Two nodes looking at each other would recurse without end; depths 0 to 16 go in, and the next
  // level returns its own orientation.
  if (!target || constraintDepth > 16) return own;
  ++constraintDepth;
  Vector3 targetPos = target->worldPosition();
  // Built from the parent's transform, because this node's worldTransform would call back into
  // this method.
  Vector3 pos =
      parent_ ? parent_->worldTransform().transformPoint(presentedPosition()) : presentedPosition();
  Quaternion parentWorld = worldOrientationOf(parent_);
  --constraintDepth;
  Vector3 forward = sub(targetPos, pos);
  if (length(forward) == 0) return own;
  // A node looks down its -Z, so z points away from the target: for one at (0, 0, -5) seen from
  // the origin, z is (0, 0, 1), x (1, 0, 0) and y (0, 1, 0), which is no rotation.
  Vector3 z = normalized({-forward.x, -forward.y, -forward.z});
  Vector3 up{0, 1, 0};
  Vector3 x = cross(up, z);
  // Looking straight up or down, up and z are parallel and their cross product vanishes, so
  // another axis stands in.
  if (length(x) < 1e-9) x = cross({0, 0, 1}, z);
  x = normalized(x);
  Vector3 y = cross(z, x);
  Quaternion world = fromBasis(x, y, z);
  // For a unit quaternion the conjugate is the inverse; taking out the parent's rotation makes the
  // result local.
  Quaternion inverseParent{-parentWorld.x, -parentWorld.y, -parentWorld.z, parentWorld.w};
  return inverseParent * world;
}

Matrix4 Node::localTransform() const {
  return Matrix4::compose(presentedPosition(), constrainedOrientation(), presentedScale());
}

Matrix4 Node::worldTransform() const {
  Matrix4 m = localTransform();
  for (const Node* n = parent_; n; n = n->parent_) m = n->localTransform() * m;
  return m;
}

std::shared_ptr<Node> Node::clone() const {
  std::map<const Node*, std::shared_ptr<Node>> copies;
  // The copy is in no scene: its time stands.
  const double now = kStandingTime;
  std::function<std::shared_ptr<Node>(const Node&)> copy = [&](const Node& src) {
    auto n = Node::make(src.name_);
    copies[&src] = n;
    n->position_ = src.position_;
    n->scale_ = src.scale_;
    n->rotation_ = src.rotation_;
    n->opacity_ = src.opacity_;
    n->hidden_ = src.hidden_;
    n->clock_.paused = src.clock_.paused;
    n->clock_.frozen = now;
    // Geometry and light are copied, not shared, since each has a single owner_ for its clock.
    if (src.geometry_) n->setGeometry(std::make_shared<Geometry>(*src.geometry_));
    if (src.light_) n->setLight(std::make_shared<Light>(*src.light_));
    n->camera_ = src.camera_;
    n->constraints_ = src.constraints_;
    for (const auto& p : src.particleSystems_) {
      auto system = std::make_shared<ParticleSystem>(*p);
      system->reset();
      n->particleSystems_.push_back(std::move(system));
    }
    n->animations_ = src.animations_;
    // The copied begin times refer to the source's clock, so the animations start over at the
    // copy's time.
    n->animations_.restartAll(now);
    for (const auto& c : src.children_) n->addChildNode(copy(*c));
    return n;
  };
  // The whole subtree must exist first, because a target may be copied after the node that looks
  // at it.
  auto root = copy(*this);
  // Targets inside the copied subtree follow the copy; others stay as they were.
  for (auto& [src, dst] : copies)
    for (auto& c : dst->constraints_)
      if (auto t = c.target.lock())
        if (auto it = copies.find(t.get()); it != copies.end()) c.target = it->second;
  return root;
}

}  // namespace wk::scene
