#include "platform/render/scene_view_widget.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTimerQuery>
#include <QOpenGLWidget>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/render/gl_support.h"
#include "platform/scene/animation.h"

namespace wk::render {
namespace {
// Motion the user started (a theme change, a reveal, a hover's fade).
constexpr int kFrameMs = 16;
// Ambient motion (drifting clouds, falling rain, a character's idle loop): slow enough to read
// smoothly at 20 frames a second; each frame costs a software rasteriser some 20 ms of CPU, so
// the rate is the largest lever on what a shown window costs.
constexpr int kAmbientFrameMs = 50;

std::atomic<SceneSurfaces> g_surfaces{SceneSurfaces::OpenGlWhereAvailable};

std::function<bool()>& drawsWhileInactive() {
  static std::function<bool()> asked;
  return asked;
}

// The program is the one the user works in: one of its windows has the focus. Qt derives its
// application state from the focus window on every platform; both are asked, since each
// changes with its own signal.
bool programActive() {
  const auto& asked = drawsWhileInactive();
  return (asked && asked()) || (QGuiApplication::applicationState() == Qt::ApplicationActive &&
                                QGuiApplication::focusWindow() != nullptr);
}

// Measurement hook for scripts/measure, off unless WELKINARY_MEASURE=1 is in the environment:
// once per process, when the first frame of a scene view reaches the window (a drawn scene, or
// the sky painted without OpenGL), prints "first-frame <unix ms>" to stderr.
void reportFirstFrame(SceneViewWidget* widget, bool now) {
  static bool armed = qEnvironmentVariable("WELKINARY_MEASURE") == QLatin1String("1");
  if (!armed) return;
  armed = false;
  const auto report = [] {
    std::fprintf(stderr, "first-frame %lld\n", QDateTime::currentMSecsSinceEpoch());
    std::fflush(stderr);
  };
  if (now) {
    report();
  } else {
    QObject::connect(widget, &SceneViewWidget::frameSwapped, widget, report,
                     Qt::SingleShotConnection);
  }
}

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

QColor qColor(const scene::Color& c) {
  const auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
  return QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha));
}
}  // namespace

// The GL side of a view: it hands its GL calls back to the view.
class SceneSurface final : public QOpenGLWidget {
 public:
  explicit SceneSurface(SceneViewWidget* view) : QOpenGLWidget(view), view_(view) {
    setFormat(viewFormat());
    setAttribute(Qt::WA_AlwaysStackOnTop);  // lets the clear background show what lies below
    // The pointer belongs to the view (hover), and clicks go on to what holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QOpenGLWidget::frameSwapped, view, &SceneViewWidget::frameSwapped);
  }

 protected:
  void initializeGL() override { view_->initializeGL(); }
  void paintGL() override {
    const bool drawn = view_->paintGL(defaultFramebufferObject());
    view_->drawBorder();
    if (drawn) reportFirstFrame(view_, false);
  }

 private:
  SceneViewWidget* view_;
};

// The read-back path's own context (sharing the application's resources), its framebuffer at the
// view's pixel size and the last picture, made when the first frame is drawn.
struct SceneViewWidget::ReadBack {
  QOpenGLContext context;
  QOffscreenSurface surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  QImage picture;       // premultiplied, top row first
  bool stale = true;    // the picture no longer shows what the scene presents
  bool failed = false;  // no context: the sky is painted instead

  bool makeCurrent() {
    if (failed) return false;
    if (!context.isValid()) {
      context.setFormat(viewFormat());
      context.setShareContext(QOpenGLContext::globalShareContext());
      failed = !context.create();
      if (failed) return false;
      surface.setFormat(context.format());
      surface.create();
    }
    failed = !surface.isValid() || !context.makeCurrent(&surface);
    return !failed;
  }
};

SceneViewWidget::SceneViewWidget(QWidget* parent) : QWidget(parent) {
  if (surfaces() == SceneSurfaces::OpenGlWhereAvailable && isOpenGlAvailable()) {
    if (isSoftwareRasterised()) {
      readBack_ = std::make_unique<ReadBack>();
    } else {
      surface_ = new SceneSurface(this);
    }
  }
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SceneViewWidget::onTimer);
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            &SceneViewWidget::activityChanged);
    connect(gui, &QGuiApplication::focusWindowChanged, this, &SceneViewWidget::activityChanged);
  }
}

void SceneViewWidget::setSurfaces(SceneSurfaces surfaces) {
  g_surfaces = surfaces;
}

SceneSurfaces SceneViewWidget::surfaces() {
  return g_surfaces;
}

