/*
 * Reads scenes and particle systems from JSON into node trees and settings, and caches the parsed
 * results by file path. loadScene finds the file, loadSceneFile looks in the cache or parses, and
 * parseScene builds the nodes through readNode, which calls the small readers for geometry, light
 * and colours. The readers leave their target untouched when a value is missing or of the wrong
 * type, so defaults survive. cacheMutex guards both caches and must not be held while parsing,
 * because a scene can load particle systems that take the same lock.
 */
#include "platform/scene/loader.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/json/json.h"

namespace wk::scene {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

bool number(const Value& v, double& out) {
  if (!v.isNumber()) return false;
  out = v.toDouble();
  return true;
}

void readNumber(const Value& v, std::string_view key, double& out) {
  number(v[key], out);
}

void readBool(const Value& v, std::string_view key, bool& out) {
  if (const bool* b = v[key].asBool()) out = *b;
}

bool readVector3(const Value& v, Vector3& out) {
  const Array* a = v.asArray();
  if (!a || a->size() != 3) return false;
  // Collects into a local first, so a bad third component does not leave out half changed.
  Vector3 r;
  if (!number((*a)[0], r.x) || !number((*a)[1], r.y) || !number((*a)[2], r.z)) return false;
  out = r;
  return true;
}

bool readVector4(const Value& v, Vector4& out) {
  const Array* a = v.asArray();
  if (!a || a->size() != 4) return false;
  Vector4 r;
  if (!number((*a)[0], r.x) || !number((*a)[1], r.y) || !number((*a)[2], r.z) ||
      !number((*a)[3], r.w))
    return false;
  out = r;
  return true;
}

bool readColor(const Value& v, Color& out) {
  if (const std::string* s = v.asString()) {
    if (auto c = Color::fromHex(*s)) {
      out = *c;
      return true;
    }
    return false;
  }
  const Array* a = v.asArray();
  if (!a || (a->size() != 3 && a->size() != 4)) return false;
  Color c;
  if (!number((*a)[0], c.red) || !number((*a)[1], c.green) || !number((*a)[2], c.blue))
    return false;
  if (a->size() == 4 && !number((*a)[3], c.alpha)) return false;
  out = c;
  return true;
}

std::shared_ptr<Geometry> readGeometry(const Value& v) {
  Geometry::Kind kind;
  const std::string* type = v["type"].asString();
  // An unknown or missing type gives null, which leaves the node without geometry.
  if (!type || !Geometry::kindFromName(*type, kind)) return nullptr;
  auto g = std::make_shared<Geometry>(kind);
  auto& d = g->dimensions();
  readNumber(v, "width", d.width);
  readNumber(v, "height", d.height);
  readNumber(v, "length", d.length);
  readNumber(v, "chamferRadius", d.chamferRadius);
  readNumber(v, "radius", d.radius);
  readNumber(v, "topRadius", d.topRadius);
  readNumber(v, "bottomRadius", d.bottomRadius);
  readNumber(v, "capRadius", d.capRadius);
  readNumber(v, "ringRadius", d.ringRadius);
  readNumber(v, "pipeRadius", d.pipeRadius);
  if (kind == Geometry::Kind::Mesh) {
    auto& mesh = g->mesh();
    auto triples = [](const Value& list, std::vector<Vector3>& out) {
      const Array* a = list.asArray();
      if (!a) return;
      // Takes whole triples: with 7 numbers the loop stops after i = 3, giving two vectors and
      // dropping the last number.
      for (std::size_t i = 0; i + 2 < a->size(); i += 3)
        out.push_back({(*a)[i].toDouble(), (*a)[i + 1].toDouble(), (*a)[i + 2].toDouble()});
    };
    triples(v["positions"], mesh.positions);
    triples(v["normals"], mesh.normals);
    // Keeps Mesh's rule of no normals or one per position; 4 normals for 5 positions are all
    // discarded.
    if (mesh.normals.size() != mesh.positions.size()) mesh.normals.clear();
    if (const Array* els = v["elements"].asArray())
      for (const auto& e : *els) {
        Mesh::Element el;
        el.materialIndex = static_cast<int>(e["material"].toInteger(0));
        if (const Array* idx = e["indices"].asArray())
          for (const auto& i : *idx) {
            auto n = i.toInteger(-1);
            // Needs the positions to be read already, as it keeps stored indices within them. The
            // sign test must come before the cast to an unsigned type.
            if (n < 0 || static_cast<std::size_t>(n) >= mesh.positions.size()) continue;
            el.indices.push_back(static_cast<std::uint32_t>(n));
          }
        // Cuts an unfinished triangle: 8 indices give 8 / 3 * 3 = 6.
        el.indices.resize(el.indices.size() / 3 * 3);
        mesh.elements.push_back(std::move(el));
      }
  }
  if (const Array* mats = v["materials"].asArray())
    for (const auto& m : *mats) {
      const std::string* name = m["name"].asString();
      // An unnamed material is still added, so that the slots which element material indices point
      // at do not shift.
      Material& mat = g->addMaterial(name ? *name : std::string());
      Color c;
      if (readColor(m["diffuse"], c)) mat.setDiffuse(c);
      if (readColor(m["emission"], c)) mat.setEmission(c);
    }
  return g;
}

std::shared_ptr<Light> readLight(const Value& v) {
  Light::Type type;
  const std::string* t = v["type"].asString();
  if (!t || !Light::typeFromName(*t, type)) return nullptr;
  auto l = std::make_shared<Light>(type);
  Color c;
  if (readColor(v["color"], c)) l->setColor(c);
  // Starts from the light's default, so setIntensity gets 1000 when the file gives no number.
  double intensity = l->intensity();
  readNumber(v, "intensity", intensity);
  l->setIntensity(intensity);
  readBool(v, "castsShadow", l->castsShadow);
  readNumber(v, "shadowRadius", l->shadowRadius);
  readNumber(v, "spotInnerAngle", l->spotInnerAngle);
  readNumber(v, "spotOuterAngle", l->spotOuterAngle);
  return l;
}

// A look-at name waiting for the whole tree, since its target may come later in the file than the
// node.
struct PendingLookAt {
  std::shared_ptr<Node> node;
  std::string target;
};

// Builds a node and, by recursion, its children; entries that are not objects give null and are
// skipped by the callers. Look-at names are collected in lookAts for parseScene to resolve.
std::shared_ptr<Node> readNode(const Value& v, std::vector<PendingLookAt>& lookAts) {
  if (!v.asDictionary()) return nullptr;
  const std::string* name = v["name"].asString();
  auto n = Node::make(name ? *name : std::string());
  Vector3 v3;
  Vector4 v4;
  if (readVector3(v["position"], v3)) n->setPosition(v3);
  if (readVector3(v["scale"], v3)) n->setScale(v3);
  if (readVector4(v["rotation"], v4)) n->setRotation(v4);
  double opacity = 1;
  readNumber(v, "opacity", opacity);
  n->setOpacity(opacity);
  bool flag = false;
  readBool(v, "hidden", flag);
  n->setHidden(flag);
  if (v["geometry"].asDictionary()) n->setGeometry(readGeometry(v["geometry"]));
  if (v["light"].asDictionary()) n->setLight(readLight(v["light"]));
  if (const Value& cam = v["camera"]; cam.asDictionary()) {
    Camera c;
    readNumber(cam, "fieldOfView", c.fieldOfView);
    readNumber(cam, "zNear", c.zNear);
    readNumber(cam, "zFar", c.zFar);
    n->setCamera(c);
  }
  if (const Value& look = v["lookAt"]; !look.isAbsent()) {
    // The constraint goes in even without a usable name; with no target, constrainedOrientation
    // ignores it.
    n->constraints().push_back({});
    if (const std::string* target = look.asString()) lookAts.push_back({n, *target});
  }
  if (const Array* systems = v["particles"].asArray())
    for (const auto& p : *systems) {
      std::shared_ptr<ParticleSystem> system;
      // Text names a particle file; an object is an inline system, written back to JSON because
      // the parser takes text. A system that fails to load is left out.
      if (const std::string* sysName = p.asString())
        system = loadParticleSystem(*sysName);
      else if (p.asDictionary())
        system = parseParticleSystem(json::write(p));
      if (system) n->addParticleSystem(std::move(system));
    }
  if (const Array* children = v["children"].asArray())
    for (const auto& c : *children)
      if (auto child = readNode(c, lookAts)) n->addChildNode(child);
  return n;
}

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Scene>, std::less<>> sceneCache;
std::map<std::string, std::shared_ptr<const ParticleSystem>, std::less<>> particleCache;

// Different spellings of one path, such as a/../b.scn and b.scn, share an entry; if resolving
// fails, the path as given is the key.
std::string cacheKey(const std::filesystem::path& path) {
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.string() : canonical.string();
}

bool endsWithDae(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".dae";
}

}  // namespace

