// SceneRenderer: draws a scene with OpenGL 3.3 core into a framebuffer of the current context.
// Programs and mesh buffers are shared by every renderer whose contexts share resources
// (Qt::AA_ShareOpenGLContexts); vertex arrays stay per renderer, as GL does not share them.
//
// A frame draws the sky gradient, then the meshes (opaque in tree order, transparent far to
// near) lit by diffuse and emission colours with shadow maps for shadowed lights (1024 texels
// across, 512 on a software rasteriser, down to 256 for a picture drawn at a lower scale), then
// the particles without depth writes. The lighting program is built per set of lights, their
// count and which cast shadows compiled in: llvmpipe runs both sides of a branch it cannot
// decide, so a loop over lights would pay for every shadow lookup.
//
// Without a usable context (none current, older than 3.3, a program that does not build)
// initialize() logs once per process and returns false; render() then draws nothing.
// The context that initialize() ran in must be current when the renderer is destroyed.
#pragma once

#include <QSize>
#include <memory>

#include "platform/render/frame.h"

namespace wk::render {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool initialize();
  bool isValid() const;

  // Draws the scene's presented state into framebuffer `fbo` (0: the default one) of
  // width x height pixels. Does not advance particles or animations. Returns the size of the
  // picture in the lower-left corner of `fbo`: width x height, or the drawn size when a scaled
  // picture is not stretched (RenderOptions::stretchScaled).
  QSize render(const scene::Scene& scene, const RenderOptions& options, int width, int height,
               unsigned fbo);

  // Builds the programs that drawing `scene` as it is lit now needs and draws each once, into
  // one pixel of `fbo`, in the states its first frames draw in (fading in). A software
  // rasteriser compiles a program's code for each state at its first draw, which would
  // otherwise fall in the first frame shown; a view prepares while its scene is still hidden.
  // The pixel is left as drawn; nothing is done again for lights already prepared.
  void prepare(const scene::Scene& scene, const RenderOptions& options, int width, int height,
               unsigned fbo);

  // The frame that the last render() drew (tests, tools).
  const Frame& lastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace wk::render
