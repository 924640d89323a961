// SceneViewWidget: the widget that shows a scene, the drawing side of wk::SceneView (OpenGL 3.3
// core, multisampled on GPUs). It draws continuously only while it plays or an animation is
// running, and not at all while the scene is paused or the widget is hidden; particles advance with
// the animation clock while it plays. A window that other windows cover entirely (X11 without a
// compositor) counts as hidden. It does not watch the scene graph: whoever changes the scene
// while the view is idle calls setNeedsDisplay (or setPlaying), which also notices newly started
// animations. Several views share programs and meshes when the application sets
// Qt::AA_ShareOpenGLContexts before it is created. Without OpenGL the view logs once and
// stays empty. When frames take longer than the budget to draw (a software rasteriser on few
// cores), the scene is drawn at a lower internal resolution and stretched (RenderScale).
#pragma once

#include "platform/render/covered_window.h"
#include "platform/render/playback.h"
#include "platform/render/render_scale.h"
#include "platform/render/scene_renderer.h"

#include <QOpenGLTimerQuery>
#include <QOpenGLWidget>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace wk::render {

// A frame drawn over the picture, inside the widget's bounds; a zero width draws none.
struct ViewBorder {
  double width = 0;
  scene::Color color{0, 0, 0, 1};
  double cornerRadius = 0;
  friend bool operator==(const ViewBorder&, const ViewBorder&) = default;
};

class SceneViewWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit SceneViewWidget(QWidget* parent = nullptr);
  ~SceneViewWidget() override;

  const std::shared_ptr<scene::Scene>& scene() const { return scene_; }
  // None shows nothing (the background only).
  void setScene(std::shared_ptr<scene::Scene> scene);

  bool isPlaying() const { return playback_.isPlaying(); }
  void setPlaying(bool playing);

  // The sky drawn behind the scene; none keeps the view clear.
  const std::optional<SkyGradient>& skyGradient() const { return options_.sky; }
  void setSkyGradient(std::optional<SkyGradient> sky);

  const ViewBorder& border() const { return border_; }
  void setBorder(const ViewBorder& border);

  // Called when the pointer enters and leaves the widget.
  void setPointerHandlers(std::function<void()> entered, std::function<void()> exited);

  // Draws once more soon, and continuously while the scene now runs an animation.
  void setNeedsDisplay();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void releaseGl();
  void onTimer();
  void schedule();
  void coverChanged();
  void drawBorder();
  void collectFrameTimes();

  // Timer queries around the scene's drawing, read back frames later without waiting.
  struct FrameQuery {
    std::unique_ptr<QOpenGLTimerQuery> query;
    bool pending = false;
  };

  std::shared_ptr<scene::Scene> scene_;
  ScenePlayback playback_;
  RenderOptions options_;
  std::unique_ptr<SceneRenderer> renderer_;
  ViewBorder border_;
  std::function<void()> entered_, exited_;
  QTimer timer_;
  bool continuous_ = false;
  RenderScale scale_;
  std::array<FrameQuery, 3> queries_;
  CoveredWindowWatch cover_{[this] { coverChanged(); }};
};

}  // namespace wk::render
