/*
 * Draws a scene with OpenGL 3.3 into a framebuffer the caller names. render() has buildFrame turn
 * the scene into a Frame, then draws the shadow maps, the sky, the geometry and the particles in
 * that order, at a lower resolution if asked. Programs, meshes and sprite images live in a Shared,
 * which all renderers of a context share group hold together; shadow maps, the vertex array and
 * the scaled target belong to one renderer. initialize() must succeed first, and the renderer's
 * context must be current in every call that draws, as well as on destruction if the GL objects
 * are to be freed.
 */
#include "platform/render/scene_renderer.h"

#include "platform/core/log.h"
#include "platform/render/gl_support.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/shaders.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/bundle.h"

namespace wk::render {
namespace {

using scene::BlendMode;
using scene::Geometry;
using scene::Light;

constexpr int kShadowSize = 1024;
// A software rasteriser keeps its textures in the process's memory: each 1024 x 1024 depth layer
// (one per shadow-casting light) is 4 MiB per view there, and drawing it costs in proportion. At
// the views' sizes 512 texels across give the same soft edges through the four-tap filter.
constexpr int kSoftwareShadowSize = 512;
// A frame drawn at a lower internal resolution takes maps as much smaller (not below this): their
// texels stay about the size of the picture's pixels, and filling them costs in proportion.
constexpr int kMinShadowSize = 256;

void warnOnce(const char* what) {
  wk::warnOnce(
      lcRender,
      QStringLiteral("Scene renderer: %1; scenes are not drawn.").arg(QLatin1String(what)));
}

// Holds plain GL names and does not free them; Shared deletes the buffers in mesh(), purge() and
// its destructor.
struct GpuMesh {
  GLuint vbo = 0, ibo = 0;
  std::vector<MeshData::Range> ranges;
  QVector3D boundsMin, boundsMax;
};

using PrimitiveKey = std::pair<int, std::array<double, 10>>;

// Equal kind and dimensions give equal keys, so any number of geometries of the same shape and
// size use one pair of buffers.
PrimitiveKey primitiveKey(const Geometry& g) {
  const auto& d = g.dimensions();
  return {int(g.kind()),
          {d.width, d.height, d.length, d.chamferRadius, d.radius, d.topRadius, d.bottomRadius,
           d.capRadius, d.ringRadius, d.pipeRadius}};
}

// What the renderers of one share group hold together: programs, meshes, sprite images.
struct Shared {
  QOpenGLShaderProgram depth, sky, sprite, upscale;
  // The lighting programs by shadow kernel (wide or not) and lights (whether each casts a
  // shadow), each built when first asked for; none where it did not build.
  std::map<std::pair<bool, std::vector<bool>>, std::unique_ptr<QOpenGLShaderProgram>> lit;
  // The lighting programs prepare() has drawn with, by the same key.
  std::set<std::pair<bool, std::vector<bool>>> prepared;
  // Primitives stay until the Shared goes, as their keys are not tied to a geometry's lifetime;
  // purge() handles only `meshes`.
  std::map<PrimitiveKey, GpuMesh> primitives;
  struct MeshEntry {
    std::weak_ptr<const Geometry> owner;
    std::size_t positions = 0, elements = 0;
    GpuMesh mesh;
  };
  std::map<const Geometry*, MeshEntry> meshes;
  std::map<std::string, GLuint> images;  // 0: the picture could not be read
  // The functions of whichever context of the group is in use; render(), prepare() and the
  // renderer's destructor set it. Null means there is nothing to free.
  QOpenGLExtraFunctions* gl = nullptr;

  // Runs when the last renderer lets go, and needs a context of the share group to be current for
  // the deletes.
  ~Shared() {
    if (!gl) return;
    auto drop = [this](GpuMesh& m) {
      gl->glDeleteBuffers(1, &m.vbo);
      gl->glDeleteBuffers(1, &m.ibo);
    };
    for (auto& [key, m] : primitives) drop(m);
    for (auto& [key, e] : meshes) drop(e.mesh);
    for (auto& [key, t] : images) {
      if (t) gl->glDeleteTextures(1, &t);
    }
  }

  static bool make(QOpenGLShaderProgram& p, const char* vs, const QByteArray& fs,
                   const char* name) {
    if (p.addShaderFromSourceCode(QOpenGLShader::Vertex, vs) &&
        p.addShaderFromSourceCode(QOpenGLShader::Fragment, fs) && p.link()) {
      return true;
    }
    qCWarning(lcRender, "Scene renderer: the %s program does not build: %s", name,
              qPrintable(p.log()));
    return false;
  }

