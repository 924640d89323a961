// SceneViewWidget: the widget that shows a scene, the drawing side of wk::SceneView (OpenGL 3.3
// core, multisampled). It draws continuously only while it plays or an animation is running, and
// not at all while the scene is paused or the widget is hidden; particles advance with the
// animation clock while it plays. Several views share programs and meshes when the application sets
// Qt::AA_ShareOpenGLContexts before it is created. Without OpenGL the view logs once and
// stays empty.
#pragma once

#include "platform/render/playback.h"
#include "platform/render/scene_renderer.h"

#include <QOpenGLWidget>
#include <QTimer>
#include <memory>
#include <optional>

namespace wk::render {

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

  // Draws once more soon (after a change to the model that runs no animation).
  void setNeedsDisplay();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void releaseGl();
  void onTimer();
  void schedule();

  std::shared_ptr<scene::Scene> scene_;
  ScenePlayback playback_;
  RenderOptions options_;
  std::unique_ptr<SceneRenderer> renderer_;
  QTimer timer_;
  bool continuous_ = false;
};

}  // namespace wk::render