// Builds the tree in two passes, nodes first and look-at targets second. Broken JSON or a top
// level that is not an object fails the whole parse; a bad node is just skipped.
std::shared_ptr<Scene> parseScene(std::string_view jsonText, std::string* error) {
  auto result = json::read(jsonText);
  if (!result.ok()) {
    if (error) *error = result.error;
    return nullptr;
  }
  if (!result.value.asDictionary()) {
    if (error) *error = "a scene file holds an object";
    return nullptr;
  }
  auto scene = std::make_shared<Scene>();
  std::vector<PendingLookAt> lookAts;
  if (const Array* nodes = result.value["nodes"].asArray())
    for (const auto& n : *nodes)
      if (auto node = readNode(n, lookAts)) scene->rootNode()->addChildNode(node);
  // With the tree complete, a node can look at one listed after it. A name that is not found
  // leaves the constraint without a target. back() is that constraint, because readNode adds at
  // most one to a node.
  for (auto& p : lookAts)
    if (auto target = scene->rootNode()->childNodeNamed(p.target))
      p.node->constraints().back().target = target;
  return scene;
}

std::shared_ptr<ParticleSystem> parseParticleSystem(std::string_view jsonText, std::string* error) {
  auto result = json::read(jsonText);
  if (!result.ok() || !result.value.asDictionary()) {
    if (error) *error = result.ok() ? "a particle file holds an object" : result.error;
    return nullptr;
  }
  const Value& v = result.value;
  auto p = std::make_shared<ParticleSystem>();
  if (const std::string* name = v["name"].asString()) p->name = *name;
  readNumber(v, "birthRate", p->birthRate);
  readNumber(v, "birthRateVariation", p->birthRateVariation);
  readNumber(v, "lifeSpan", p->lifeSpan);
  readNumber(v, "lifeSpanVariation", p->lifeSpanVariation);
  if (const std::string* shape = v["emitterShape"].asString())
    ParticleSystem::emitterShapeFromName(*shape, p->emitterShape);
  readVector3(v["emitterSize"], p->emitterSize);
  readVector3(v["emittingDirection"], p->emittingDirection);
  readNumber(v, "spreadingAngle", p->spreadingAngle);
  readNumber(v, "velocity", p->velocity);
  readNumber(v, "velocityVariation", p->velocityVariation);
  readVector3(v["acceleration"], p->acceleration);
  readNumber(v, "size", p->size);
  readNumber(v, "sizeVariation", p->sizeVariation);
  readColor(v["color"], p->color);
  if (const Array* keys = v["colorOverLife"].asArray())
    for (const auto& k : *keys) {
      const Array* pair = k.asArray();
      ColorKey key;
      // A malformed key is skipped without losing its neighbours; [0.5, "#ff0000"] is a valid one.
      if (pair && pair->size() == 2 && number((*pair)[0], key.time) &&
          readColor((*pair)[1], key.color))
        p->colorOverLife.push_back(key);
    }
  if (const Array* keys = v["alphaOverLife"].asArray())
    for (const auto& k : *keys) {
      const Array* pair = k.asArray();
      ScalarKey key;
      if (pair && pair->size() == 2 && number((*pair)[0], key.time) &&
          number((*pair)[1], key.value))
        p->alphaOverLife.push_back(key);
    }
  if (const std::string* image = v["image"].asString()) p->image = *image;
  readNumber(v, "stretchFactor", p->stretchFactor);
  readNumber(v, "angularVelocity", p->angularVelocity);
  readNumber(v, "angularVelocityVariation", p->angularVelocityVariation);
  readNumber(v, "warmupDuration", p->warmupDuration);
  if (const std::string* blend = v["blendMode"].asString())
    ParticleSystem::blendModeFromName(*blend, p->blendMode);
  readBool(v, "blackPassEnabled", p->blackPassEnabled);
  double maxParticles = static_cast<double>(p->maxParticles);
  readNumber(v, "maxParticles", maxParticles);
  // The range is tested before the cast, since a double outside the range of size_t has no defined
  // conversion. A value of 2.9 becomes 2, while 100001 or a negative number keeps the default.
  if (maxParticles >= 0 && maxParticles <= 100000)
    p->maxParticles = static_cast<std::size_t>(maxParticles);
  return p;
}