  // Writes one call per light into a macro, with the shadow choice as a literal. For {true, false}
  // the line reads: #define ADD_LIGHTS light += lightTerm(0, true, n); light += lightTerm(1,
  // false, n); The macro has to stay on one line and end with the newline added below, or the
  // source after it would become part of it.
  static QByteArray litFragment(bool wide, const std::vector<bool>& shadowed) {
    QByteArray lights = "#define ADD_LIGHTS";
    for (std::size_t i = 0; i < shadowed.size(); ++i) {
      lights += " light += lightTerm(" + QByteArray::number(qulonglong(i)) + ", " +
                (shadowed[i] ? "true" : "false") + ", n);";
    }
    return QByteArray(shaders::kLitFragmentHeader) + lights + "\n" +
           (wide ? shaders::kWideShadowKernel : "") + shaders::kLitFragment;
  }

  // None when the program does not build (the geometry is then not drawn).
  QOpenGLShaderProgram* lighting(ShadowFilter filter, const std::vector<bool>& shadowed) {
    const bool wide = filter == ShadowFilter::Wide;
    // A program that fails to build stays in its slot unlinked, so it is neither compiled nor
    // reported again; callers get null each time.
    auto& slot = lit[{wide, shadowed}];
    if (!slot) {
      slot = std::make_unique<QOpenGLShaderProgram>();
      if (!make(*slot, shaders::kLitVertex, litFragment(wide, shadowed), "lighting")) {
        warnOnce("the lighting program does not build");
      }
    }
    return slot->isLinked() ? slot.get() : nullptr;
  }

  bool build() {
    return make(depth, shaders::kDepthVertex, shaders::kDepthFragment, "shadow") &&
           make(sky, shaders::kSkyVertex, shaders::kSkyFragment, "sky") &&
           make(sprite, shaders::kSpriteVertex, shaders::kSpriteFragment, "particle") &&
           make(upscale, shaders::kUpscaleVertex, shaders::kUpscaleFragment, "upscale");
  }

  // The buffers are left bound, which does not matter because drawMesh() binds those it needs.
  GpuMesh upload(const MeshData& data) {
    GpuMesh m;
    gl->glGenBuffers(1, &m.vbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
    gl->glGenBuffers(1, &m.ibo);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                     GL_STATIC_DRAW);
    m.ranges = data.ranges;
    m.boundsMin = data.boundsMin;
    m.boundsMax = data.boundsMax;
    return m;
  }

  // Returns the buffers of a geometry and uploads them on first use. The reference stays good
  // while other entries are added, since map nodes do not move, but purge() ends it once the
  // geometry has gone.
  const GpuMesh& mesh(const std::shared_ptr<const Geometry>& g) {
    if (g->kind() != Geometry::Kind::Mesh) {
      const auto key = primitiveKey(*g);
      auto it = primitives.find(key);
      if (it == primitives.end()) it = primitives.emplace(key, upload(buildMesh(*g))).first;
      return it->second;
    }
    auto& entry = meshes[g.get()];
    const auto& source = g->mesh();
    // The map key is a bare address, which a new geometry may get after an old one was freed;
    // comparing the owner tells them apart. An entry is taken as current while the owner and both
    // counts match.
    if (entry.owner.lock() != g || entry.positions != source.positions.size() ||
        entry.elements != source.elements.size()) {
      // A new entry has vbo 0 and nothing to delete.
      if (entry.mesh.vbo) {
        gl->glDeleteBuffers(1, &entry.mesh.vbo);
        gl->glDeleteBuffers(1, &entry.mesh.ibo);
      }
      entry = {g, source.positions.size(), source.elements.size(), upload(buildMesh(*g))};
    }
    return entry.mesh;
  }

