// Frame: what one picture of a scene draws, taken from the scene model at the clock's time
// (presented values, inherited opacity, hidden subtrees left out). It holds no GL state, so
// tests read it without a context; the GL renderer only draws it.
#pragma once

// The scene headers come before Qt's: the particle system has a member named like a Qt macro.
#include "platform/scene/color.h"
#include "platform/scene/scene.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wk::render {

// The sky behind the scene, top to bottom; the weather panel's colours.
struct SkyGradient {
  scene::Color top;
  scene::Color bottom;
  friend bool operator==(const SkyGradient&, const SkyGradient&) = default;
};

// How shadow edges are softened: four bilinear compares by default; the wide 5 x 5 kernel
// costs about twice the frame on a software renderer for nearly the same penumbra.
enum class ShadowFilter { FourTaps, Wide };

struct RenderOptions {
  std::optional<SkyGradient> sky;  // none: a clear (transparent) background
  ShadowFilter shadowFilter = ShadowFilter::FourTaps;
  // Below 1 the scene is drawn at this fraction of the target's size into a target of its own
  // and stretched onto the target bilinearly: the fallback when frames run over budget.
  float resolutionScale = 1;
  // False: a picture drawn at a lower scale is left as drawn, in the target's lower-left corner,
  // for the caller to stretch (a software rasteriser's stretch costs more than one on the CPU).
  bool stretchScaled = true;
};

struct FrameLight {
  scene::Light::Type type = scene::Light::Type::Omni;
  QVector3D position;
  QVector3D direction{0, 0, -1};  // where the light shines to (the node's -Z)
  QVector3D color;                // colour x intensity / 1000, not clamped
  float outerAngle = 45;          // degrees, the full cone
  float cosInner = 1, cosOuter = 0;
  bool castsShadow = false;
  float shadowRadius = 3;
};

struct FrameMaterial {
  QVector4D diffuse{1, 1, 1, 1};
  QVector3D emission;
};

struct FrameDraw {
  std::shared_ptr<const scene::Geometry> geometry;
  QMatrix4x4 world;
  float opacity = 1;
  std::vector<FrameMaterial> materials;  // one per slot, never empty
  bool transparent = false;
  float viewDepth = 0;  // distance along the view direction, for sorting
};

struct FrameParticles {
  std::shared_ptr<const scene::ParticleSystem> system;
  QMatrix4x4 world;
  float opacity = 1;
};

// One corner of a particle's quad in world space: position, texture coordinate, colour.
struct SpriteVertex {
  float x, y, z, u, v, r, g, b, a;
  friend bool operator==(const SpriteVertex&, const SpriteVertex&) = default;
};

// Replaces out with two triangles per particle of the batch, facing the camera: a square of the
// particle's size turned by its angle, or, for a system with a stretch factor, a streak along the
// motion as seen from the camera (at least as long as the particle is wide). The colour carries
// the batch's opacity in its alpha.
void expandParticles(const FrameParticles& batch, const QMatrix4x4& cameraWorld,
                     std::vector<SpriteVertex>& out);

struct Frame {
  // The camera: a point of view of the scene, or one framing the scene's bounds.
  std::optional<scene::Camera> camera;
  QMatrix4x4 cameraWorld;
  QMatrix4x4 view, projection;
  QVector3D cameraPosition;

  QVector3D ambient;
  std::vector<FrameLight> lights;  // every light but the ambient ones
  bool hasOwnLights = false;       // false: a headlight is added
  std::vector<FrameDraw> draws;    // opaque ones in tree order, then transparent far to near
  std::vector<FrameParticles> particles;
  QVector3D boundsCentre;
  float boundsRadius = 1;
};

// Local bounds (min, max) of a geometry; the renderer answers from its mesh cache.
using BoundsOf =
    std::function<std::pair<QVector3D, QVector3D>(const std::shared_ptr<const scene::Geometry>&)>;

// Collects the frame and places the camera for a picture of the given aspect (width / height).
// A root opacity given stands for the root node's own (a scene about to fade in, drawn ahead).
Frame buildFrame(const scene::Scene& scene, float aspect, const BoundsOf& boundsOf,
                 std::optional<float> rootOpacity = {});

QMatrix4x4 toQMatrix(const scene::Matrix4& m);

}  // namespace wk::render
