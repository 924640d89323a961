// Rounded window corners: a top-level widget whose property kCornerRadiusProperty holds a radius
// above 0 shows its content inside a rounded rectangle wherever the window is translucent. Every
// painting path of the window cuts them the same way: the window's own overlay over its widgets
// in the backing store, and a GL surface (composed apart from it) in its framebuffer. An opaque
// window keeps square corners, since nothing would show through them.
#pragma once

#include <QPointF>
#include <QSizeF>

class QObject;
class QPaintDevice;

namespace wk {

inline constexpr const char* kCornerRadiusProperty = "wkCornerRadius";

// The radius the window holds in kCornerRadiusProperty (0 without one).
double windowCornerRadius(const QObject* window);

// Clears, antialiased, what lies outside the rounded rectangle of a window of the given size, on
// a device (a widget in it) whose top-left corner lies at `origin` in the window. A device that
// misses the corners is not painted on at all.
void cutWindowCorners(QPaintDevice& device, QSizeF window, double radius, QPointF origin);

}  // namespace wk