  // Meshes whose geometry has gone.
  void purge() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.owner.expired()) {
        gl->glDeleteBuffers(1, &it->second.mesh.vbo);
        gl->glDeleteBuffers(1, &it->second.mesh.ibo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A particle picture from the bundle's resources; 0 (plain dots) when it cannot be read.
  GLuint image(const std::string& name) {
    // Failures are found here too, as 0, so an unreadable picture is looked for on disk only once.
    auto it = images.find(name);
    if (it != images.end()) return it->second;
    GLuint texture = 0;
    const auto& dir = Bundle::main().resourceDirectory();
    // The resource directory itself comes first; the first candidate that can be read wins.
    for (const auto& candidate : {dir / name, dir / "Art.scnassets" / name}) {
      QImage picture(QString::fromStdString(candidate.string()));
      if (picture.isNull()) continue;
      // QImage stores the top row first and GL takes the first row as the bottom one, hence the
      // flip. Four bytes per pixel also fit GL's default row alignment of 4.
      picture = picture.convertToFormat(QImage::Format_RGBA8888).mirrored();
      gl->glGenTextures(1, &texture);
      gl->glBindTexture(GL_TEXTURE_2D, texture);
      gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, picture.constBits());
      gl->glGenerateMipmap(GL_TEXTURE_2D);
      gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      break;
    }
    images.emplace(name, texture);
    return texture;
  }
};

std::mutex sharedMutex;
// Weak pointers, so the registry keeps no Shared alive; sharedMutex guards every access. Entries
// that have expired are removed when a renderer is destroyed.
std::map<QOpenGLContextGroup*, std::weak_ptr<Shared>> sharedByGroup;

}  // namespace

// What one renderer keeps for itself. Vertex arrays and framebuffers cannot be shared between
// contexts, and the shadow maps and the scaled picture depend on the frame being drawn.
struct SceneRenderer::Impl {
  std::shared_ptr<Shared> shared;
  QOpenGLExtraFunctions* gl = nullptr;
  GLuint vao = 0;
  GLuint shadowTexture = 0, shadowFbo = 0;
  int shadowLayers = 0;              // layers the shadow texture holds
  int fullShadowSize = kShadowSize;  // at full resolution; the filter's step is its texel
  int shadowSize = kShadowSize;
  // What the shadow maps were last drawn from: light matrices, then each caster's buffer and
  // world matrix. While it stays the same the maps are kept.
  std::vector<float> shadowKey, nextShadowKey;
  GLuint spriteBuffer = 0;
  std::vector<SpriteVertex> sprites;
  std::vector<bool> shadowedLights;  // of the frame's lights, in order
  // The lower-resolution target of a scaled frame, made when first needed.
  GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
  int scaledWidth = 0, scaledHeight = 0;
  // The frame the drawing methods below read. render() replaces it and lastFrame() returns it;
  // prepare() swaps in its own for a moment and then puts this one back.
  Frame frame;

  // The frame of `scene` for a target of width x height.
  Frame build(const scene::Scene& scene, int width, int height,
              std::optional<float> rootOpacity = {});
  // Draws `frame` into framebuffer `fbo`.
  QSize draw(const RenderOptions& options, int width, int height, unsigned fbo,
             bool onePixel = false);

