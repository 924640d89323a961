#include "platform/render/scene_view_widget.h"

#include <QDateTime>
#include <QOpenGLContext>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "platform/render/gl_support.h"
#include "platform/scene/animation.h"

namespace wk::render {
namespace {
constexpr int kFrameMs = 16;
// Endless loops alone in a view that does not play: slow motion that reads smoothly enough.
constexpr int kModestFrameMs = 50;

// Measurement hook for scripts/measure, off unless WELKINARY_MEASURE=1 is in the environment:
// once per process, when the first frame that drew a scene reaches the window, prints
// "first-frame <unix ms>" to stderr.
void reportFirstSceneFrame(QOpenGLWidget* widget) {
  static bool armed = qEnvironmentVariable("WELKINARY_MEASURE") == QLatin1String("1");
  if (!armed) return;
  armed = false;
  QObject::connect(
      widget, &QOpenGLWidget::frameSwapped, widget,
      [] {
        std::fprintf(stderr, "first-frame %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stderr);
      },
      Qt::SingleShotConnection);
}
}  // namespace

SceneViewWidget::SceneViewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  format.setAlphaBufferSize(8);
  format.setSamples(defaultSampleCount());
  setFormat(format);
  setAttribute(Qt::WA_AlwaysStackOnTop);  // lets the clear background show what lies below
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SceneViewWidget::onTimer);
}

SceneViewWidget::~SceneViewWidget() {
  releaseGl();
  // The base class destroys the context later; by then this object is no SceneViewWidget.
  if (QOpenGLContext* ctx = context()) disconnect(ctx, nullptr, this, nullptr);
}

void SceneViewWidget::releaseGl() {
  if (!renderer_) return;
  makeCurrent();
  renderer_.reset();
  for (auto& q : queries_) q = {};
  doneCurrent();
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
  setNeedsDisplay();
}

void SceneViewWidget::setBorder(const ViewBorder& border) {
  if (border == border_) return;
  border_ = border;
  update();
}

void SceneViewWidget::setPointerHandlers(std::function<void()> entered,
                                         std::function<void()> exited) {
  entered_ = std::move(entered);
  exited_ = std::move(exited);
}

void SceneViewWidget::setNeedsDisplay() {
  update();
  schedule();
}

void SceneViewWidget::initializeGL() {
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->initialize()) return;
  for (auto& q : queries_) {
    auto query = std::make_unique<QOpenGLTimerQuery>();
    if (query->create()) q.query = std::move(query);
  }
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneViewWidget::releaseGl,
          Qt::UniqueConnection);
}

void SceneViewWidget::paintGL() {
  if (!renderer_ || !renderer_->isValid() || !scene_) {
    // Without a scene only the sky (or nothing) shows.
    if (renderer_ && renderer_->isValid()) {
      scene::Scene empty;
      renderer_->render(empty, options_, int(width() * devicePixelRatioF()),
                        int(height() * devicePixelRatioF()), defaultFramebufferObject());
    }
    drawBorder();
    return;
  }
  playback_.tick(*scene_, scene::clockNow());
  collectFrameTimes();
  options_.resolutionScale = scale_.scale();
  auto free =
      std::ranges::find_if(queries_, [](const FrameQuery& q) { return q.query && !q.pending; });
  if (free != queries_.end()) free->query->begin();
  renderer_->render(*scene_, options_, int(width() * devicePixelRatioF()),
                    int(height() * devicePixelRatioF()), defaultFramebufferObject());
  if (free != queries_.end()) {
    free->query->end();
    free->pending = true;
  }
  drawBorder();
  reportFirstSceneFrame(this);
  // Drawing stops while the window is not exposed; its next paint starts it again.
  if (!timer_.isActive()) schedule();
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
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
  const auto& c = border_.color;
  // The frame lies inside the bounds: the pen's centre line is half a width in.
  const double half = border_.width / 2;
  const QRectF rect = QRectF(this->rect()).adjusted(half, half, -half, -half);
  const double radius = std::max(0.0, border_.cornerRadius - half);
  painter.setPen(QPen(QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)),
                      border_.width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect, radius, radius);
}

void SceneViewWidget::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  // The native window may be new, or Qt may have set its event mask afresh.
  cover_.follow(window()->windowHandle(), true);
  setNeedsDisplay();
}

void SceneViewWidget::hideEvent(QHideEvent* event) {
  QOpenGLWidget::hideEvent(event);
  timer_.stop();
  playback_.restart();
}

void SceneViewWidget::enterEvent(QEnterEvent* event) {
  QOpenGLWidget::enterEvent(event);
  if (entered_) entered_();
}

void SceneViewWidget::leaveEvent(QEvent* event) {
  QOpenGLWidget::leaveEvent(event);
  if (exited_) exited_();
}

// Idle views keep no timer: a change that starts drawing again comes through setNeedsDisplay
// or setPlaying.
// Minimised, unmapped, otherwise unexposed or entirely covered windows get no frames either.
void SceneViewWidget::schedule() {
  QWindow* shown = window()->windowHandle();
  cover_.follow(shown);
  const auto rate = isVisible() && shown && shown->isExposed() && !cover_.isCovered() && scene_
                        ? playback_.drawRate(*scene_)
                        : ScenePlayback::DrawRate::None;
  continuous_ = rate != ScenePlayback::DrawRate::None;
  if (!continuous_) {
    timer_.stop();
    return;
  }
  const int interval = rate == ScenePlayback::DrawRate::Full ? kFrameMs : kModestFrameMs;
  if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void SceneViewWidget::coverChanged() {
  if (cover_.isCovered()) {
    schedule();
    // Particles resume where they froze, as after a hide.
    playback_.restart();
  } else {
    // One frame at once, so the picture that shows again is current.
    setNeedsDisplay();
  }
}

void SceneViewWidget::onTimer() {
  schedule();
  // Also one last frame when a run ends, so the final presented values show.
  update();
}

}  // namespace wk::render
