// OffscreenRenderer: draws a scene into an image with its own OpenGL 3.3 core context and a
// framebuffer multisampled as a view would be (none on a software rasteriser unless asked),
// for tests, tools and benchmarks. Needs a QGuiApplication on a platform with
// OpenGL (X11; the "offscreen" platform has none): without one it logs once, isValid() is
// false and render() gives a null image. GUI thread only.
#pragma once

#include "platform/render/scene_renderer.h"

#include <QImage>
#include <QSize>
#include <memory>

namespace wk::render {

class OffscreenRenderer {
 public:
  static constexpr int kViewSamples = -1;  // as a view on this GL implementation
  explicit OffscreenRenderer(QSize size, int samples = kViewSamples);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool isValid() const;
  QSize size() const { return size_; }
  int samples() const { return samples_; }

  // The scene's presented state, premultiplied ARGB; clear where nothing is drawn and no sky
  // is given.
  QImage render(const scene::Scene& scene, const RenderOptions& options = {});
  // The same without reading the picture back (benchmarks).
  void draw(const scene::Scene& scene, const RenderOptions& options = {});
  // The framebuffer's bottom-left corner at the image's size, as a read-back view takes a picture
  // drawn at a lower scale (rows bottom to top); false without a context.
  bool readCorner(QImage& into);

  const Frame& lastFrame() const { return renderer_->lastFrame(); }

 private:
  bool makeCurrent();
  struct Gl;
  QSize size_;
  int samples_ = 0;
  std::unique_ptr<Gl> gl_;
  std::unique_ptr<SceneRenderer> renderer_ = std::make_unique<SceneRenderer>();
};

}  // namespace wk::render