void SceneViewWidget::setDrawsWhileInactive(std::function<bool()> draws) {
  drawsWhileInactive() = std::move(draws);
}

void SceneViewWidget::activityChanged() {
  const bool active = programActive();
  if (active == active_) return;
  active_ = active;
  if (active) {
    setNeedsDisplay();
  } else {
    schedule();
  }
}

SceneViewWidget::~SceneViewWidget() {
  releaseGl();
  // The surface destroys its context later; by then this object is no SceneViewWidget.
  if (QOpenGLContext* ctx = surface_ ? surface_->context() : nullptr) {
    disconnect(ctx, nullptr, this, nullptr);
  }
}

void SceneViewWidget::setStacksOnTop(bool onTop) {
  if (surface_) surface_->setAttribute(Qt::WA_AlwaysStackOnTop, onTop);
}

QImage SceneViewWidget::grabFramebuffer() {
  if (surface_) return surface_->grabFramebuffer();
  return grab().toImage();
}

void SceneViewWidget::releaseGl() {
  if (!renderer_) return;
  if (surface_) {
    surface_->makeCurrent();
  } else {
    readBack_->makeCurrent();
  }
  renderer_.reset();
  for (auto& q : queries_) q = {};
  if (surface_) {
    surface_->doneCurrent();
  } else {
    readBack_->fbo.reset();
    readBack_->context.doneCurrent();
  }
}

void SceneViewWidget::redraw() {
  if (surface_) {
    surface_->update();
    return;
  }
  if (readBack_) readBack_->stale = true;
  update();
}

void SceneViewWidget::setScene(std::shared_ptr<scene::Scene> scene) {
  scene_ = std::move(scene);
  playback_.restart();
  scale_.reset();
  setNeedsDisplay();
}

void SceneViewWidget::setPlaying(bool playing) {
  playback_.setPlaying(playing);
  setNeedsDisplay();
}

void SceneViewWidget::setSkyGradient(std::optional<SkyGradient> sky) {
  options_.sky = std::move(sky);
  // An opaque sky covers whatever lies below: the read-back path spares painting it each frame.
  setAttribute(Qt::WA_OpaquePaintEvent, readBack_ && options_.sky && options_.sky->top.alpha >= 1 &&
                                            options_.sky->bottom.alpha >= 1);
  setNeedsDisplay();
}

void SceneViewWidget::setBorder(const ViewBorder& border) {
  if (border == border_) return;
  border_ = border;
  redraw();
}

void SceneViewWidget::setPointerHandlers(std::function<void()> entered,
                                         std::function<void()> exited) {
  entered_ = std::move(entered);
  exited_ = std::move(exited);
}

void SceneViewWidget::setNeedsDisplay() {
  redraw();
  schedule();
}

void SceneViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (surface_) surface_->setGeometry(rect());
  if (readBack_) readBack_->stale = true;
}

// The picture read back (drawn first when the scene changed since), or without OpenGL the sky
// behind where the scene would be; then the border. Widgets over the view repainting bring the
// picture as it is.
void SceneViewWidget::paintEvent(QPaintEvent*) {
  if (surface_) return;
  const bool drawn = readBack_ && readBack_->stale && drawPicture();
  QPainter painter(this);
  if (readBack_ && !readBack_->failed && !readBack_->picture.isNull()) {
    painter.drawImage(QPointF(0, 0), readBack_->picture);
  } else if (options_.sky) {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, qColor(options_.sky->top));
    gradient.setColorAt(1, qColor(options_.sky->bottom));
    painter.fillRect(rect(), gradient);
  }
  painter.end();
  drawBorder();
  if (drawn) {
    reportFirstFrame(this, false);
    // The window's backing store is flushed once the paint events are done.
    QMetaObject::invokeMethod(this, &SceneViewWidget::frameSwapped, Qt::QueuedConnection);
  } else if (!readBack_ || readBack_->failed) {
    reportFirstFrame(this, true);
  }
}

bool SceneViewWidget::drawPicture() {
  ReadBack& target = *readBack_;
  target.stale = false;
  const QSize size(int(width() * devicePixelRatioF()), int(height() * devicePixelRatioF()));
  if (size.isEmpty() || !target.makeCurrent()) return false;
  if (!target.fbo || target.fbo->size() != size) {
    target.fbo = std::make_unique<QOpenGLFramebufferObject>(
        size, QOpenGLFramebufferObject::CombinedDepthStencil);
  }
  if (!renderer_) initializeGL();
  paintGL(target.fbo->handle());
  if (target.picture.size() != size) {
    target.picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
  }
  auto* gl = target.context.functions();
  gl->glBindFramebuffer(GL_FRAMEBUFFER, target.fbo->handle());
  // Packed as 0xAARRGGBB words: the image's own layout on any byte order.
  gl->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   target.picture.bits());
  target.picture.mirror();  // GL's rows run bottom to top
  target.picture.setDevicePixelRatio(devicePixelRatioF());
  return true;
}

