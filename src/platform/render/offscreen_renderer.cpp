/*
 * Owns an OpenGL context, an offscreen surface and a framebuffer, and has a SceneRenderer draw
 * into them. The constructor sets up all of it or leaves gl_ null, and every later call tests that
 * through makeCurrent(). draw() only fills the framebuffer, while render() also copies it into an
 * image; readCorner() reads what an earlier call drew.
 */
#include "platform/render/offscreen_renderer.h"

#include "platform/core/log.h"
#include "platform/render/gl_support.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtDebug>

namespace wk::render {

struct OffscreenRenderer::Gl {
  QOpenGLContext context;
  QOffscreenSurface surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

namespace {
void warnOnce(const char* what) {
  wk::warnOnce(
      lcRender,
      QStringLiteral("Offscreen scene renderer: %1; nothing is drawn.").arg(QLatin1String(what)));
}
}  // namespace

OffscreenRenderer::OffscreenRenderer(QSize size, int samples) : size_(size) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    warnOnce("no GUI application");
    return;
  }
  auto gl = std::make_unique<Gl>();
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  gl->context.setFormat(format);
  // Joining the application's share group lets the SceneRenderer reuse the programs and meshes
  // that other renderers of the group have made.
  gl->context.setShareContext(QOpenGLContext::globalShareContext());
  if (!gl->context.create()) {
    warnOnce("no OpenGL 3.3 context");
    return;
  }
  gl->surface.setFormat(gl->context.format());
  gl->surface.create();
  if (!gl->surface.isValid() || !gl->context.makeCurrent(&gl->surface)) {
    warnOnce("the OpenGL context cannot be made current");
    return;
  }
  QOpenGLFramebufferObjectFormat fboFormat;
  fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  // The sample count for a view is asked of the current context, so this has to come after
  // makeCurrent. Other negative counts become 0.
  samples_ = samples == kViewSamples ? sampleCountForCurrentContext() : std::max(samples, 0);
  fboFormat.setSamples(samples_);
  gl->fbo = std::make_unique<QOpenGLFramebufferObject>(size, fboFormat);
  if (!gl->fbo->isValid() || !renderer_->initialize()) {
    gl->context.doneCurrent();
    return;
  }
  // Handed over only once everything has worked, so a non-null gl_ means a usable renderer.
  gl_ = std::move(gl);
}

OffscreenRenderer::~OffscreenRenderer() {
  if (!gl_) return;
  gl_->context.makeCurrent(&gl_->surface);
  gl_->fbo.reset();
  renderer_.reset();  // releases its GL objects while the context is current
  gl_->context.doneCurrent();
}

bool OffscreenRenderer::isValid() const {
  return gl_ != nullptr;
}

bool OffscreenRenderer::makeCurrent() {
  return gl_ && gl_->context.makeCurrent(&gl_->surface);
}

void OffscreenRenderer::draw(const scene::Scene& scene, const RenderOptions& options) {
  if (!makeCurrent()) return;
  renderer_->render(scene, options, size_.width(), size_.height(), gl_->fbo->handle());
  // Waits until the drawing is done, so that a time taken around draw() includes it.
  gl_->context.functions()->glFinish();
}

bool OffscreenRenderer::readCorner(QImage& into) {
  if (!makeCurrent()) return false;
  auto* gl = gl_->context.functions();
  gl->glBindFramebuffer(GL_FRAMEBUFFER, gl_->fbo->handle());
  // This format and type give 32-bit words of the form 0xAARRGGBB, as QImage's ARGB32 formats hold
  // them. The image's own size decides how much is read, so it must be allocated beforehand with
  // 32-bit pixels.
  gl->glReadPixels(0, 0, into.width(), into.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   into.bits());
  return true;
}

QImage OffscreenRenderer::render(const scene::Scene& scene, const RenderOptions& options) {
  if (!makeCurrent()) return {};
  renderer_->render(scene, options, size_.width(), size_.height(), gl_->fbo->handle());
  // Flipped, so the rows run top to bottom, unlike those of readCorner().
  return gl_->fbo->toImage(true);
}

}  // namespace wk::render
