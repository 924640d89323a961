// Rounded window corners: a top-level widget whose property kCornerRadiusProperty holds a radius
// above 0 shows its content inside a rounded rectangle while the desktop shows through it (the
// property kShowsDesktopProperty: translucent, and a compositor draws now). Every painting path
// of the window cuts them the same way: the window's own overlay over its widgets in the backing
// store, and a GL surface (composed apart from it) in its framebuffer. Otherwise the window keeps
// square corners, since nothing would show through them (cut, they would be black).
#pragma once

#include <QPointF>
#include <QSizeF>

class QObject;
class QPaintDevice;

namespace wk {

inline constexpr const char* kCornerRadiusProperty = "wkCornerRadius";
inline constexpr const char* kShowsDesktopProperty = "wkShowsDesktop";

// Whether the window's clear parts let the desktop through now (kShowsDesktopProperty).
bool windowShowsDesktop(const QObject* window);

// The radius the window holds in kCornerRadiusProperty (0 without one).
double windowCornerRadius(const QObject* window);

// Clears, antialiased, what lies outside the rounded rectangle of a window of the given size, on
// a device (a widget in it) whose top-left corner lies at `origin` in the window. A device that
// misses the corners is not painted on at all.
void cutWindowCorners(QPaintDevice& device, QSizeF window, double radius, QPointF origin);

}  // namespace wk
