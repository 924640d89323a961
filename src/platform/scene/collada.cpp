// COLLADA characters through Assimp: the node tree with transforms, meshes with their
// materials, and node keyframe animation as animations that loop forever.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <map>

#include "platform/scene/loader.h"

namespace wk::scene {

namespace {

Vector3 toVec(const aiVector3D& v) {
  return {v.x, v.y, v.z};
}
Color toColor(const aiColor4D& c) {
  return {c.r, c.g, c.b, c.a};
}

// Properties the source material does not state leave dst as it was.
void copyMaterial(const aiMaterial* src, Material& dst) {
  aiString name;
  if (src->Get(AI_MATKEY_NAME, name) == AI_SUCCESS) dst.setName(name.C_Str());
  aiColor4D c;
  if (src->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) dst.setDiffuse(toColor(c));
  if (src->Get(AI_MATKEY_COLOR_EMISSIVE, c) == AI_SUCCESS) dst.setEmission(toColor(c));
}

// Merges the node's meshes into one vertex list with one element per mesh; meshes sharing a source
// material share a slot.
std::shared_ptr<Geometry> meshGeometry(const aiScene* scene, const aiNode* node) {
  auto g = std::make_shared<Geometry>(Geometry::Kind::Mesh);
  auto& mesh = g->mesh();
  std::map<unsigned, int> materialSlots;
  for (unsigned i = 0; i < node->mNumMeshes; ++i) {
    const aiMesh* m = scene->mMeshes[node->mMeshes[i]];
    // Assimp numbers vertices from 0 in each mesh, so indices are shifted past those already
    // stored: after a mesh of 24 vertices, index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (unsigned v = 0; v < m->mNumVertices; ++v) {
      mesh.positions.push_back(toVec(m->mVertices[v]));
      mesh.normals.push_back(m->HasNormals() ? toVec(m->mNormals[v]) : Vector3{0, 1, 0});
    }
    Mesh::Element el;
    for (unsigned f = 0; f < m->mNumFaces; ++f) {
      const aiFace& face = m->mFaces[f];
      // Triangulating splits polygons but leaves points and lines, which would break the grouping
      // of indices by three.
      if (face.mNumIndices != 3) continue;
      for (unsigned k = 0; k < 3; ++k) el.indices.push_back(base + face.mIndices[k]);
    }
    auto slot = materialSlots.find(m->mMaterialIndex);
    if (slot == materialSlots.end()) {
      Material& mat = g->addMaterial({});
      // An index out of range still takes a slot, with the default material.
      if (m->mMaterialIndex < scene->mNumMaterials)
        copyMaterial(scene->mMaterials[m->mMaterialIndex], mat);
      slot = materialSlots.emplace(m->mMaterialIndex, static_cast<int>(g->materials().size() - 1))
                 .first;
    }
    el.materialIndex = slot->second;
    mesh.elements.push_back(std::move(el));
  }
  return g;
}

std::shared_ptr<Node> convertNode(const aiScene* scene, const aiNode* src,
                                  std::map<std::string, std::shared_ptr<Node>>& byName) {
  auto n = Node::make(src->mName.C_Str());
  // Parents are entered before children, and emplace keeps the first node under a name, so
  // channels for a repeated name drive that one.
  byName.emplace(n->name(), n);
  aiVector3D scaling, position;
  aiQuaternion rotation;
  // Split into parts because the animation tracks override position, orientation and scale
  // separately.
  src->mTransformation.Decompose(scaling, rotation, position);
  n->setPosition(toVec(position));
  n->setScale(toVec(scaling));
  n->setRotation(Quaternion{rotation.x, rotation.y, rotation.z, rotation.w}.toAxisAngle());
  if (src->mNumMeshes > 0) n->setGeometry(meshGeometry(scene, src));
  for (unsigned i = 0; i < src->mNumChildren; ++i)
    n->addChildNode(convertNode(scene, src->mChildren[i], byName));
  return n;
}

template <typename Key, typename Convert>
void addTrack(Node& node, const std::string& key, const char* keyPath, const Key* keys,
              unsigned count, double ticksPerSecond, double duration, Convert convert) {
  // A single key holds no motion, so the node's own transform stands; a zero duration would also
  // divide by zero below.
  if (count < 2 || duration <= 0) return;
  Animation a;
  a.keyPath = keyPath;
  a.duration = duration;
  a.repeatCount = kRepeatForever;
  for (unsigned i = 0; i < count; ++i) {
    // Ticks become seconds, then a fraction of the clip: tick 30 at 24 per second in a clip of 2.5
    // seconds gives 1.25 / 2.5 = 0.5.
    a.keyTimes.push_back(std::clamp(keys[i].mTime / ticksPerSecond / duration, 0.0, 1.0));
    a.values.push_back(convert(keys[i].mValue));
  }
  node.addAnimation(std::move(a), key);
}

}  // namespace

