/*
 * Holds a light's settings and animates colour and intensity on the clock of the node that carries
 * it. A setter starts an implicit animation from the presented value, then stores the model value.
 * The presented getters evaluate running animations, passing the model value in, or return it
 * directly when there are none.
 */
#include "platform/scene/light.h"

#include <array>

#include "platform/scene/names.h"
#include "platform/scene/node.h"

namespace wk::scene {

// Leaves out owner_ and animations_: a copy belongs to no node and starts with nothing running.
Light::Light(const Light& o)
    : castsShadow(o.castsShadow),
      shadowRadius(o.shadowRadius),
      spotInnerAngle(o.spotInnerAngle),
      spotOuterAngle(o.spotOuterAngle),
      type_(o.type_),
      color_(o.color_),
      intensity_(o.intensity_) {}

Light& Light::operator=(const Light& o) {
  if (this != &o) {
    castsShadow = o.castsShadow;
    shadowRadius = o.shadowRadius;
    spotInnerAngle = o.spotInnerAngle;
    spotOuterAngle = o.spotOuterAngle;
    type_ = o.type_;
    color_ = o.color_;
    intensity_ = o.intensity_;
    animations_.removeAll();
  }
  return *this;
}

double Light::now() const {
  return owner_ ? owner_->localTime() : kStandingTime;
}

void Light::setColor(const Color& c) {
  addImplicitAnimation(animations_, "color", colorValue(presentedColor()), colorValue(c), now());
  color_ = c;
}

void Light::setIntensity(double v) {
  // Must come before intensity_ is set, because the presented value is taken from it when nothing
  // runs.
  addImplicitAnimation(animations_, "intensity", scalarValue(presentedIntensity()), scalarValue(v),
                       now());
  intensity_ = v;
}

Color Light::presentedColor() const {
  if (animations_.empty()) return color_;
  return toColor(animations_.evaluate("color", now(), colorValue(color_)));
}

double Light::presentedIntensity() const {
  if (animations_.empty()) return intensity_;
  return animations_.evaluate("intensity", now(), scalarValue(intensity_)).x;
}

namespace {
constexpr std::array<const char*, 4> kTypeNames = {"ambient", "omni", "directional", "spot"};
}

const char* Light::typeName(Type t) {
  return kTypeNames[static_cast<std::size_t>(t)];
}

bool Light::typeFromName(std::string_view name, Type& out) {
  return detail::enumFromName(kTypeNames, name, out);
}

}  // namespace wk::scene
