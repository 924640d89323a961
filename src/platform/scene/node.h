// Node: one element of the scene graph. Nodes are shared (std::shared_ptr) and know their
// parent weakly; a node has at most one parent and adding it elsewhere moves it.
//
// Model values (position, scale, rotation, opacity) are what code sets; presented values are
// those overridden by running animations. Opacity is inherited multiplicatively and hidden
// hides the whole subtree (geometry, lights, particles); paused stops the subtree's clock so
// its animations keep their phase.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/animation.h"
#include "platform/scene/geometry.h"
#include "platform/scene/light.h"
#include "platform/scene/math.h"
#include "platform/scene/names.h"
#include "platform/scene/particle_system.h"

namespace wk::scene {

class Scene;

struct Camera {
  double fieldOfView = 60;  // vertical, degrees
  double zNear = 0.1;
  double zFar = 100;
  friend bool operator==(const Camera&, const Camera&) = default;
};

// Turns the node so that its -Z axis points at the target's presented world position, with
// +Y kept up as far as possible. Without a target (or when the target has gone) the node keeps
// its own rotation.
struct LookAtConstraint {
  std::weak_ptr<Node> target;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  static std::shared_ptr<Node> make(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // ---- Model values.
  const Vector3& position() const { return position_; }
  void setPosition(const Vector3& p) { position_ = p; }
  const Vector3& scale() const { return scale_; }
  void setScale(const Vector3& s) { scale_ = s; }
  const Vector4& rotation() const { return rotation_; }  // axis (x, y, z), angle w (radians)
  void setRotation(const Vector4& r) { rotation_ = r; }
  double opacity() const { return opacity_; }
  void setOpacity(double o) { opacity_ = o; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }
  bool isPaused() const { return clock_.paused; }
  void setPaused(bool p);

  // ---- Tree. Children keep the order they were added in.
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& childNodes() const { return children_; }
  // Appends child, first taking it from its former parent; adding an ancestor of this node
  // (or the node itself) is refused.
  void addChildNode(const std::shared_ptr<Node>& child);
  void removeFromParentNode();
  void removeAllChildNodes();
  // The scene whose tree holds this node; none when detached.
  Scene* scene() const;

  // Lookup by exact name. Recursive: depth-first in child order (a child, then its whole
  // subtree, then the next child), first match; this node itself is not a candidate.
  // Not recursive: direct children only, first match.
  std::shared_ptr<Node> childNodeNamed(std::string_view name, bool recursively = true) const;

  // ---- Attachments.
  const std::shared_ptr<Geometry>& geometry() const { return geometry_; }
  void setGeometry(std::shared_ptr<Geometry> g);
  const std::shared_ptr<Light>& light() const { return light_; }
  void setLight(std::shared_ptr<Light> l);
  const std::optional<Camera>& camera() const { return camera_; }
  void setCamera(std::optional<Camera> c) { camera_ = std::move(c); }
  std::vector<LookAtConstraint>& constraints() { return constraints_; }
  const std::vector<LookAtConstraint>& constraints() const { return constraints_; }
  const std::vector<std::shared_ptr<ParticleSystem>>& particleSystems() const {
    return particleSystems_;
  }
  void addParticleSystem(std::shared_ptr<ParticleSystem> system);
  void removeAllParticleSystems() { particleSystems_.clear(); }

  // ---- Animations (see animation.h). Adding under a present key replaces it.
  void addAnimation(Animation animation, std::string key);
  void removeAnimation(std::string_view key) { animations_.remove(key); }
  void removeAllAnimations() { animations_.removeAll(); }
  std::vector<std::string> animationKeys() const { return animations_.keys(localTime()); }
  const Animation* animationForKey(std::string_view key) const;
  const AnimationSet& animations() const { return animations_; }

  // ---- Presented values (model overridden by the running animations).
  Vector3 presentedPosition() const;
  Vector3 presentedScale() const;
  Vector4 presentedRotation() const;  // axis-angle
  Quaternion presentedOrientation() const;
  double presentedOpacity() const;
  // Product of the presented opacities of this node and all its ancestors.
  double effectiveOpacity() const;
  // True when this node or an ancestor is hidden.
  bool isHiddenInTree() const;
  // True when this node, an ancestor or the scene is paused.
  bool isPausedInTree() const;

  // Presented transforms, constraints applied. worldTransform includes the ancestors.
  Quaternion constrainedOrientation() const;
  Matrix4 localTransform() const;
  Matrix4 worldTransform() const;
  Vector3 worldPosition() const { return worldTransform().translation(); }

  // Seconds on this node's clock: the parent's (or the scene's; kStandingTime when in no
  // scene) minus the time spent paused. Moving a node keeps its clock running on.
  double localTime() const;

  // A deep, independent copy of this subtree: geometry, materials, lights, particle systems and
  // animations are copied (animations restart at the time of the copy); look-at targets inside
  // the subtree point at their copies. The copy has no parent.
  std::shared_ptr<Node> clone() const;

 private:
  friend class Scene;
  explicit Node(std::string name) : name_(std::move(name)) {}
  double parentTime() const;

  std::string name_;
  Vector3 position_{0, 0, 0};
  Vector3 scale_{1, 1, 1};
  Vector4 rotation_{0, 0, 0, 0};
  double opacity_ = 1;
  bool hidden_ = false;
  detail::PausableClock clock_;

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on the scene's root only
  std::vector<std::shared_ptr<Node>> children_;

  std::shared_ptr<Geometry> geometry_;
  std::shared_ptr<Light> light_;
  std::optional<Camera> camera_;
  std::vector<LookAtConstraint> constraints_;
  std::vector<std::shared_ptr<ParticleSystem>> particleSystems_;
  AnimationSet animations_;
};

}  // namespace wk::scene