  GLuint scaledTarget(int width, int height) {
    if (!scaledFbo) {
      gl->glGenFramebuffers(1, &scaledFbo);
      gl->glGenTextures(1, &scaledColor);
      gl->glGenRenderbuffers(1, &scaledDepth);
    }
    // Storage is made again only when the size changes, so a steady scale costs nothing here. The
    // framebuffer is bound on some paths only, so the caller has to bind the name it gets.
    if (width == scaledWidth && height == scaledHeight) return scaledFbo;
    gl->glBindTexture(GL_TEXTURE_2D, scaledColor);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    // The default minifying filter wants mipmaps, and this texture has none; linear filtering also
    // gives the smooth stretch in upscale().
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor, 0);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  scaledDepth);
    scaledWidth = width;
    scaledHeight = height;
    return scaledFbo;
  }

  // Stretches the scaled picture over framebuffer `fbo`, colour and alpha as drawn.
  void upscale(unsigned fbo, int width, int height) {
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl->glViewport(0, 0, width, height);
    gl->glDisable(GL_DEPTH_TEST);
    // With blending off the picture's alpha replaces the target's instead of being mixed with it.
    gl->glDisable(GL_BLEND);
    auto& program = shared->upscale;
    program.bind();
    program.setUniformValue("uImage", 0);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, scaledColor);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Binds the buffers and describes the vertex layout but draws nothing; callers issue one
  // glDrawElements per range afterwards. Each vertex takes 24 bytes, with the position at byte 0
  // and the normal at byte 12. The array buffer must be bound before the pointers are set, because
  // GL records it with them.
  void drawMesh(const GpuMesh& m) {
    gl->glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
  }

  // Light-space matrices of the shadow-casting directional and spot lights.
  std::vector<QMatrix4x4> shadowMatrices() {
    // A matrix's place in the result is its layer in the shadow texture. markShadowedLights() goes
    // through the lights in the same order and by the same conditions, so both have to change
    // together.
    std::vector<QMatrix4x4> out;
    const QVector3D centre = frame.boundsCentre;
    const float radius = frame.boundsRadius;
    for (const auto& light : frame.lights) {
      if (!light.castsShadow || out.size() >= std::size_t(shaders::kMaxShadowMaps)) continue;
      if (light.type != Light::Type::Directional && light.type != Light::Type::Spot) continue;
      // lookAt needs an up vector that is not parallel to the view. For a unit direction within
      // about 8 degrees of the vertical, z takes the place of y.
      const QVector3D up =
          std::abs(light.direction.y()) > 0.99f ? QVector3D(0, 0, 1) : QVector3D(0, 1, 0);
      QMatrix4x4 projection, view;
      if (light.type == Light::Type::Directional) {
        // The eye stands two radii from the centre, so the bounding sphere lies between one and
        // three radii away and the planes leave half a radius on each side. With radius 10 the
        // scene reaches from 10 to 30 and the planes are at 5 and 35.
        const QVector3D eye = centre - light.direction * radius * 2;
        view.lookAt(eye, centre, up);
        projection.ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
      } else {
        view.lookAt(light.position, light.position + light.direction, up);
        // The far plane reaches the far side of the bounding sphere. The near one is a fixed
        // fraction of it, 0.2 for 100, so the depth precision keeps the same proportion at any
        // distance.
        const float far = (light.position - centre).length() + radius;
        // A perspective has no meaning at 0 or 180 degrees, so the angle is kept between 1 and
        // 170.
        projection.perspective(std::clamp(light.outerAngle, 1.0f, 170.0f), 1, far / 500, far);
      }
      out.push_back(projection * view);
    }
    return out;
  }

  void allocateShadowLayers(int layers) {
    if (!shadowTexture) {
      gl->glGenTextures(1, &shadowTexture);
      gl->glGenFramebuffers(1, &shadowFbo);
      gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
      const GLenum none = GL_NONE;
      // A framebuffer with depth alone is incomplete in GL 3.3 unless its draw and read buffers
      // are set to none. The setting belongs to the framebuffer object, so once is enough.
      gl->glDrawBuffers(1, &none);
      gl->glReadBuffer(GL_NONE);
    }
    // Only the layers in use: each 1024 x 1024 depth layer is 4 MiB.
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTexture);
    gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, layers,
                     0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of a depth comparison rather than the depth: 1
    // where the reference is no farther than the stored value. With linear filtering, neighbouring
    // results are blended.
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowLayers = layers;
    // New storage holds no depths, so the old key must not match and keep the maps from being
    // drawn.
    shadowKey.clear();
  }

  // Shadow maps are drawn again only when a light or a caster has moved (or changed its mesh).
  void renderShadows(const std::vector<QMatrix4x4>& matrices) {
    // The maps and their key stay as they are while no light casts, and can be used again if the
    // same lights and casters come back.
    if (matrices.empty()) return;
    // The texture only grows here; draw() sets shadowLayers to 0 to force new storage when the
    // size changes.
    if (int(matrices.size()) > shadowLayers) allocateShadowLayers(int(matrices.size()));
    nextShadowKey.clear();
    auto add = [this](const QMatrix4x4& m) {
      nextShadowKey.insert(nextShadowKey.end(), m.constData(), m.constData() + 16);
    };
    for (const auto& m : matrices) add(m);
    for (const auto& draw : frame.draws) {
      nextShadowKey.push_back(float(shared->mesh(draw.geometry).vbo));
      add(draw.world);
    }
    if (nextShadowKey == shadowKey) return;
    // Swapping keeps the storage of both vectors, so a steady scene fills the next key without
    // allocating.
    std::swap(shadowKey, nextShadowKey);

    gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl->glViewport(0, 0, shadowSize, shadowSize);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep surfaces, so that a lit
    // surface does not shadow itself through rounding.
    gl->glPolygonOffset(2.0f, 4.0f);
    auto& program = shared->depth;
    program.bind();
    for (std::size_t layer = 0; layer < matrices.size(); ++layer) {
      // One framebuffer serves all the layers, each attached in turn; the clear that follows
      // affects only the attached one.
      gl->glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTexture, 0,
                                    GLint(layer));
      gl->glClear(GL_DEPTH_BUFFER_BIT);
      program.setUniformValue("uLightViewProjection", matrices[layer]);
      // Every draw of the frame casts a shadow, transparent ones included.
      for (const auto& draw : frame.draws) {
        const auto& mesh = shared->mesh(draw.geometry);
        program.setUniformValue("uModel", draw.world);
        drawMesh(mesh);
        for (const auto& range : mesh.ranges) {
          // The offset is in bytes and an index takes 4: a range starting at index 36 begins at
          // byte 144.
          gl->glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(std::uintptr_t(range.first) * 4));
        }
      }
    }
    gl->glDisable(GL_POLYGON_OFFSET_FILL);
  }

  void drawSky(const SkyGradient& sky) {
    // Without the depth test nothing is written to the depth buffer either, so geometry drawn
    // afterwards is never hidden by the sky.
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    auto& program = shared->sky;
    program.bind();
    auto vec = [](const scene::Color& c) {
      return QVector4D(float(c.red), float(c.green), float(c.blue), float(c.alpha));
    };
    program.setUniformValue("uTop", vec(sky.top));
    program.setUniformValue("uBottom", vec(sky.bottom));
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // The numbers are those given to the shader as uLightType. Every type other than directional and
  // spot becomes 1, which never gets a shadow map.
  static int typeOf(const FrameLight& l) {
    return l.type == Light::Type::Directional ? 2 : l.type == Light::Type::Spot ? 3 : 1;
  }

  // Which of the frame's lights the lighting program shadows, given the maps drawn.
  void markShadowedLights(int maps) {
    const int count = std::min<int>(int(frame.lights.size()), shaders::kMaxLights);
    shadowedLights.clear();
    for (int i = 0, layers = 0; i < count; ++i) {
      const auto& l = frame.lights[std::size_t(i)];
      // Layers are given out in light order until the maps run out. With one map and the lights
      // point, casting directional, casting spot, the result is false, true, false.
      const bool shadowed = l.castsShadow && typeOf(l) != 1 && layers < maps;
      shadowedLights.push_back(shadowed);
      if (shadowed) ++layers;
    }
  }

  // Draws the frame's geometry with the program built for this filter and this pattern of shadowed
  // lights. `shadowMatrices` has to be the list the maps were drawn from, since layers are matched
  // to lights by counting.
  void drawGeometry(const std::vector<QMatrix4x4>& shadowMatrices, ShadowFilter filter) {
    if (frame.draws.empty()) return;  // builds no program for an empty scene
    const int count = std::min<int>(int(frame.lights.size()), shaders::kMaxLights);
    markShadowedLights(int(shadowMatrices.size()));
    auto* lighting = shared->lighting(filter, shadowedLights);
    if (!lighting) return;
    auto& p = *lighting;
    p.bind();
    const QMatrix4x4 viewProjection = frame.projection * frame.view;
    p.setUniformValue("uViewProjection", viewProjection);
    p.setUniformValue("uAmbient", frame.ambient);
    int layer = 0;
    for (int i = 0; i < count; ++i) {
      const auto& l = frame.lights[std::size_t(i)];
      const std::string at = "[" + std::to_string(i) + "]";
      p.setUniformValue(("uLightType" + at).c_str(), typeOf(l));
      p.setUniformValue(("uLightPosition" + at).c_str(), l.position);
      p.setUniformValue(("uLightDirection" + at).c_str(), l.direction);
      p.setUniformValue(("uLightColor" + at).c_str(), l.color);
      p.setUniformValue(("uLightCone" + at).c_str(), QVector2D(l.cosInner, l.cosOuter));
      if (shadowedLights[std::size_t(i)]) {
        // A float because the layer is part of the texture coordinate when an array texture is
        // sampled.
        p.setUniformValue(("uShadowLayer" + at).c_str(), float(layer));
        p.setUniformValue(("uShadowRadius" + at).c_str(), l.shadowRadius);
        p.setUniformValue(("uShadowMatrix" + at).c_str(), shadowMatrices[std::size_t(layer)]);
        ++layer;
      }
    }
    // Taken from the full size even when smaller maps are in use, so the filter spans the same
    // part of the map and shadow edges keep their width: at half scale the maps have 512 texels,
    // yet the step stays 1/1024.
    p.setUniformValue("uShadowTexel", 1.0f / float(fullShadowSize));
    // Scales with the scene, so that small and large ones are treated alike: a radius of 10 gives
    // 0.03.
    p.setUniformValue("uNormalOffset", frame.boundsRadius * 0.003f);
    p.setUniformValue("uShadowMaps", 0);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTexture);

    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    for (const auto& draw : frame.draws) {
      if (draw.transparent) {
        gl->glEnable(GL_BLEND);
        // Colour is weighted by its alpha, but alpha itself is added whole, which leaves a
        // premultiplied picture: 0.8 at alpha 0.5 over a clear pixel stores 0.4 with alpha 0.5.
        // Using the colour factors for alpha too would store 0.25.
        gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against the depth buffer but not written to it, so they
        // do not cut away what is drawn behind them later.
        gl->glDepthMask(GL_FALSE);
      } else {
        gl->glDisable(GL_BLEND);
        gl->glDepthMask(GL_TRUE);
      }
      const auto& mesh = shared->mesh(draw.geometry);
      p.setUniformValue("uModel", draw.world);
      p.setUniformValue("uNormalMatrix", draw.world.normalMatrix());
      p.setUniformValue("uOpacity", draw.opacity);
      drawMesh(mesh);
      const auto slotCount = int(draw.materials.size());
      for (const auto& range : mesh.ranges) {
        // Wraps the slot into the material list, negative slots too: with 3 materials slot 7 takes
        // 1 and slot -1 takes 2. The list must not be empty, as its size is the divisor.
        const auto& material =
            draw.materials[std::size_t(((range.slot % slotCount) + slotCount) % slotCount)];
        p.setUniformValue("uDiffuse", material.diffuse);
        p.setUniformValue("uEmission", material.emission);
        gl->glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::uintptr_t(range.first) * 4));
      }
    }
    // A last transparent draw would otherwise leave depth writes off for whatever follows.
    gl->glDepthMask(GL_TRUE);
  }

  // Alpha blending here expects colours already multiplied by their alpha, unlike the blending in
  // drawGeometry(). Multiply and Subtract leave the target's alpha alone, so they change the
  // picture but not how much it covers.
  void setBlend(BlendMode mode) {
    gl->glEnable(GL_BLEND);
    // Reset on each call because Subtract changes the equation and another batch may follow it.
    gl->glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
      case BlendMode::Alpha:
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        gl->glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Screen:
        // Gives source + target * (1 - source), so two halves make 0.75 and the sum never passes
        // 1.
        gl->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Multiply:
        gl->glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
        break;
      case BlendMode::Subtract:
        // Reversed, so the source is taken from the target and not the other way round; for alpha
        // the factors 0 and 1 leave the target's value.
        gl->glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        gl->glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
      case BlendMode::Replace:
        gl->glDisable(GL_BLEND);
        break;
    }
  }

  // Runs after the geometry, whose depths hide the particles behind it. The particles write no
  // depth themselves, so they do not hide one another.
  void drawParticles() {
    if (frame.particles.empty()) return;
    auto& p = shared->sprite;
    p.bind();
    p.setUniformValue("uViewProjection", frame.projection * frame.view);
    // Unit 1, because unit 0 holds the shadow maps during drawGeometry().
    p.setUniformValue("uImage", 1);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_FALSE);
    if (!spriteBuffer) gl->glGenBuffers(1, &spriteBuffer);
    gl->glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    gl->glDisableVertexAttribArray(1);
    for (const auto& batch : frame.particles) {
      const auto& system = *batch.system;
      expandParticles(batch, frame.cameraWorld, sprites);
      if (sprites.empty()) continue;
      // Loading a picture binds it on whatever unit is active, so this comes before the unit is
      // chosen and the texture bound for drawing.
      const GLuint image = system.image.empty() ? 0 : shared->image(system.image);
      p.setUniformValue("uTextured", image != 0);
      gl->glActiveTexture(GL_TEXTURE1);
      gl->glBindTexture(GL_TEXTURE_2D, image);
      p.setUniformValue("uMode", int(system.blendMode));
      setBlend(system.blendMode);
      // Each batch gets new storage, so the driver need not wait until an earlier batch in the
      // same buffer has been drawn.
      gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sprites.size() * sizeof(SpriteVertex)),
                       sprites.data(), GL_STREAM_DRAW);
      const auto stride = GLsizei(sizeof(SpriteVertex));
      gl->glEnableVertexAttribArray(0);
      // The attributes are 3 floats at byte 0, 2 at byte 12 and 4 at byte 20; SpriteVertex has to
      // keep this order.
      gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
      gl->glEnableVertexAttribArray(1);
      gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(3 * sizeof(float)));
      gl->glEnableVertexAttribArray(2);
      gl->glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(5 * sizeof(float)));
      gl->glDrawArrays(GL_TRIANGLES, 0, GLsizei(sprites.size()));
      // Meshes set up only attributes 0 and 1; left on, attribute 2 would still read the sprite
      // buffer during their draws.
      gl->glDisableVertexAttribArray(2);
    }
    // drawGeometry() sets the blend factors but not the equation, so a Subtract batch at the end
    // would spoil the next frame's transparent draws.
    gl->glBlendEquation(GL_FUNC_ADD);
    gl->glDisable(GL_BLEND);
    gl->glDepthMask(GL_TRUE);
    gl->glActiveTexture(GL_TEXTURE0);
  }
};