// A cached scene is served without looking at the disk, so a changed file goes unnoticed until
// clearSceneCache.
std::shared_ptr<Scene> loadSceneFile(const std::filesystem::path& path) {
  std::string key = cacheKey(path);
  std::shared_ptr<const Scene> parsed;
  {
    // The lock ends with this block, before parsing starts. Two threads may then parse the same
    // file at once, and emplace keeps the first result.
    std::lock_guard lock(cacheMutex);
    if (auto it = sceneCache.find(key); it != sceneCache.end()) parsed = it->second;
  }
  if (!parsed) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (endsWithDae(path)) {
      parsed = parseCollada(path);
    } else if (auto text = readFile(path)) {
      parsed = parseScene(*text);
    }
    // Failures are not cached, so the next call tries the file again.
    if (!parsed) return nullptr;
    std::lock_guard lock(cacheMutex);
    sceneCache.emplace(key, parsed);
  }
  // The clone runs outside the lock; parsed keeps the scene alive even if the cache is cleared
  // meanwhile.
  return parsed->clone();
}

std::shared_ptr<Scene> loadScene(std::string_view resourceName) {
  auto path = Bundle::main().pathForResource(resourceName);
  if (!path) return nullptr;
  return loadSceneFile(*path);
}

std::shared_ptr<ParticleSystem> loadParticleSystem(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string file = std::string(name) + ".scnp";
  auto path = Bundle::main().pathForResource(file);
  // The resource folder is tried first, so its file wins over one of the same name in
  // Art.scnassets.
  if (!path) path = Bundle::main().pathForResource("Art.scnassets/" + file);
  if (!path) return nullptr;
  std::string key = cacheKey(*path);
  std::shared_ptr<const ParticleSystem> parsed;
  {
    std::lock_guard lock(cacheMutex);
    if (auto it = particleCache.find(key); it != particleCache.end()) parsed = it->second;
  }
  if (!parsed) {
    auto text = readFile(*path);
    if (!text) return nullptr;
    auto system = parseParticleSystem(*text);
    if (!system) return nullptr;
    // A system without a name of its own takes the requested one; this happens before caching, so
    // later copies carry it too.
    if (system->name.empty()) system->name = std::string(name);
    parsed = system;
    std::lock_guard lock(cacheMutex);
    particleCache.emplace(key, parsed);
  }
  auto copy = std::make_shared<ParticleSystem>(*parsed);
  copy->reset();
  return copy;
}

// Drops the cache's own references; a load in progress holds its own and may add its result back
// afterwards.
void clearSceneCache() {
  std::lock_guard lock(cacheMutex);
  sceneCache.clear();
  particleCache.clear();
}

}  // namespace wk::scene
