// SceneViewWidget: the widget that shows a scene, the drawing side of wk::SceneView (OpenGL 3.3
// core, multisampled on GPUs, in a child QOpenGLWidget). It draws only while something on screen
// changes (ScenePlayback's rates), and not at all while the scene is paused or the widget is
// hidden; particles advance with the scene's clock while it plays. A window that other windows
// cover entirely (X11 without a compositor) counts as hidden. It does not watch the scene graph:
// whoever changes the scene while the view is idle calls setNeedsDisplay (or setPlaying), which
// also notices newly started animations. Several views share programs and meshes when the
// application sets Qt::AA_ShareOpenGLContexts before it is created. It draws on the SceneSurface
// its factory makes (scene_surface.h; none given: the null surface). With a null surface, also
// where no OpenGL context can be made (asked once per process, isOpenGlAvailable), the view has
// no GL widget at all, since one in a window breaks the window's painting, and paints its sky (or
// nothing) instead. A view can build what its scene's first frame needs while the scene waits to
// be revealed (prepareFirstFrame), so the reveal does not wait for a software rasteriser's
// compiler. When frames take longer than the budget to draw (a software rasteriser on
// few cores), the scene is drawn at a lower internal resolution and stretched (RenderScale); on a
// software rasteriser a large view draws at a lower one from the start (PixelBudget).
// Every run of frames is drawn at the pace (AmbientPace) the process's CPU time over each interval
// allows, the rasteriser's own threads counted: ambient motion at the ambient pace, motion the
// user started and a sky handed over at every step of a fade more often, within the same share
// of a core.
#pragma once

#include "platform/render/covered_window.h"
#include "platform/render/playback.h"
#include "platform/render/render_scale.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/scene_surface.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QOpenGLTimerQuery;

namespace wk::render {

// A frame drawn over the picture, inside the widget's bounds; a zero width draws none.
struct ViewBorder {
  double width = 0;
  scene::Color color{0, 0, 0, 1};
  double cornerRadius = 0;
  friend bool operator==(const ViewBorder&, const ViewBorder&) = default;
};

class SceneViewWidget : public QWidget {
  Q_OBJECT

 public:
  // On a null surface until setSurfaces.
  explicit SceneViewWidget(QWidget* parent = nullptr);
  explicit SceneViewWidget(const SceneSurfaceFactory& surfaces, QWidget* parent = nullptr);
  ~SceneViewWidget() override;

  // Draws from now on on a surface the factory makes (best before the view is first shown).
  void setSurfaces(const SceneSurfaceFactory& surfaces);
  // False when the view draws without OpenGL (the sky only).
  bool hasOpenGl() const { return surface_->draws(); }
  // Whether the picture lies over the window's other widgets, so that its clear background shows
  // what lies below (the default), or is composed in order with its siblings. A picture the
  // view paints itself (read back) is always composed in order.
  void setStacksOnTop(bool onTop);
  // The picture as drawn now (the sky and border alone without OpenGL).
  QImage grabFramebuffer();

  const std::shared_ptr<scene::Scene>& scene() const { return scene_; }
  // None shows nothing (the background only).
  void setScene(std::shared_ptr<scene::Scene> scene);

  bool isPlaying() const { return playback_.isPlaying(); }
  void setPlaying(bool playing);

  // The sky drawn behind the scene; none keeps the view clear. Setting the sky drawn already
  // draws nothing.
  const std::optional<SkyGradient>& skyGradient() const { return options_.sky; }
  void setSkyGradient(std::optional<SkyGradient> sky);

  const ViewBorder& border() const { return border_; }
  void setBorder(const ViewBorder& border);

  // Called when the pointer enters and leaves the widget.
  void setPointerHandlers(std::function<void()> entered, std::function<void()> exited);

  // Draws once more soon, and continuously while the scene now runs an animation.
  void setNeedsDisplay();
  // While the view is hidden in a shown window (its scene about to be revealed): builds what the
  // scene's first frame needs as it is lit now, on the next turn of the event loop.
  void prepareFirstFrame();

  // Asked whether ambient motion goes on while another program is active (by default it does
  // not: the pictures then stand still). For every view of the process; none restores the default.
  static void setDrawsWhileInactive(std::function<bool()> draws);

 signals:
  // A frame reached the window.
  void frameSwapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void initializeGL();
  QSize paintGL();  // the size of the picture left in the framebuffer's corner
  void releaseGl();
  void redraw();
  void onTimer();
  void schedule();
  void coverChanged();
  void activityChanged();
  void drawBorder(QPaintDevice* device);
  void collectFrameTimes();
  float internalScale() const;  // RenderScale's, lower for a large view on a software rasteriser
  void prepareGL();

  // Timer queries around the scene's drawing, read back frames later without waiting.
  struct FrameQuery {
    std::unique_ptr<QOpenGLTimerQuery> query;
    bool pending = false;
  };

  std::unique_ptr<SceneSurface> surface_;  // never null
  bool stacksOnTop_ = true;
  std::shared_ptr<scene::Scene> scene_;
  ScenePlayback playback_;
  RenderOptions options_;
  std::unique_ptr<SceneRenderer> renderer_;
  ViewBorder border_;
  std::function<void()> entered_, exited_;
  QTimer timer_;
  QTimer settled_;  // the frame that shows slow changes held while inactive, once ended
  QTimer held_;     // a change asked for sooner than the pace allows, drawn when it does
  QElapsedTimer sinceCreated_;
  qint64 lastFrameMs_ = -1;  // when the last frame was asked for (sinceCreated_)
  bool continuous_ = false;
  bool active_ = false;  // the program was active at the last look
  RenderScale scale_;
  AmbientPace pace_;
  bool ambient_ = false;  // the timer runs at the ambient pace
  double cpuMark_ = -1;   // the process's CPU time at the last tick of a run
  std::array<FrameQuery, 3> queries_;
  CoveredWindowWatch cover_{[this] { coverChanged(); }};
  bool preparing_ = false;  // prepareFirstFrame's work is queued
};

}  // namespace wk::render