static_assert(int(BlendMode::Multiply) == 3, "the particle shader tests the multiply mode as 3");

SceneRenderer::SceneRenderer() : d_(std::make_unique<Impl>()) {}

// GL names can be deleted only with a current context, so without one no delete is issued here;
// the owner should make the context current first.
SceneRenderer::~SceneRenderer() {
  if (!d_->gl || !QOpenGLContext::currentContext()) return;
  auto* gl = d_->gl;
  if (d_->vao) gl->glDeleteVertexArrays(1, &d_->vao);
  if (d_->shadowFbo) gl->glDeleteFramebuffers(1, &d_->shadowFbo);
  if (d_->shadowTexture) gl->glDeleteTextures(1, &d_->shadowTexture);
  if (d_->spriteBuffer) gl->glDeleteBuffers(1, &d_->spriteBuffer);
  if (d_->scaledFbo) {
    gl->glDeleteFramebuffers(1, &d_->scaledFbo);
    gl->glDeleteTextures(1, &d_->scaledColor);
    gl->glDeleteRenderbuffers(1, &d_->scaledDepth);
  }
  std::lock_guard lock(sharedMutex);
  // If this is the last renderer of the group, the reset below runs ~Shared, which then uses this
  // context's functions. The lock keeps another renderer from picking up the same Shared
  // meanwhile.
  if (d_->shared) d_->shared->gl = gl;
  d_->shared.reset();
  // Comes after the reset, as this renderer's own entry has not expired before it.
  std::erase_if(sharedByGroup, [](const auto& entry) { return entry.second.expired(); });
}

