#include "platform/render/scene_surface.h"

#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

#include "platform/graphics/rounded_corners.h"
#include "platform/render/gl_support.h"
#include "platform/render/stretch.h"
#include "platform/render/x11_window.h"

#ifdef __linux__
#include <sys/resource.h>
#endif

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
  void paintGL() override {
    client_.paint();  // a GPU stretches in the frame
    // Composed apart from the window's other widgets: the window's round corners are cut here.
    QWidget* w = window();
    if (windowShowsDesktop(w))
      cutWindowCorners(*this, w->size(), windowCornerRadius(w), mapTo(w, QPointF()));
  }

 private:
  void contextLost() { client_.contextLost(); }

  Client client_;
};

// The one offscreen context of every read-back view (sharing the application's resources), made
// with the first view's first frame and gone with the last view: a software rasteriser's context
// holds megabytes of its own and builds every program's variants again for itself: a context
// per view cost some 5 MiB of heap for each view after the first.
class ReadBackContext {
 public:
  static std::shared_ptr<ReadBackContext> shared() {
    static std::weak_ptr<ReadBackContext> current;
    if (auto context = current.lock()) return context;
    auto fresh = std::make_shared<ReadBackContext>();
    current = fresh;
    return fresh;
  }

  ReadBackContext() {
    context_.setFormat(viewFormat());
    context_.setShareContext(QOpenGLContext::globalShareContext());
    if (!context_.create()) return;
    surface_.setFormat(context_.format());
    surface_.create();
    release_.setSingleShot(true);
    release_.setInterval(2000);
    QObject::connect(&release_, &QTimer::timeout, [] { releaseCompilerCode(); });
  }

  bool isValid() const { return context_.isValid() && surface_.isValid(); }
  bool makeCurrent() { return isValid() && context_.makeCurrent(&surface_); }
  void doneCurrent() { context_.doneCurrent(); }
  QOpenGLFunctions* functions() const { return context_.functions(); }

  // Around each frame: a frame that faulted many pages in (the compiler building programs and
  // their variants, mostly) lets go of the compiler's code a little later, once the builds of
  // a new scene have settled. An ordinary frame faults in a handful.
  void frameStarts() { faults_ = minorFaults(); }
  void frameEnds() {
    constexpr long kBuildFaults = 64;
    if (minorFaults() - faults_ > kBuildFaults && !release_.isActive()) release_.start();
  }

 private:
  static long minorFaults() {
#ifdef __linux__
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0) return usage.ru_minflt;
#endif
    return 0;
  }

  QOpenGLContext context_;
  QOffscreenSurface surface_;
  long faults_ = 0;
  QTimer release_;
};

// Draws in the shared offscreen context into a framebuffer at the view's pixel size and keeps the
// last picture read back from it, made when the first frame is drawn.
class ReadBackSceneSurface final : public SceneSurface {
 public:
  ReadBackSceneSurface(QWidget& view, Client client) : view_(view), client_(std::move(client)) {}
  ~ReadBackSceneSurface() override {
    if (!context_ || !makeCurrent()) return;
    fbo_.reset();
    context_->doneCurrent();
  }

  bool draws() const override { return !failed_; }
  bool paintedByView() const override { return true; }
  bool stretchesPicture() const override { return true; }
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
  void prepare() override {
    QSize size;
    if (target(size)) client_.prepare();
  }
  QImage grabFrame() override { return view_.grab().toImage(); }
  // The border is painted by the view after the picture.
  QPaintDevice* paintDevice() override { return &view_; }
  void makeContextCurrent() override { makeCurrent(); }
  void doneContextCurrent() override {
    if (context_) context_->doneCurrent();
  }
  unsigned framebuffer() const override { return fbo_ ? fbo_->handle() : 0; }

 private:
  bool makeCurrent() {
    if (failed_) return false;
    if (!context_) context_ = ReadBackContext::shared();
    failed_ = !context_->makeCurrent();
    return !failed_;
  }

  // Makes the context current with a framebuffer at the view's pixel size; false without one.
  bool target(QSize& size) {
    const qreal ratio = view_.devicePixelRatioF();
    size = QSize(int(view_.width() * ratio), int(view_.height() * ratio));
    if (size.isEmpty() || !makeCurrent()) return false;
    if (!fbo_ || fbo_->size() != size) {
      fbo_ = std::make_unique<QOpenGLFramebufferObject>(
          size, QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    context_->frameStarts();
    if (!initialized_) {
      initialized_ = true;
      client_.initialize();
    }
    return true;
  }

  void draw() {
    stale_ = false;
    QSize size;
    if (!target(size)) return;
    const QSize drawn = client_.paint().boundedTo(size);
    context_->frameEnds();
    if (picture_.size() != size) {
      picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
      // The window's flush carries the picture (and the widgets over it); the kernel counts about
      // twice the bytes, and the socket takes more only while under half its buffer.
      reserveX11SendBuffer(std::size_t(picture_.sizeInBytes()) * 4);
    }
    const bool scaled = !drawn.isEmpty() && drawn != size;
    if (scaled && scaled_.size() != drawn) {
      scaled_ = QImage(drawn, QImage::Format_ARGB32_Premultiplied);
    }
    QImage& read = scaled ? scaled_ : picture_;
    auto* gl = context_->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo_->handle());
    // Packed as 0xAARRGGBB words: the image's own layout on any byte order.
    gl->glReadPixels(0, 0, read.width(), read.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     read.bits());
    read.mirror();  // GL's rows run bottom to top
    // Under a software rasteriser the GL stretch costs several times this.
    if (scaled) stretchBilinear(scaled_, picture_);
    picture_.setDevicePixelRatio(view_.devicePixelRatioF());
    // The window's backing store is flushed once the paint events are done.
    QMetaObject::invokeMethod(
        &view_, [frameSwapped = client_.frameSwapped] { frameSwapped(); }, Qt::QueuedConnection);
  }

  QWidget& view_;
  Client client_;
  std::shared_ptr<ReadBackContext> context_;
  std::unique_ptr<QOpenGLFramebufferObject> fbo_;
  QImage picture_;  // premultiplied, top row first
  QImage scaled_;   // the picture as drawn at a lower scale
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
