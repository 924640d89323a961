#include "platform/render/scene_view_widget.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QOpenGLTimerQuery>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/render/gl_support.h"
#include "platform/scene/animation.h"

namespace wk::render {
namespace {
// The CPU time of every thread of the process: the drawing thread's frames and painting, and
// whatever other threads do for them.
double processCpuMs() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return -1;
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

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

// Measurement hooks for scripts/measure, off unless WELKINARY_MEASURE=1 is in the environment:
// once per process each, "first-paint <unix ms>" to stderr when a scene view's first picture (the
// sky at least) reaches the window, and "first-frame <unix ms>" when the first frame with a scene
// drawn does (or the sky painted without OpenGL).
enum class FirstMoment { Paint, Frame };
void reportFirst(SceneViewWidget* widget, FirstMoment moment, bool now) {
  static const bool measuring = qEnvironmentVariable("WELKINARY_MEASURE") == QLatin1String("1");
  static bool armed[2] = {measuring, measuring};
  if (!std::exchange(armed[int(moment)], false)) return;
  const auto report = [moment] {
    std::fprintf(stderr, "%s %lld\n", moment == FirstMoment::Paint ? "first-paint" : "first-frame",
                 QDateTime::currentMSecsSinceEpoch());
    std::fflush(stderr);
  };
  if (now) {
    report();
  } else {
    QObject::connect(widget, &SceneViewWidget::frameSwapped, widget, report,
                     Qt::SingleShotConnection);
  }
}

QColor qColor(const scene::Color& c) {
  const auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
  return QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha));
}
}  // namespace

SceneViewWidget::SceneViewWidget(QWidget* parent) : SceneViewWidget(nullSceneSurfaces(), parent) {}

SceneViewWidget::SceneViewWidget(const SceneSurfaceFactory& surfaces, QWidget* parent)
    : QWidget(parent) {
  setSurfaces(surfaces);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SceneViewWidget::onTimer);
  settled_.setSingleShot(true);
  connect(&settled_, &QTimer::timeout, this, &SceneViewWidget::setNeedsDisplay);
  held_.setSingleShot(true);
  held_.setTimerType(Qt::PreciseTimer);
  connect(&held_, &QTimer::timeout, this, &SceneViewWidget::redraw);
  sinceCreated_.start();
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            &SceneViewWidget::activityChanged);
    connect(gui, &QGuiApplication::focusWindowChanged, this, &SceneViewWidget::activityChanged);
  }
}

void SceneViewWidget::setSurfaces(const SceneSurfaceFactory& surfaces) {
  releaseGl();
  SceneSurface::Client client{[this] { initializeGL(); }, [this] { return paintGL(); },
                              [this] { emit frameSwapped(); }, [this] { releaseGl(); },
                              [this] { prepareGL(); }};
  surface_ = surfaces(*this, std::move(client));
  options_.stretchScaled = !surface_->stretchesPicture();
  // A picture the view paints itself reaches the server with the window's flush.
  pace_.setShortestMs(surface_->paintedByView() && x11FlushesWaitForTheServer()
                          ? AmbientPace::kShortestWithRoundTripMs
                          : AmbientPace::kShortestMs);
  surface_->setStacksOnTop(stacksOnTop_);
  // A view not shown yet draws when it shows.
  if (isVisible()) setNeedsDisplay();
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
  // The surface and its context go while this is still a SceneViewWidget.
  surface_.reset();
}

void SceneViewWidget::setStacksOnTop(bool onTop) {
  stacksOnTop_ = onTop;
  surface_->setStacksOnTop(onTop);
}

QImage SceneViewWidget::grabFramebuffer() {
  return surface_->grabFrame();
}

void SceneViewWidget::releaseGl() {
  if (!renderer_) return;
  surface_->makeContextCurrent();
  renderer_.reset();
  for (auto& q : queries_) q = {};
  surface_->doneContextCurrent();
}

void SceneViewWidget::redraw() {
  held_.stop();
  lastFrameMs_ = sinceCreated_.elapsed();
  surface_->requestFrame();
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
  // A sky that changes nothing draws nothing.
  const bool same = sky == options_.sky;
  options_.sky = std::move(sky);
  // An opaque sky covers whatever lies below: a picture the view paints spares painting that.
  setAttribute(Qt::WA_OpaquePaintEvent, hasOpenGl() && surface_->paintedByView() && options_.sky &&
                                            options_.sky->top.alpha >= 1 &&
                                            options_.sky->bottom.alpha >= 1);
  if (same) return;
  // A fade hands the sky over at every step of its own (the labels' fade, at the display's rate):
  // drawn at the pace of motion the user started; a single change at once.
  const qint64 wait = lastFrameMs_ + pace_.changeIntervalMs() - sinceCreated_.elapsed();
  if (lastFrameMs_ < 0 || wait <= 0) {
    redraw();
  } else if (!held_.isActive()) {
    held_.start(int(wait));
  }
  schedule();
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

void SceneViewWidget::prepareFirstFrame() {
  if (preparing_ || !hasOpenGl() || !scene_ || isVisible() || !window()->isVisible()) return;
  preparing_ = true;
  // Not inside the caller's change.
  QMetaObject::invokeMethod(
      this,
      [this] {
        preparing_ = false;
        if (scene_ && !isVisible() && window()->isVisible()) surface_->prepare();
      },
      Qt::QueuedConnection);
}

void SceneViewWidget::prepareGL() {
  if (!renderer_ || !renderer_->isValid() || !scene_) return;
  options_.resolutionScale = internalScale();
  renderer_->prepare(*scene_, options_, int(width() * devicePixelRatioF()),
                     int(height() * devicePixelRatioF()), surface_->framebuffer());
}

void SceneViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  surface_->setBounds(rect());
}