// Needs a current context, and returns at once when already done. On failure `shared` stays null,
// which isValid() reports and which makes render() and prepare() do nothing.
bool SceneRenderer::initialize() {
  if (d_->shared) return true;
  auto* context = QOpenGLContext::currentContext();
  if (!context) {
    warnOnce("no current OpenGL context");
    return false;
  }
  const auto format = context->format();
  // Refuses 3.2 and accepts 3.3 and 4.0; the minor version matters only for major version 3.
  if (context->isOpenGLES() || format.majorVersion() < 3 ||
      (format.majorVersion() == 3 && format.minorVersion() < 3)) {
    warnOnce("OpenGL 3.3 is not available");
    return false;
  }
  d_->gl = context->extraFunctions();
  const auto* renderer = reinterpret_cast<const char*>(d_->gl->glGetString(GL_RENDERER));
  d_->fullShadowSize = renderer && isSoftwareRenderer(renderer) ? kSoftwareShadowSize : kShadowSize;
  d_->shadowSize = d_->fullShadowSize;
  {
    std::lock_guard lock(sharedMutex);
    auto& slot = sharedByGroup[context->shareGroup()];
    // Takes over the Shared of another renderer in the group if one is alive, so the programs are
    // built once per group. The lock is held through the build, so two renderers cannot both build
    // one.
    d_->shared = slot.lock();
    if (!d_->shared) {
      auto fresh = std::make_shared<Shared>();
      fresh->gl = d_->gl;
      if (!fresh->build()) {
        // Keeps the destructor of the failed object from making GL calls.
        fresh->gl = nullptr;
        warnOnce("the shaders do not build");
        return false;
      }
      d_->shared = fresh;
      slot = fresh;
    }
  }
  d_->gl->glGenVertexArrays(1, &d_->vao);
  return true;
}

