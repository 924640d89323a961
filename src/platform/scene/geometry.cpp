/*
 * Ties a geometry's materials to the clock of the node that holds it, and animates their colours.
 * Geometry hands its owner_ to the materials, and a material reads that node's local time through
 * now(). The colour setters start an implicit animation from the presented value and then store
 * the new model value; the presented getters evaluate running animations over it.
 */
#include "platform/scene/geometry.h"

#include <array>

#include "platform/scene/names.h"
#include "platform/scene/node.h"

namespace wk::scene {

Material& Material::operator=(const Material& o) {
  if (this != &o) {
    name_ = o.name_;
    diffuse_ = o.diffuse_;
    emission_ = o.emission_;
    // Running animations belong to the replaced colours, so they go; owner_ stays, because the
    // target still sits in its own node.
    animations_.removeAll();
  }
  return *this;
}

double Material::now() const {
  return owner_ ? owner_->localTime() : kStandingTime;
}

void Material::setDiffuse(const Color& c) {
  // The presented colour has to be read before diffuse_ changes, or with nothing running the
  // animation would start at its own end value.
  addImplicitAnimation(animations_, "diffuse", colorValue(presentedDiffuse()), colorValue(c),
                       now());
  diffuse_ = c;
}

void Material::setEmission(const Color& c) {
  addImplicitAnimation(animations_, "emission", colorValue(presentedEmission()), colorValue(c),
                       now());
  emission_ = c;
}

Color Material::presentedDiffuse() const {
  if (animations_.empty()) return diffuse_;
  return toColor(animations_.evaluate("diffuse", now(), colorValue(diffuse_)));
}

Color Material::presentedEmission() const {
  if (animations_.empty()) return emission_;
  return toColor(animations_.evaluate("emission", now(), colorValue(emission_)));
}

Geometry::Geometry(const Geometry& o) : kind_(o.kind_), dims_(o.dims_), mesh_(o.mesh_) {
  // Materials are copied one by one, so recolouring the copy leaves the source as it was.
  for (const auto& m : o.materials_) materials_.push_back(std::make_shared<Material>(*m));
}

Geometry& Geometry::operator=(const Geometry& o) {
  if (this != &o) {
    Geometry copy(o);
    kind_ = copy.kind_;
    dims_ = copy.dims_;
    mesh_ = std::move(copy.mesh_);
    materials_ = std::move(copy.materials_);
    // The copied materials have no owner yet and need this geometry's.
    setOwner(owner_);
  }
  return *this;
}

Material& Geometry::addMaterial(std::string name) {
  materials_.push_back(std::make_shared<Material>(std::move(name)));
  materials_.back()->owner_ = owner_;
  return *materials_.back();
}

Material* Geometry::materialNamed(std::string_view name) const {
  for (const auto& m : materials_)
    if (m->name() == name) {
      m->owner_ = owner_;  // materials added through materials() directly
      return m.get();
    }
  return nullptr;
}

void Geometry::setOwner(const Node* owner) {
  owner_ = owner;
  for (auto& m : materials_) m->owner_ = owner;
}

namespace {
constexpr std::array<const char*, 9> kKindNames = {"box",   "sphere", "cylinder", "cone", "capsule",
                                                   "torus", "plane",  "pyramid",  "mesh"};
}

const char* Geometry::kindName(Kind k) {
  return kKindNames[static_cast<std::size_t>(k)];
}

bool Geometry::kindFromName(std::string_view name, Kind& out) {
  return detail::enumFromName(kKindNames, name, out);
}

}  // namespace wk::scene
