// SceneSurface: what a scene view draws on. On a GPU the OpenGL surface is a child widget over the
// view with a context of its own, in which the view's renderer draws; on a software rasteriser
// the view draws into an offscreen context and paints the picture it reads back like any widget,
// so the window stays a plain raster window (composing it with GL each frame cost more than the
// scene); the null surface draws nothing, and the view paints its sky (or nothing) itself, as
// where OpenGL is missing. Whoever makes or
// binds a view chooses its surfaces through a SceneSurfaceFactory: the program gives OpenGL
// surfaces (the screens get the factory from their services), tests of screens null ones, so
// that no GL driver comes up there and the leak checker stays on. The child GL surface, composed
// apart from the window's backing store, cuts the window's round corners (rounded_corners.h) in
// its own picture. Main thread only.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;
class QWidget;

namespace wk::render {

class SceneSurface {
 public:
  // The view's side, called by a drawing surface with its context current.
  struct Client {
    std::function<void()> initialize;  // the context is new
    // Draws a frame into framebuffer(); the size of the picture in its lower-left corner.
    std::function<QSize()> paint;
    std::function<void()> frameSwapped;  // a frame reached the window
    std::function<void()> contextLost;   // the context goes: release what was made in it
    std::function<void()> prepare;       // builds ahead what the first frame needs
  };

  virtual ~SceneSurface() = default;
  // False for a surface that draws nothing.
  virtual bool draws() const = 0;
  // Whether the view shows the picture in its own paint event (paintPicture) rather than the
  // surface over it.
  virtual bool paintedByView() const = 0;
  // Paints the picture, drawing a frame first when one was asked for since; false when there is
  // none (the view then paints its sky).
  virtual bool paintPicture(QPainter& painter) = 0;
  // Whether a picture drawn at a lower scale is left to the surface to stretch
  // (RenderOptions::stretchScaled false).
  virtual bool stretchesPicture() const { return false; }
  // Follows the view's bounds.
  virtual void setBounds(const QRect& rect) = 0;
  // Whether the picture lies over the window's other widgets.
  virtual void setStacksOnTop(bool onTop) = 0;
  // A frame on a later paint.
  virtual void requestFrame() = 0;
  // Has the client prepare its first frame in the surface's context and framebuffer, where
  // building programs costs a first frame much (a software rasteriser); nothing elsewhere.
  virtual void prepare() {}
  // The picture as drawn now.
  virtual QImage grabFrame() = 0;
  // Where the view paints over its picture (the border).
  virtual QPaintDevice* paintDevice() = 0;
  // Around GL work outside a paint.
  virtual void makeContextCurrent() = 0;
  virtual void doneContextCurrent() = 0;
  // The framebuffer a frame is drawn into; valid while painting.
  virtual unsigned framebuffer() const = 0;
};

// Makes the surface of `view` (the parent of a child surface), which calls back through `client`.
using SceneSurfaceFactory =
    std::function<std::unique_ptr<SceneSurface>(QWidget& view, SceneSurface::Client client)>;

// OpenGL surfaces where a context can be made (asked once per process), null ones elsewhere.
SceneSurfaceFactory openGlSceneSurfaces();
// Surfaces that draw nothing.
SceneSurfaceFactory nullSceneSurfaces();

}  // namespace wk::render