bool SceneRenderer::isValid() const {
  return d_->shared != nullptr;
}

const Frame& SceneRenderer::lastFrame() const {
  return d_->frame;
}

// Returns the size of the area drawn, or an invalid size when nothing was: without initialize() or
// for an empty target.
QSize SceneRenderer::render(const scene::Scene& scene, const RenderOptions& options, int width,
                            int height, unsigned fbo) {
  if (!d_->shared || width <= 0 || height <= 0) return {};
  auto& d = *d_;
  auto* gl = d.gl;
  d.shared->gl = gl;  // buffers of the group are made and freed in whichever context draws
  // Frees the buffers of geometries that have gone before the new frame asks for its own.
  d.shared->purge();
  d.frame = d.build(scene, width, height);
  return d.draw(options, width, height, fbo);
}

// Draws a scene once ahead of time, limited to one pixel, so that its programs are built and its
// meshes uploaded before the first visible frame. That pixel of `fbo` is overwritten.
void SceneRenderer::prepare(const scene::Scene& scene, const RenderOptions& options, int width,
                            int height, unsigned fbo) {
  if (!d_->shared || width <= 0 || height <= 0) return;
  auto& d = *d_;
  d.shared->gl = d.gl;
  // Seen through a part of its opacity, as a scene fading in is: the states of its first frames.
  Frame frame = d.build(scene, width, height, 0.5f);
  // The methods below read the member, so the prepared frame has to be in place before the lights
  // are marked and the shadow matrices counted.
  std::swap(d.frame, frame);
  d.markShadowedLights(int(d.shadowMatrices().size()));
  // The insert succeeds only the first time a filter and shadow pattern turn up in the share
  // group; later calls stop after building the frame.
  if (d.shared->prepared.insert({options.shadowFilter == ShadowFilter::Wide, d.shadowedLights})
          .second) {
    d.draw(options, width, height, fbo, true);
    d.shadowKey.clear();  // the maps hold one pixel
  }
  std::swap(d.frame, frame);
}

