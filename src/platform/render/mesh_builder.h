// Triangle meshes for the scene's geometry: each primitive shape tessellated with its own
// material slots (a box has one per face, a cylinder side, top and bottom), plain meshes as
// they are (flat normals made per triangle when the file gives none). No GL here.
#pragma once

#include "platform/scene/geometry.h"

#include <QVector3D>
#include <cstdint>
#include <vector>

namespace wk::render {

struct MeshData {
  // Interleaved position (x, y, z) and normal (x, y, z).
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  struct Range {
    std::uint32_t first = 0;  // into indices
    std::uint32_t count = 0;
    int slot = 0;  // material slot, wrapped by the material count when drawn
  };
  std::vector<Range> ranges;
  QVector3D boundsMin, boundsMax;

  std::size_t vertexCount() const { return vertices.size() / 6; }
};

MeshData buildMesh(const scene::Geometry& geometry);

}  // namespace wk::render
