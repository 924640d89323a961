#include "platform/render/scene_view_widget.h"

#include <QOpenGLContext>

#include "platform/scene/animation.h"

namespace wk::render {
namespace {
constexpr int kFrameMs = 16;
// While idle the view only looks now and then for an animation that a model change started.
constexpr int kIdleMs = 250;
}  // namespace

SceneViewWidget::SceneViewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  format.setAlphaBufferSize(8);
  format.setSamples(4);
  setFormat(format);
  setAttribute(Qt::WA_AlwaysStackOnTop);  // lets the clear background show what lies below
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SceneViewWidget::onTimer);
}

SceneViewWidget::~SceneViewWidget() {
  releaseGl();
}

void SceneViewWidget::releaseGl() {
  if (!renderer_) return;
  makeCurrent();
  renderer_.reset();
  doneCurrent();
}

void SceneViewWidget::setScene(std::shared_ptr<scene::Scene> scene) {
  scene_ = std::move(scene);
  playback_.restart();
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

void SceneViewWidget::setNeedsDisplay() {
  update();
  schedule();
}

void SceneViewWidget::initializeGL() {
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->initialize()) return;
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
    return;
  }
  playback_.tick(*scene_, scene::clockNow());
  renderer_->render(*scene_, options_, int(width() * devicePixelRatioF()),
                    int(height() * devicePixelRatioF()), defaultFramebufferObject());
}

void SceneViewWidget::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  setNeedsDisplay();
}

void SceneViewWidget::hideEvent(QHideEvent* event) {
  QOpenGLWidget::hideEvent(event);
  timer_.stop();
  playback_.restart();
}

void SceneViewWidget::schedule() {
  if (!isVisible()) {
    timer_.stop();
    return;
  }
  continuous_ = scene_ && playback_.needsContinuousDrawing(*scene_);
  const int interval = continuous_ ? kFrameMs : kIdleMs;
  if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void SceneViewWidget::onTimer() {
  if (!isVisible()) {
    timer_.stop();
    return;
  }
  const bool wasContinuous = continuous_;
  schedule();
  // One last frame when a run ends, so the final presented values show.
  if (continuous_ || wasContinuous) update();
}

}  // namespace wk::render