Frame SceneRenderer::Impl::build(const scene::Scene& scene, int width, int height,
                                 std::optional<float> rootOpacity) {
  return buildFrame(
      scene, float(width) / float(height),
      [this](const std::shared_ptr<const Geometry>& g) {
        const auto& mesh = shared->mesh(g);
        return std::pair{mesh.boundsMin, mesh.boundsMax};
      },
      rootOpacity);
}

QSize SceneRenderer::Impl::draw(const RenderOptions& options, int width, int height, unsigned fbo,
                                bool onePixel) {
  auto& d = *this;
  // A view of 360 x 440 at 0.71 is drawn at 256 x 312. Each side is at least one pixel, however
  // small the target.
  const float scale = std::clamp(options.resolutionScale, 0.1f, 1.0f);
  const bool scaled = scale < 1;
  const int drawWidth = scaled ? std::max(1, int(std::lround(float(width) * scale))) : width;
  const int drawHeight = scaled ? std::max(1, int(std::lround(float(height) * scale))) : height;
  // Left unstretched, the picture is drawn straight into the target's corner.
  const bool inCorner = scaled && !options.stretchScaled;
  // Preparing, nothing lands outside the one pixel (the shadow maps included).
  if (onePixel) {
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glScissor(0, 0, 1, 1);
  }
  // The attribute pointers set while drawing are kept in this vertex array, and a core profile
  // refuses to draw without one.
  gl->glBindVertexArray(d.vao);
  // Full maps of 1024 become 512 at half scale; full maps of 512 at 0.4 would be 204 and stop at
  // 256.
  const int shadowSize = std::max(kMinShadowSize, int(float(d.fullShadowSize) * scale));
  if (shadowSize != d.shadowSize) {
    d.shadowSize = shadowSize;
    d.shadowLayers = 0;  // made again at the new size
  }
  // Computed once and used for both the maps and the lighting, so that layers and matrices agree.
  // The maps come first because drawing them changes the framebuffer and the viewport.
  const auto matrices = d.shadowMatrices();
  d.renderShadows(matrices);

  // scaledTarget() may bind its own framebuffer while it is evaluated; this bind then settles
  // which one is drawn to.
  gl->glBindFramebuffer(GL_FRAMEBUFFER,
                        scaled && !inCorner ? d.scaledTarget(drawWidth, drawHeight) : fbo);
  // While preparing, the one-pixel scissor is already set and must not be widened here.
  if (inCorner && !onePixel) {
    gl->glEnable(GL_SCISSOR_TEST);  // the clear too
    gl->glScissor(0, 0, drawWidth, drawHeight);
  }
  gl->glViewport(0, 0, drawWidth, drawHeight);
  // glClear leaves the depth buffer alone while depth writes are off, so they are turned on first.
  gl->glDepthMask(GL_TRUE);
  gl->glClearColor(0, 0, 0, 0);
  gl->glClearDepthf(1);
  gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (options.sky) d.drawSky(*options.sky);
  d.drawGeometry(matrices, options.shadowFilter);
  d.drawParticles();
  if (scaled && !inCorner) d.upscale(fbo, width, height);
  gl->glBindVertexArray(0);
  // Only after the upscale, so that a preparing pass touches no more than one pixel of the
  // caller's framebuffer either.
  if (onePixel || inCorner) gl->glDisable(GL_SCISSOR_TEST);
  // In the corner case the caller learns which part of the target, from the bottom left, holds the
  // picture.
  return inCorner ? QSize(drawWidth, drawHeight) : QSize(width, height);
}

}  // namespace wk::render
