// A light carried by a node. Intensity and colour animate implicitly inside a Transaction with
// a duration, from their presented values; those animations live on the light and can be
// removed (removeAllAnimations) without touching the model values.
#pragma once

#include <string_view>

#include "platform/scene/animation.h"
#include "platform/scene/color.h"

namespace wk::scene {

class Node;

class Light {
 public:
  enum class Type { Ambient, Omni, Directional, Spot };

  explicit Light(Type type = Type::Omni) : type_(type) {}
  Light(const Light& o);
  Light& operator=(const Light& o);

  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }

  // Model values. Defaults: white, intensity 1000, no shadows, shadow radius 3, spot angles
  // 0 (inner) and 45 (outer) degrees.
  const Color& color() const { return color_; }
  double intensity() const { return intensity_; }
  void setColor(const Color& c);
  void setIntensity(double v);

  Color presentedColor() const;
  double presentedIntensity() const;

  bool castsShadow = false;
  double shadowRadius = 3.0;
  double spotInnerAngle = 0;   // degrees
  double spotOuterAngle = 45;  // degrees

  AnimationSet& animations() { return animations_; }
  const AnimationSet& animations() const { return animations_; }
  void removeAllAnimations() { animations_.removeAll(); }

  const Node* owner() const { return owner_; }

  static const char* typeName(Type t);
  static bool typeFromName(std::string_view name, Type& out);

 private:
  friend class Node;
  double now() const;
  Type type_;
  Color color_{1, 1, 1, 1};
  double intensity_ = 1000;
  AnimationSet animations_;
  const Node* owner_ = nullptr;
};

}  // namespace wk::scene