void SceneViewWidget::initializeGL() {
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->initialize()) return;
  for (auto& q : queries_) {
    auto query = std::make_unique<QOpenGLTimerQuery>();
    if (query->create()) q.query = std::move(query);
  }
  if (surface_) {
    connect(surface_->context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &SceneViewWidget::releaseGl, Qt::UniqueConnection);
  }
}

bool SceneViewWidget::paintGL(unsigned fbo) {
  const int pixelWidth = int(width() * devicePixelRatioF());
  const int pixelHeight = int(height() * devicePixelRatioF());
  if (!renderer_ || !renderer_->isValid() || !scene_) {
    // Without a scene only the sky (or nothing) shows.
    if (renderer_ && renderer_->isValid()) {
      scene::Scene empty;
      renderer_->render(empty, options_, pixelWidth, pixelHeight, fbo);
    }
    return false;
  }
  // Particles move only in a run of frames; a single frame in between (a change made while the
  // picture stands still) shows them where they froze.
  if (continuous_) {
    playback_.tick(*scene_, scene::clockNow());
  } else {
    playback_.restart();
  }
  collectFrameTimes();
  options_.resolutionScale = scale_.scale();
  auto free =
      std::ranges::find_if(queries_, [](const FrameQuery& q) { return q.query && !q.pending; });
  if (free != queries_.end()) free->query->begin();
  renderer_->render(*scene_, options_, pixelWidth, pixelHeight, fbo);
  if (free != queries_.end()) {
    free->query->end();
    free->pending = true;
  }
  // Drawing stops while the window is not exposed; its next paint starts it again.
  if (!timer_.isActive()) schedule();
  return true;
}

// Frames whose drawing time the GL has measured by now; GPU time, so waiting for
// the display's refresh does not count against the budget.
void SceneViewWidget::collectFrameTimes() {
  for (auto& q : queries_) {
    if (!q.pending || !q.query->isResultAvailable()) continue;
    q.pending = false;
    scale_.addFrame(double(q.query->waitForResult()) / 1e6);
  }
}

void SceneViewWidget::drawBorder() {
  if (border_.width <= 0) return;
  QPainter painter(surface_ ? static_cast<QWidget*>(surface_) : this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The frame lies inside the bounds: the pen's centre line is half a width in.
  const double half = border_.width / 2;
  const QRectF rect = QRectF(this->rect()).adjusted(half, half, -half, -half);
  const double radius = std::max(0.0, border_.cornerRadius - half);
  painter.setPen(QPen(qColor(border_.color), border_.width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect, radius, radius);
}

void SceneViewWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The native window may be new, or Qt may have set its event mask afresh.
  cover_.follow(window()->windowHandle(), true);
  setNeedsDisplay();
}

void SceneViewWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_.stop();
  continuous_ = false;
  playback_.restart();
}

void SceneViewWidget::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (entered_) entered_();
}

void SceneViewWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (exited_) exited_();
}

// Idle views keep no timer: a change that starts drawing again comes through setNeedsDisplay
// or setPlaying. Minimised, unmapped, otherwise unexposed or entirely covered windows get no
// frames either, and ambient motion holds still while another program is active.
void SceneViewWidget::schedule() {
  // The sky alone never changes by itself.
  if (!surface_ && (!readBack_ || readBack_->failed)) return;
  QWindow* shown = window()->windowHandle();
  cover_.follow(shown);
  active_ = programActive();
  const auto rate = isVisible() && shown && shown->isExposed() && !cover_.isCovered() && scene_
                        ? playback_.drawRate(*scene_, active_)
                        : ScenePlayback::DrawRate::None;
  const bool was = continuous_;
  continuous_ = rate != ScenePlayback::DrawRate::None;
  if (!continuous_) {
    timer_.stop();
    // Particles resume where they froze.
    if (was) playback_.restart();
    return;
  }
  const int interval = rate == ScenePlayback::DrawRate::Full ? kFrameMs : kAmbientFrameMs;
  if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void SceneViewWidget::coverChanged() {
  if (cover_.isCovered()) {
    schedule();
  } else {
    // One frame at once, so the picture that shows again is current.
    setNeedsDisplay();
  }
}

void SceneViewWidget::onTimer() {
  schedule();
  // Also one last frame when a run ends, so the final presented values show.
  redraw();
}

}  // namespace wk::render
