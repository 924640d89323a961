// What the custom controls share: the clear-colour test, the desktop's accent colour and its
// shifted variants, a tracking rectangle that reports the pointer entering and leaving it, the
// end of a live resize, and the padding geometry of padded cells.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

namespace wk {

// Equal to the clear colour (0, 0, 0, 0) as a colour, not by identity.
bool isClear(const Color& color);
// The desktop's accent colour: the palette's highlight, read afresh on every call.
Color controlAccentColor();
// Red, green and blue each raised by s and capped at 1 (no lower bound); opaque.
Color shiftedColor(const Color& color, double s);

// A rectangle of a view that reports the pointer entering and leaving it. It keeps the
// rectangle it was installed with: a view that grows later is tracked over its old bounds
// until a new rectangle replaces it. Pointer positions come from the view's enter, move and
// leave events; pointerAt() feeds one directly.
class TrackingRect : public QObject {
 public:
  TrackingRect(QWidget* view, std::function<void(bool inside)> onChange);

  // Replaces any earlier rectangle; assumeInside makes the first report an exit. Returns the
  // rectangle's number, new for each installation.
  int install(const QRectF& rect, bool assumeInside);
  void remove();
  std::optional<QRectF> rect() const { return rect_; }
  int number() const { return number_; }

  // The pointer at a position in the view, or gone from it.
  void pointerAt(std::optional<QPointF> position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* view_;
  std::function<void(bool)> onChange_;
  std::optional<QRectF> rect_;
  bool inside_ = false;
  int number_ = 0;
};

// The view's bounds as a rectangle in its own coordinates.
QRectF boundsOf(const QWidget* view);

// Calls ended() once a view's size has stopped changing for kLiveResizeSettle seconds: the end
// of a live resize, since a window manager reports only the sizes on the way.
inline constexpr double kLiveResizeSettle = 0.25;
class LiveResizeWatcher : public QObject {
 public:
  LiveResizeWatcher(QWidget* view, std::function<void()> ended);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> ended_;
  int generation_ = 0;
};

// The inner margin of a padded cell: width on the left and right, height at top and bottom.
struct PaddedCell {
  Size padding{14, 12};

  // The base cell size with its height grown by twice the vertical padding.
  Size cellSizeForBounds(Size base) const { return {base.width, base.height + 2 * padding.height}; }
  // The rectangle the text is drawn, edited and selected in.
  QRectF titleRectForBounds(const QRectF& bounds) const {
    return bounds.adjusted(padding.width, padding.height, -padding.width, -padding.height);
  }
};

}  // namespace wk
