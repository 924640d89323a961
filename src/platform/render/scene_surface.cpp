#include "platform/render/scene_surface.h"

#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>

#include "platform/render/gl_support.h"
#include "platform/render/x11_window.h"

namespace wk::render {
namespace {

// OpenGL 3.3 core, multisampled on GPUs.
QSurfaceFormat viewFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  format.setAlphaBufferSize(8);
  format.setSamples(defaultSampleCount());
  return format;
}

// A child QOpenGLWidget over the view.
class OpenGlSceneSurface final : public QOpenGLWidget, public SceneSurface {
 public:
  OpenGlSceneSurface(QWidget& view, Client client)
      : QOpenGLWidget(&view), client_(std::move(client)) {
    setFormat(viewFormat());
    setAttribute(Qt::WA_AlwaysStackOnTop);  // lets the clear background show what lies below
    // The pointer belongs to the view (hover), and clicks go on to what holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] { client_.frameSwapped(); });
    setGeometry(view.rect());
    if (view.isVisible()) show();
  }
  // The context goes with the QOpenGLWidget, after this part: the view has released its GL
  // objects by then, and must not hear of it.
  ~OpenGlSceneSurface() override {
    if (QOpenGLContext* ctx = context()) disconnect(ctx, nullptr, this, nullptr);
  }

  bool draws() const override { return true; }
  bool paintedByView() const override { return false; }
  bool paintPicture(QPainter&) override { return false; }
  void setBounds(const QRect& rect) override { setGeometry(rect); }
  void setStacksOnTop(bool onTop) override { setAttribute(Qt::WA_AlwaysStackOnTop, onTop); }
  void requestFrame() override { update(); }
  QImage grabFrame() override { return grabFramebuffer(); }
  QPaintDevice* paintDevice() override { return this; }
  void makeContextCurrent() override { makeCurrent(); }
  void doneContextCurrent() override { doneCurrent(); }
  unsigned framebuffer() const override { return defaultFramebufferObject(); }

 protected:
  void initializeGL() override {
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &OpenGlSceneSurface::contextLost,
            Qt::UniqueConnection);
    client_.initialize();
  }
  void paintGL() override { client_.paint(); }

 private:
  void contextLost() { client_.contextLost(); }

  Client client_;
};

// An offscreen context of the view's own (sharing the application's resources), a framebuffer at
// the view's pixel size and the last picture read back from it, made when the first frame is
// drawn.
class ReadBackSceneSurface final : public SceneSurface {
 public:
  ReadBackSceneSurface(QWidget& view, Client client) : view_(view), client_(std::move(client)) {}
  ~ReadBackSceneSurface() override {
    if (!context_.isValid() || !makeCurrent()) return;
    fbo_.reset();
    context_.doneCurrent();
  }

  bool draws() const override { return !failed_; }
  bool paintedByView() const override { return true; }
  bool paintPicture(QPainter& painter) override {
    if (stale_) draw();
    if (failed_ || picture_.isNull()) return false;
    painter.drawImage(QPointF(0, 0), picture_);
    return true;
  }
  void setBounds(const QRect&) override { stale_ = true; }
  void setStacksOnTop(bool) override {}
  void requestFrame() override {
    stale_ = true;
    view_.update();
  }
  QImage grabFrame() override { return view_.grab().toImage(); }
  // The border is painted by the view after the picture.
  QPaintDevice* paintDevice() override { return &view_; }
  void makeContextCurrent() override { makeCurrent(); }
  void doneContextCurrent() override { context_.doneCurrent(); }
  unsigned framebuffer() const override { return fbo_ ? fbo_->handle() : 0; }

 private:
  bool makeCurrent() {
    if (failed_) return false;
    if (!context_.isValid()) {
      context_.setFormat(viewFormat());
      context_.setShareContext(QOpenGLContext::globalShareContext());
      failed_ = !context_.create();
      if (failed_) return false;
      surface_.setFormat(context_.format());
      surface_.create();
      initialized_ = false;
    }
    failed_ = !surface_.isValid() || !context_.makeCurrent(&surface_);
    return !failed_;
  }

  void draw() {
    stale_ = false;
    const qreal ratio = view_.devicePixelRatioF();
    const QSize size(int(view_.width() * ratio), int(view_.height() * ratio));
    if (size.isEmpty() || !makeCurrent()) return;
    if (!fbo_ || fbo_->size() != size) {
      fbo_ = std::make_unique<QOpenGLFramebufferObject>(
          size, QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    if (!initialized_) {
      initialized_ = true;
      client_.initialize();
    }
    client_.paint();
    if (picture_.size() != size) {
      picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
      // The window's flush carries the picture (and the widgets over it); the kernel counts about
      // twice the bytes, and the socket takes more only while under half its buffer.
      reserveX11SendBuffer(std::size_t(picture_.sizeInBytes()) * 4);
    }
    auto* gl = context_.functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo_->handle());
    // Packed as 0xAARRGGBB words: the image's own layout on any byte order.
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     picture_.bits());
    picture_.mirror();  // GL's rows run bottom to top
    picture_.setDevicePixelRatio(ratio);
    // The window's backing store is flushed once the paint events are done.
    QMetaObject::invokeMethod(
        &view_, [frameSwapped = client_.frameSwapped] { frameSwapped(); }, Qt::QueuedConnection);
  }

  QWidget& view_;
  Client client_;
  QOpenGLContext context_;
  QOffscreenSurface surface_;
  std::unique_ptr<QOpenGLFramebufferObject> fbo_;
  QImage picture_;  // premultiplied, top row first
  bool stale_ = true;
  bool failed_ = false;  // no context: the view paints its sky
  bool initialized_ = false;
};

// Draws nothing: the view paints itself.
class NullSceneSurface final : public SceneSurface {
 public:
  explicit NullSceneSurface(QWidget& view) : view_(view) {}

  bool draws() const override { return false; }
  bool paintedByView() const override { return true; }
  bool paintPicture(QPainter&) override { return false; }
  void setBounds(const QRect&) override {}
  void setStacksOnTop(bool) override {}
  void requestFrame() override { view_.update(); }
  QImage grabFrame() override { return view_.grab().toImage(); }
  QPaintDevice* paintDevice() override { return &view_; }
  void makeContextCurrent() override {}
  void doneContextCurrent() override {}
  unsigned framebuffer() const override { return 0; }

 private:
  QWidget& view_;
};

}  // namespace

SceneSurfaceFactory openGlSceneSurfaces() {
  return [](QWidget& view, SceneSurface::Client client) -> std::unique_ptr<SceneSurface> {
    if (!isOpenGlAvailable()) return std::make_unique<NullSceneSurface>(view);
    if (isSoftwareRasterised())
      return std::make_unique<ReadBackSceneSurface>(view, std::move(client));
    return std::make_unique<OpenGlSceneSurface>(view, std::move(client));
  };
}

SceneSurfaceFactory nullSceneSurfaces() {
  return [](QWidget& view, SceneSurface::Client) -> std::unique_ptr<SceneSurface> {
    return std::make_unique<NullSceneSurface>(view);
  };
}

}  // namespace wk::render