// The importer owns the aiScene and frees it on return, so nodes, meshes and keys are all copied
// into the result.
std::shared_ptr<Scene> parseCollada(const std::filesystem::path& path, std::string* error) {
  Assimp::Importer importer;
  const aiScene* s = importer.ReadFile(path.string(), aiProcess_Triangulate);
  // A scene flagged incomplete still passes if it has meshes or child nodes.
  if (!s || !s->mRootNode ||
      (s->mFlags & AI_SCENE_FLAGS_INCOMPLETE && s->mNumMeshes == 0 &&
       s->mRootNode->mNumChildren == 0)) {
    if (error) *error = importer.GetErrorString();
    return nullptr;
  }
  auto scene = std::make_shared<Scene>();
  std::map<std::string, std::shared_ptr<Node>> byName;
  // The importer's root stands for the file's visual scene; its children are the top nodes.
  auto root = convertNode(s, s->mRootNode, byName);
  // A root that carries neither transform nor geometry is left out and its children move up;
  // otherwise it stays, as dropping it would shift them or lose its mesh.
  if (root->position() == Vector3{} && root->scale() == Vector3{1, 1, 1} &&
      root->rotation().w == 0 && !root->geometry()) {
    // The loop runs over its own copy of the list, so giving a child a new parent cannot disturb
    // it.
    for (auto children = root->childNodes(); const auto& c : children)
      scene->rootNode()->addChildNode(c);
  } else {
    scene->rootNode()->addChildNode(root);
  }
  for (unsigned a = 0; a < s->mNumAnimations; ++a) {
    const aiAnimation* anim = s->mAnimations[a];
    // Without a stated rate, ticks count as seconds.
    double tps = anim->mTicksPerSecond > 0 ? anim->mTicksPerSecond : 1.0;
    double duration = anim->mDuration / tps;
    for (unsigned c = 0; c < anim->mNumChannels; ++c) {
      const aiNodeAnim* ch = anim->mChannels[c];
      auto it = byName.find(ch->mNodeName.C_Str());
      if (it == byName.end()) continue;
      Node& node = *it->second;
      // The clip index and the suffix keep the keys apart, as in collada-0-Arm-position, so tracks
      // of one node do not replace each other.
      std::string base = std::string("collada-") + std::to_string(a) + "-" + node.name();
      addTrack(node, base + "-position", "position", ch->mPositionKeys, ch->mNumPositionKeys, tps,
               duration, [](const aiVector3D& v) { return vectorValue(toVec(v)); });
      // Kept as quaternions, which blend spherically under this key path.
      addTrack(node, base + "-orientation", "orientation", ch->mRotationKeys, ch->mNumRotationKeys,
               tps, duration, [](const aiQuaternion& q) {
                 return Vector4{q.x, q.y, q.z, q.w};
               });
      addTrack(node, base + "-scale", "scale", ch->mScalingKeys, ch->mNumScalingKeys, tps, duration,
               [](const aiVector3D& v) { return vectorValue(toVec(v)); });
    }
  }
  return scene;
}

}  // namespace wk::scene
