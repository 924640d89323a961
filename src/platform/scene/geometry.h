// Geometry of a node: a primitive shape or a plain triangle mesh, with named materials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/animation.h"
#include "platform/scene/color.h"
#include "platform/scene/math.h"

namespace wk::scene {

class Node;

// A material's colours. Setting a colour inside a Transaction with a duration animates it from
// its presented value (see animation.h); outside one it changes at once.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}
  Material(const Material& o) : name_(o.name_), diffuse_(o.diffuse_), emission_(o.emission_) {}
  Material& operator=(const Material& o);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Model values.
  const Color& diffuse() const { return diffuse_; }
  const Color& emission() const { return emission_; }
  void setDiffuse(const Color& c);
  void setEmission(const Color& c);

  // Values as shown now, running animations included.
  Color presentedDiffuse() const;
  Color presentedEmission() const;

  AnimationSet& animations() { return animations_; }
  const AnimationSet& animations() const { return animations_; }

  // The node whose geometry holds this material (its clock); none when detached.
  const Node* owner() const { return owner_; }

 private:
  friend class Geometry;
  double now() const;
  std::string name_;
  Color diffuse_{1, 1, 1, 1};
  Color emission_{0, 0, 0, 1};
  AnimationSet animations_;
  const Node* owner_ = nullptr;
};

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty or one per position
  // One element per material slot: triangles as index triples into positions.
  struct Element {
    std::vector<std::uint32_t> indices;
    int materialIndex = 0;  // into Geometry::materials(), wrapping like the platform does
  };
  std::vector<Element> elements;
};

class Geometry {
 public:
  enum class Kind { Box, Sphere, Cylinder, Cone, Capsule, Torus, Plane, Pyramid, Mesh };

  // Dimensions; each shape reads its own (sizes in scene units).
  //   Box: width, height, length, chamferRadius.   Pyramid: width, height, length.
  //   Sphere: radius.   Cylinder: radius, height.   Cone: topRadius, bottomRadius, height.
  //   Capsule: capRadius, height.   Torus: ringRadius, pipeRadius.   Plane: width, height.
  struct Dimensions {
    double width = 1, height = 1, length = 1, chamferRadius = 0;
    double radius = 0.5, topRadius = 0, bottomRadius = 0.5, capRadius = 0.5;
    double ringRadius = 0.5, pipeRadius = 0.25;
    friend bool operator==(const Dimensions&, const Dimensions&) = default;
  };

  explicit Geometry(Kind kind = Kind::Box) : kind_(kind) {}
  Geometry(const Geometry& o);
  Geometry& operator=(const Geometry& o);

  Kind kind() const { return kind_; }
  Dimensions& dimensions() { return dims_; }
  const Dimensions& dimensions() const { return dims_; }
  Mesh& mesh() { return mesh_; }
  const Mesh& mesh() const { return mesh_; }

  // Materials in slot order; the first one is the geometry's main material.
  std::vector<std::shared_ptr<Material>>& materials() { return materials_; }
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  Material& addMaterial(std::string name);
  // The first material with exactly this name (no trimming, case kept); none when absent.
  Material* materialNamed(std::string_view name) const;

  static const char* kindName(Kind k);
  static bool kindFromName(std::string_view name, Kind& out);

 private:
  friend class Node;
  void setOwner(const Node* owner);
  Kind kind_;
  Dimensions dims_;
  Mesh mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  const Node* owner_ = nullptr;
};

}  // namespace wk::scene
