/*
 * Flattens a scene tree into the lists one picture needs. buildFrame sends Walker down from the
 * root, carrying world transform and opacity, to fill the draws, particles and lights and take the
 * first camera found. Bounds, camera, headlight and draw order follow in that sequence: a fallback
 * camera needs the bounds, and the last two need the camera. expandParticles runs apart from this,
 * turning one collected batch into world-space triangles for a given camera matrix.
 */
#include "platform/render/frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wk::render {
namespace {

using scene::Light;
using scene::Node;

QVector3D rgb(const scene::Color& c) {
  return {float(c.red), float(c.green), float(c.blue)};
}

// rootOpacity replaces the opacity of the node whose address equals root; descendants still
// multiply their own onto it.
struct Walker {
  Frame& frame;
  const Node* root = nullptr;
  std::optional<float> rootOpacity;

  void visit(const Node& node, const QMatrix4x4& parentWorld, float parentOpacity) {
    if (node.isHidden()) return;
    const QMatrix4x4 world = parentWorld * toQMatrix(node.localTransform());
    const float own = &node == root && rootOpacity
                          ? *rootOpacity
                          : float(std::clamp(node.presentedOpacity(), 0.0, 1.0));
    // Opacity multiplies down the tree: 0.5 under a parent at 0.5 draws at 0.25.
    const float opacity = parentOpacity * own;

    // Lights and cameras are taken before any opacity test, so a fully faded node still lights the
    // scene; a hidden one does not.
    if (const auto& light = node.light()) addLight(*light, world);
    // The first camera in depth-first order wins; later ones are ignored.
    if (node.camera() && !frame.camera) {
      frame.camera = node.camera();
      frame.cameraWorld = world;
    }
    if (const auto& geometry = node.geometry(); geometry && opacity > 0) {
      FrameDraw draw;
      draw.geometry = geometry;
      draw.world = world;
      draw.opacity = opacity;
      for (const auto& material : geometry->materials()) {
        if (!material) continue;
        const auto d = material->presentedDiffuse();
        const auto e = material->presentedEmission();
        draw.materials.push_back({QVector4D(float(d.red), float(d.green), float(d.blue),
                                            float(std::clamp(d.alpha, 0.0, 1.0))),
                                  rgb(e) * float(std::clamp(e.alpha, 0.0, 1.0))});
      }
      // A geometry without materials gets one opaque white, non-emitting entry, which keeps the
      // list non-empty.
      if (draw.materials.empty()) draw.materials.push_back({});
      draw.transparent = opacity < 1;
      // One translucent material makes the whole draw transparent, since a draw is sorted as a
      // unit.
      for (const auto& m : draw.materials) draw.transparent |= m.diffuse.w() < 1;
      frame.draws.push_back(std::move(draw));
    }
    if (opacity > 0) {
      for (const auto& system : node.particleSystems()) {
        if (system && !system->particles().empty())
          frame.particles.push_back({system, world, opacity});
      }
    }
    // Children are visited even at zero opacity, because lights or a camera may sit below.
    for (const auto& child : node.childNodes()) visit(*child, world, opacity);
  }

  void addLight(const Light& light, const QMatrix4x4& world) {
    // An intensity of 1000 leaves the colour as it is; 500 halves it.
    const QVector3D color = rgb(light.presentedColor()) * float(light.presentedIntensity() / 1000);
    if (light.type() == Light::Type::Ambient) {
      frame.ambient += color;
      return;
    }
    FrameLight l;
    l.type = light.type();
    l.position = world.map(QVector3D(0, 0, 0));
    l.direction = world.mapVector(QVector3D(0, 0, -1)).normalized();
    // A world matrix that flattens the axis to zero length leaves no direction to normalise, so
    // the default -Z stands in.
    if (l.direction.isNull()) l.direction = {0, 0, -1};
    l.color = color;
    const float outer = float(std::clamp(light.spotOuterAngle, 0.0, 179.0));
    // Capping inner at outer keeps cosInner at or above cosOuter.
    const float inner = std::min(float(std::clamp(light.spotInnerAngle, 0.0, 179.0)), outer);
    l.outerAngle = outer;
    // The angles span the full cone, so the cosine takes half: 60 degrees gives cos 30, about
    // 0.866.
    l.cosOuter = std::cos(qDegreesToRadians(outer / 2));
    l.cosInner = std::cos(qDegreesToRadians(inner / 2));
    l.castsShadow = light.castsShadow;
    l.shadowRadius = float(std::max(light.shadowRadius, 0.0));
    frame.lights.push_back(l);
  }
};

// Whether the scene carries any light that is not ambient, hidden ones included: hiding the
// rig darkens the scene rather than switching the headlight on.
bool hasOwnLights(const Node& node) {
  if (node.light() && node.light()->type() != Light::Type::Ambient) return true;
  return std::ranges::any_of(node.childNodes(), [](const auto& c) { return hasOwnLights(*c); });
}

}  // namespace