// A picture the view shows itself (read back, drawn first when the scene changed since), or
// without OpenGL the sky behind where the scene would be; then the border. Widgets over the view
// repainting bring the picture as it is.
void SceneViewWidget::paintEvent(QPaintEvent*) {
  if (!surface_->paintedByView()) return;
  QPainter painter(this);
  const bool pictured = surface_->paintPicture(painter);
  if (!pictured && options_.sky) {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, qColor(options_.sky->top));
    gradient.setColorAt(1, qColor(options_.sky->bottom));
    painter.fillRect(rect(), gradient);
  }
  painter.end();
  drawBorder(this);
  reportFirst(this, FirstMoment::Paint, true);
  if (!hasOpenGl()) reportFirst(this, FirstMoment::Frame, true);
}

void SceneViewWidget::initializeGL() {
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->initialize()) return;
  for (auto& q : queries_) {
    auto query = std::make_unique<QOpenGLTimerQuery>();
    if (query->create()) q.query = std::move(query);
  }
}

QSize SceneViewWidget::paintGL() {
  const int pixelWidth = int(width() * devicePixelRatioF());
  const int pixelHeight = int(height() * devicePixelRatioF());
  if (!renderer_ || !renderer_->isValid() || !scene_) {
    // Without a scene only the sky (or nothing) shows.
    QSize drawn;
    if (renderer_ && renderer_->isValid()) {
      scene::Scene empty;
      drawn = renderer_->render(empty, options_, pixelWidth, pixelHeight, surface_->framebuffer());
    }
    if (!surface_->paintedByView()) {
      drawBorder(surface_->paintDevice());
      reportFirst(this, FirstMoment::Paint, false);
    }
    return drawn;
  }
  // Particles move only in a run of frames; a single frame in between (a change made while the
  // picture stands still) shows them where they froze.
  if (continuous_) {
    playback_.tick(*scene_, scene_->clockTime());
  } else {
    playback_.restart();
  }
  collectFrameTimes();
  options_.resolutionScale = internalScale();
  auto free =
      std::ranges::find_if(queries_, [](const FrameQuery& q) { return q.query && !q.pending; });
  if (free != queries_.end()) free->query->begin();
  const QSize drawn =
      renderer_->render(*scene_, options_, pixelWidth, pixelHeight, surface_->framebuffer());
  if (free != queries_.end()) {
    free->query->end();
    free->pending = true;
  }
  if (!surface_->paintedByView()) {
    drawBorder(surface_->paintDevice());
    reportFirst(this, FirstMoment::Paint, false);
  }
  reportFirst(this, FirstMoment::Frame, false);
  // Drawing stops while the window is not exposed; its next paint starts it again.
  if (!timer_.isActive()) schedule();
  return drawn;
}

float SceneViewWidget::internalScale() const {
  const float scale = scale_.scale();
  if (!isSoftwareRasterised()) return scale;
  const qreal ratio = devicePixelRatioF();
  return std::min(scale, PixelBudget::scaleFor(int(width() * ratio), int(height() * ratio)));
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

void SceneViewWidget::drawBorder(QPaintDevice* device) {
  if (border_.width <= 0) return;
  QPainter painter(device);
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
  settled_.stop();
  held_.stop();
  continuous_ = false;
  cpuMark_ = -1;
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
  if (!hasOpenGl()) return;  // the sky alone never changes by itself
  QWindow* shown = window()->windowHandle();
  cover_.follow(shown);
  active_ = programActive();
  const bool seen = isVisible() && shown && shown->isExposed() && !cover_.isCovered() && scene_;
  const auto rate = seen ? playback_.drawRate(*scene_, active_) : ScenePlayback::DrawRate::None;
  const bool was = continuous_;
  continuous_ = rate != ScenePlayback::DrawRate::None;
  // Only a run of intervals tells what frames cost.
  if (!continuous_) cpuMark_ = -1;
  ambient_ = rate == ScenePlayback::DrawRate::Ambient;
  if (!continuous_) {
    timer_.stop();
    // Particles resume where they froze.
    if (was) playback_.restart();
    // Slow changes held while another program is active show once they have ended.
    const double left = seen ? slowChangesLeft(*scene_) : 0;
    if (left > 0) {
      settled_.start(int(std::ceil(left * 1000)) + 1);
    } else {
      settled_.stop();
    }
    return;
  }
  settled_.stop();
  const int interval = ambient_ ? pace_.intervalMs() : pace_.changeIntervalMs();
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
  // The interval just ended held the previous frame, painted and flushed.
  const double now = processCpuMs();
  if (cpuMark_ >= 0 && now >= 0) pace_.addInterval(now - cpuMark_);
  cpuMark_ = now;
  schedule();
  // Also one last frame when a run ends, so the final presented values show.
  redraw();
}

}  // namespace wk::render
