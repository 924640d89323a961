/*
 * Turns one scene geometry into interleaved vertices, triangle indices and index ranges per
 * material slot. buildMesh picks a shape function by the geometry's kind, and that function drives
 * a Builder, which appends to the MeshData it was given. A slot has to be opened before any
 * triangle is added, because triangles are counted on the newest range. The built-in shapes wind
 * counter-clockwise seen from outside, while plain meshes keep the order of their own indices. At
 * the end buildMesh drops the empty ranges and measures the bounds over the stored vertices.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace wk::render {
namespace {

using scene::Geometry;
constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
 public:
  explicit Builder(MeshData& out) : out_(out) {}

  // A range starts at the index count so far, so ranges lie one after another: a box's slot 2
  // starts at index 12, after two faces of 6 indices each.
  void beginSlot(int slot) {
    out_.ranges.push_back({static_cast<std::uint32_t>(out_.indices.size()), 0, slot});
  }
  // Six floats make one vertex, so the first one stored gets 6 / 6 - 1 = 0. Callers may pass
  // normals of any length, since they are brought to unit length here; a zero normal, as a
  // degenerate triangle gives, becomes straight up.
  std::uint32_t vertex(const QVector3D& p, const QVector3D& n) {
    const QVector3D nn = n.lengthSquared() > 0 ? n.normalized() : QVector3D(0, 1, 0);
    out_.vertices.insert(out_.vertices.end(), {p.x(), p.y(), p.z(), nn.x(), nn.y(), nn.z()});
    return static_cast<std::uint32_t>(out_.vertices.size() / 6 - 1);
  }
  // Needs an earlier beginSlot: back() on an empty range list is undefined.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out_.indices.insert(out_.indices.end(), {a, b, c});
    out_.ranges.back().count += 3;
  }
  // Corners counter-clockwise seen from the side the normal points to.
  void quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
            const QVector3D& n) {
    // Corners are not shared between quads, so each face of a box keeps its own flat normal along
    // the edges.
    const auto i0 = vertex(a, n), i1 = vertex(b, n), i2 = vertex(c, n), i3 = vertex(d, n);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
  }
  // A grid of rows x columns quads from a parametric surface.
  template <typename Surface>
  void grid(int rows, int columns, Surface surface) {
    // The surface gets v from 0 to 1 down the rows and u from 0 to 1 along the columns. Both ends
    // are stored, even where a closed surface meets itself: the sphere's 24 x 48 quads take 25 x
    // 49 = 1225 vertices.
    const auto base = static_cast<std::uint32_t>(out_.vertices.size() / 6);
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= columns; ++c) {
        QVector3D p, n;
        surface(float(r) / float(rows), float(c) / float(columns), p, n);
        vertex(p, n);
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::uint32_t i =
            base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
        // Outward winding relies on the surface: seen from outside, v must run downwards and u to
        // the right, so that i is the upper left corner. Reversing just one of them turns the
        // triangles inside out.
        triangle(i, i + stride, i + 1);
        triangle(i + 1, i + stride, i + stride + 1);
      }
    }
  }
  // A disc at height y facing up (+1) or down (-1).
  void disc(float radius, float y, float facing, int segments) {
    // The slot opened for this disc then stays empty and buildMesh removes it, as for the tip of a
    // cone.
    if (radius <= 0) return;
    const QVector3D n(0, facing, 0);
    const auto centre = vertex({0, y, 0}, n);
    std::uint32_t previous = 0;
    // The first pass only sets `previous`; the last one comes back to the starting angle and
    // closes the fan, so 48 segments give 49 rim vertices and 48 triangles.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * float(s) / float(segments);
      const auto i = vertex({radius * std::sin(a), y, radius * std::cos(a)}, n);
      // The angle runs from +z towards +x, which is counter-clockwise from above; a disc facing
      // down swaps two corners to be so from below.
      if (s > 0) facing > 0 ? triangle(centre, previous, i) : triangle(centre, i, previous);
      previous = i;
    }
  }

 private:
  MeshData& out_;
};

constexpr int kSegments = 48;
constexpr int kRings = 24;

void box(Builder& b, const Geometry::Dimensions& d) {
  const float x = float(d.width) / 2, y = float(d.height) / 2, z = float(d.length) / 2;
  b.beginSlot(0);  // front
  b.quad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
  b.beginSlot(1);  // right
  b.quad({x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});
  b.beginSlot(2);  // back
  b.quad({x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
  b.beginSlot(3);  // left
  b.quad({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
  b.beginSlot(4);  // top
  b.quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});
  b.beginSlot(5);  // bottom
  b.quad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
}

void sphere(Builder& b, float radius) {
  b.beginSlot(0);
  b.grid(kRings, kSegments, [radius](float v, float u, QVector3D& p, QVector3D& n) {
    const float polar = v * kPi, azimuth = u * 2 * kPi;
    n = {std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)};
    p = n * radius;
  });
}

// A cylinder or cone side along Y, centred on the origin, with its caps.
void frustum(Builder& b, float top, float bottom, float height) {
  const float h = height / 2;
  // The normal's y part makes it perpendicular to the slanted side. With top 0, bottom 1 and
  // height 2 the slope is 0.5, and (1, 0.5) times the side's direction (1, -2) gives 1 - 1 = 0.
  const float slope = height > 0 ? (bottom - top) / height : 0;
  b.beginSlot(0);
  b.grid(1, kSegments, [&](float v, float u, QVector3D& p, QVector3D& n) {
    const float a = u * 2 * kPi, r = top + (bottom - top) * v;
    p = {r * std::sin(a), h - v * height, r * std::cos(a)};
    n = {std::sin(a), slope, std::cos(a)};
  });
  b.beginSlot(1);
  b.disc(top, h, 1, kSegments);
  b.beginSlot(2);
  b.disc(bottom, -h, -1, kSegments);
}

void capsule(Builder& b, float capRadius, float height) {
  // The height includes both caps: height 4 with radius 1 leaves half = 1, so the shape spans -2
  // to 2. A height under two radii gives a plain sphere of capRadius.
  const float half = std::max(height / 2 - capRadius, 0.0f);
  b.beginSlot(0);
  // Rows run from the north pole to the south one; the equator row is doubled so the
  // straight side gets its own band.
  const int rows = kRings + 1;
  b.grid(rows, kSegments, [&](float v, float u, QVector3D& p, QVector3D& n) {
    // Recovers the row number from v; rounding matters because r / 25 * 25 in floats can land just
    // under r, and truncating would then repeat a row.
    const int row = int(std::lround(v * float(rows)));
    const int half_rows = kRings / 2;
    // Rows 12 and 13 both get 12 / 24 of pi, the equator, the first lifted by half and the second
    // lowered by it; the quads between them are the straight side.
    const float polar =
        row <= half_rows ? float(row) / float(kRings) * kPi : float(row - 1) / float(kRings) * kPi;
    const float azimuth = u * 2 * kPi;
    n = {std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)};
    p = n * capRadius + QVector3D(0, row <= half_rows ? half : -half, 0);
  });
}

void torus(Builder& b, float ring, float pipe) {
  b.beginSlot(0);
  b.grid(kRings, kSegments, [&](float v, float u, QVector3D& p, QVector3D& n) {
    // The tube angle is negative so that rows start at the outer rim and go down first, as the
    // winding in grid() needs.
    const float around = u * 2 * kPi, tube = -v * 2 * kPi;
    const QVector3D outward(std::sin(around), 0, std::cos(around));
    n = outward * std::cos(tube) + QVector3D(0, std::sin(tube), 0);
    p = outward * ring + n * pipe;
  });
}

void pyramid(Builder& b, const Geometry::Dimensions& d) {
  const float x = float(d.width) / 2, z = float(d.length) / 2, h = float(d.height);
  const QVector3D apex(0, h, 0);
  // The base lies at y = 0 and the apex at the full height, unlike the box, which is centred on
  // the origin. The corners go round counter-clockwise seen from above, which makes the cross
  // product below point outwards.
  const QVector3D corners[4] = {{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}};
  for (int face = 0; face < 4; ++face) {
    const QVector3D& a = corners[face];
    const QVector3D& c = corners[(face + 1) % 4];
    const QVector3D n = QVector3D::crossProduct(c - a, apex - a);
    b.beginSlot(face);
    // The arguments may be evaluated in any order; that changes only where the vertices are
    // stored, as each index still goes with its own corner.
    b.triangle(b.vertex(a, n), b.vertex(c, n), b.vertex(apex, n));
  }
  b.beginSlot(4);
  b.quad(corners[3], corners[2], corners[1], corners[0], {0, -1, 0});
}

void plainMesh(Builder& b, const scene::Mesh& mesh) {
  // Normals count only when there is one for each position; otherwise they are ignored and every
  // triangle is flat.
  const bool smooth = mesh.normals.size() == mesh.positions.size();
  auto point = [&](std::uint32_t i) {
    const auto& p = mesh.positions[i];
    return QVector3D(float(p.x), float(p.y), float(p.z));
  };
  const auto count = static_cast<std::uint32_t>(mesh.positions.size());
  for (const auto& element : mesh.elements) {
    b.beginSlot(element.materialIndex);
    // One or two indices left over at the end of an element are ignored.
    for (std::size_t t = 0; t + 2 < element.indices.size(); t += 3) {
      const std::uint32_t i[3] = {element.indices[t], element.indices[t + 1],
                                  element.indices[t + 2]};
      if (i[0] >= count || i[1] >= count || i[2] >= count) continue;  // broken file: skip
      const QVector3D flat =
          QVector3D::crossProduct(point(i[1]) - point(i[0]), point(i[2]) - point(i[0]));
      std::uint32_t v[3];
      for (int k = 0; k < 3; ++k) {
        QVector3D n = flat;
        if (smooth) {
          const auto& m = mesh.normals[i[k]];
          n = {float(m.x), float(m.y), float(m.z)};
        }
        v[k] = b.vertex(point(i[k]), n);
      }
      b.triangle(v[0], v[1], v[2]);
    }
  }
}

}  // namespace

MeshData buildMesh(const Geometry& geometry) {
  MeshData out;
  Builder b(out);
  const auto& d = geometry.dimensions();
  switch (geometry.kind()) {
    case Geometry::Kind::Box:
      box(b, d);
      break;
    case Geometry::Kind::Sphere:
      sphere(b, float(d.radius));
      break;
    case Geometry::Kind::Cylinder:
      frustum(b, float(d.radius), float(d.radius), float(d.height));
      break;
    case Geometry::Kind::Cone:
      frustum(b, float(d.topRadius), float(d.bottomRadius), float(d.height));
      break;
    case Geometry::Kind::Capsule:
      capsule(b, float(d.capRadius), float(d.height));
      break;
    case Geometry::Kind::Torus:
      torus(b, float(d.ringRadius), float(d.pipeRadius));
      break;
    case Geometry::Kind::Plane: {
      const float x = float(d.width) / 2, y = float(d.height) / 2;
      b.beginSlot(0);
      b.quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, 1});
      break;
    }
    case Geometry::Kind::Pyramid:
      pyramid(b, d);
      break;
    case Geometry::Kind::Mesh:
      plainMesh(b, geometry.mesh());
      break;
  }
  // Ranges carry their slot number, so removing one does not shift the others: a cone with top
  // radius 0 keeps slots 0 and 2.
  std::erase_if(out.ranges, [](const MeshData::Range& r) { return r.count == 0; });
  constexpr float inf = std::numeric_limits<float>::infinity();
  QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
  for (std::size_t i = 0; i + 5 < out.vertices.size(); i += 6) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], out.vertices[i + std::size_t(k)]);
      hi[k] = std::max(hi[k], out.vertices[i + std::size_t(k)]);
    }
  }
  // Without vertices the bounds would stay at plus and minus infinity.
  if (out.vertices.empty()) lo = hi = QVector3D();
  out.boundsMin = lo;
  out.boundsMax = hi;
  return out;
}

}  // namespace wk::render