QMatrix4x4 toQMatrix(const scene::Matrix4& m) {
  QMatrix4x4 q;
  for (int c = 0; c < 4; ++c) {
    // The scene matrix is indexed column first, while QMatrix4x4 takes row, then column.
    for (int r = 0; r < 4; ++r) q(r, c) = float(m.m[std::size_t(c)][std::size_t(r)]);
  }
  return q;
}

Frame buildFrame(const scene::Scene& scene, float aspect, const BoundsOf& boundsOf,
                 std::optional<float> rootOpacity) {
  Frame frame;
  const auto& root = scene.rootNode();
  Walker{frame, root.get(), rootOpacity}.visit(*root, QMatrix4x4(), 1.0f);
  frame.hasOwnLights = hasOwnLights(*root);

  // Bounds: the box around every drawn geometry.
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The box starts inside out, so the first corner mapped replaces both ends.
  QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
  for (const auto& draw : frame.draws) {
    const auto [bmin, bmax] = boundsOf(draw.geometry);
    // A rotation can make any corner the extreme one, so all eight are mapped; each bit picks an
    // axis end, so 5 means max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
      const QVector3D local((corner & 1) ? bmax.x() : bmin.x(), (corner & 2) ? bmax.y() : bmin.y(),
                            (corner & 4) ? bmax.z() : bmin.z());
      const QVector3D p = draw.world.map(local);
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
  }
  // With nothing drawn the infinities would turn the centre into NaN; a point at the origin is
  // used, and the radius becomes 0.5.
  if (frame.draws.empty()) lo = hi = QVector3D();
  frame.boundsCentre = (lo + hi) / 2;
  frame.boundsRadius = std::max((hi - lo).length() / 2, 0.5f);

  scene::Camera camera = frame.camera.value_or(scene::Camera{});
  // Dividing by the sine fits the bounding sphere in the view angle: radius 1 at 60 degrees gives
  // 1 / 0.5 * 1.05 = 2.1.
  if (!frame.camera) {
    // No point of view: look at the scene from the front, far enough to see all of it.
    const float distance =
        frame.boundsRadius / std::sin(qDegreesToRadians(float(camera.fieldOfView) / 2)) * 1.05f;
    frame.cameraWorld.setToIdentity();
    frame.cameraWorld.translate(frame.boundsCentre + QVector3D(0, 0, distance));
    // For that distance of 2.1 and radius 1, near is 0.55 and far 6.2, leaving room on both sides
    // of the sphere.
    camera.zNear = std::max(0.01, double(distance - frame.boundsRadius) * 0.5);
    camera.zFar = double(distance + frame.boundsRadius) * 2;
  }
  frame.view = frame.cameraWorld.inverted();
  frame.cameraPosition = frame.cameraWorld.map(QVector3D());
  // The limits keep the projection invertible: a view without height or width yet counts as
  // square, and far stays beyond near.
  frame.projection.perspective(float(std::clamp(camera.fieldOfView, 1.0, 179.0)),
                               aspect > 0 ? aspect : 1.0f, float(std::max(camera.zNear, 1e-4)),
                               float(std::max(camera.zFar, camera.zNear + 1e-3)));

  if (!frame.hasOwnLights) {
    FrameLight headlight;
    headlight.type = Light::Type::Directional;
    headlight.position = frame.cameraPosition;
    headlight.direction = frame.cameraWorld.mapVector(QVector3D(0, 0, -1)).normalized();
    headlight.color = {1, 1, 1};
    frame.lights.push_back(headlight);
  }

  // Opaque draws keep tree order; transparent ones go last, far to near.
  const QVector3D forward = frame.cameraWorld.mapVector(QVector3D(0, 0, -1)).normalized();
  for (auto& draw : frame.draws) {
    const auto [bmin, bmax] = boundsOf(draw.geometry);
    // Depth is measured to the centre of the bounds and is negative behind the camera.
    draw.viewDepth =
        QVector3D::dotProduct(draw.world.map((bmin + bmax) / 2) - frame.cameraPosition, forward);
  }
  auto firstTransparent = std::stable_partition(frame.draws.begin(), frame.draws.end(),
                                                [](const FrameDraw& d) { return !d.transparent; });
  // The stable sort leaves draws of equal depth in tree order, so they do not swap between frames.
  std::stable_sort(firstTransparent, frame.draws.end(), [](const FrameDraw& a, const FrameDraw& b) {
    return a.viewDepth > b.viewDepth;
  });
  return frame;
}

