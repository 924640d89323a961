#include "platform/render/scene_surface.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

#include "platform/render/gl_support.h"

namespace wk::render {
namespace {

// A child QOpenGLWidget over the view: OpenGL 3.3 core, multisampled on GPUs.
class OpenGlSceneSurface final : public QOpenGLWidget, public SceneSurface {
 public:
  OpenGlSceneSurface(QWidget& view, Client client)
      : QOpenGLWidget(&view), client_(std::move(client)) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    format.setSamples(defaultSampleCount());
    setFormat(format);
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

// Draws nothing: the view paints itself.
class NullSceneSurface final : public SceneSurface {
 public:
  explicit NullSceneSurface(QWidget& view) : view_(view) {}

  bool draws() const override { return false; }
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
    return std::make_unique<OpenGlSceneSurface>(view, std::move(client));
  };
}

SceneSurfaceFactory nullSceneSurfaces() {
  return [](QWidget& view, SceneSurface::Client) -> std::unique_ptr<SceneSurface> {
    return std::make_unique<NullSceneSurface>(view);
  };
}

}  // namespace wk::render