void expandParticles(const FrameParticles& batch, const QMatrix4x4& cameraWorld,
                     std::vector<SpriteVertex>& out) {
  out.clear();
  const auto& system = *batch.system;
  // Normalising the axes keeps a scale in the camera's matrix from resizing the sprites.
  const QVector3D right = cameraWorld.mapVector({1, 0, 0}).normalized();
  const QVector3D up = cameraWorld.mapVector({0, 1, 0}).normalized();
  const QVector3D forward = cameraWorld.mapVector({0, 0, -1}).normalized();
  for (const auto& particle : system.particles()) {
    const QVector3D centre = batch.world.map(QVector3D(
        float(particle.position.x), float(particle.position.y), float(particle.position.z)));
    // The size is in world units: the batch's matrix moves the centres but does not scale the
    // quads.
    const float half = float(particle.size) / 2;
    QVector3D a = right * half, b = up * half;
    if (system.stretchFactor > 0) {
      QVector3D v = batch.world.mapVector(QVector3D(
          float(particle.velocity.x), float(particle.velocity.y), float(particle.velocity.z)));
      const float speed = v.length();
      // Removing the part along the view leaves the motion seen on screen; speed was taken before,
      // from the whole velocity.
      v -= forward * QVector3D::dotProduct(v, forward);
      // Motion straight at or away from the camera leaves almost nothing to normalise, so the
      // plain square stays.
      if (v.lengthSquared() > 1e-10f) {
        // With half 1, stretch 0.5 and speed 4 the streak is 4 long and 2 wide; at speed 1 the
        // factor stays 1.
        b = v.normalized() * half * std::max(1.0f, float(system.stretchFactor) * speed);
        a = QVector3D::crossProduct(v, forward).normalized() * half;
      }
    } else if (particle.angle != 0) {
      const float c = std::cos(float(particle.angle)), s = std::sin(float(particle.angle));
      // Both axes are computed from the unturned pair before either is overwritten; the angle is
      // in radians.
      const QVector3D ra = a * c + b * s, rb = b * c - a * s;
      a = ra;
      b = rb;
    }
    const auto& col = particle.color;
    const float r = float(col.red), g = float(col.green), bl = float(col.blue);
    const float alpha = float(col.alpha) * batch.opacity;
    auto corner = [&](const QVector3D& q, float u, float w) {
      out.push_back({q.x(), q.y(), q.z(), u, w, r, g, bl, alpha});
    };
    const QVector3D p00 = centre - a - b, p10 = centre + a - b, p11 = centre + a + b,
                    p01 = centre - a + b;
    // The two triangles share the p00 to p11 diagonal and repeat its corners, so each particle
    // adds six vertices.
    corner(p00, 0, 0);
    corner(p10, 1, 0);
    corner(p11, 1, 1);
    corner(p00, 0, 0);
    corner(p11, 1, 1);
    corner(p01, 0, 1);
  }
}

}  // namespace wk::render
