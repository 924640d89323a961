// The gradient and shadow properties as forms set them by name, for a widget class that holds a
// GradientShadowStyle member `style_` and has its two routines: the Q_PROPERTY lines go in the
// class body after Q_OBJECT, the accessors in its public section.
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include "platform/graphics/color_qt.h"
#include "widgets/views/gradient_styling.h"

// Each READ and WRITE name here must match a function in WK_GRADIENT_SHADOW_ACCESSORS, so a class
// takes both macros and a renamed accessor has to change in both. The types are Qt's own, which
// QVariant can carry when a property is set by name; the accessors convert them to the style's
// Color, Point and Size. Q_PROPERTY is read by moc, so the class using this must be in a source
// that moc processes. Every line but the last ends in a backslash, and a line comment put inside
// would swallow the lines after it.
#define WK_GRADIENT_SHADOW_PROPERTIES                                       \
  Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor)               \
  Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor)      \
  Q_PROPERTY(QPointF startPoint READ startPoint WRITE setStartPoint)        \
  Q_PROPERTY(QPointF endPoint READ endPoint WRITE setEndPoint)              \
  Q_PROPERTY(bool gradientOn READ gradientOn WRITE setGradientOn)           \
  Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)      \
  Q_PROPERTY(double shadowRadius READ shadowRadius WRITE setShadowRadius)   \
  Q_PROPERTY(float shadowOpacity READ shadowOpacity WRITE setShadowOpacity) \
  Q_PROPERTY(QSizeF shadowOffset READ shadowOffset WRITE setShadowOffset)   \
  Q_PROPERTY(bool shadowOn READ shadowOn WRITE setShadowOn)

// The two arguments are names of the widget's member functions, called without arguments: with
// (gradients, shadows), setGradientOn(true) stores the switch and later calls gradients(). Only
// the two switch setters schedule anything. The others just store, so a colour changed after the
// routine has run shows when it runs again, for instance by setting the switch again, even to the
// same value. Points and offsets are copied part by part with no flip of y: an offset of (3, -3)
// stays width 3, height -3. The last accessor returns a const reference that is valid as long as
// the widget.
#define WK_GRADIENT_SHADOW_ACCESSORS(gradientRoutine, shadowRoutine) \
  QColor topColor() const {                                          \
    return toQColor(style_.topColor);                                \
  }                                                                  \
  void setTopColor(const QColor& c) {                                \
    style_.topColor = fromQColor(c);                                 \
  }                                                                  \
  QColor bottomColor() const {                                       \
    return toQColor(style_.bottomColor);                             \
  }                                                                  \
  void setBottomColor(const QColor& c) {                             \
    style_.bottomColor = fromQColor(c);                              \
  }                                                                  \
  QPointF startPoint() const {                                       \
    return {style_.startPoint.x, style_.startPoint.y};               \
  }                                                                  \
  void setStartPoint(QPointF p) {                                    \
    style_.startPoint = {p.x(), p.y()};                              \
  }                                                                  \
  QPointF endPoint() const {                                         \
    return {style_.endPoint.x, style_.endPoint.y};                   \
  }                                                                  \
  void setEndPoint(QPointF p) {                                      \
    style_.endPoint = {p.x(), p.y()};                                \
  }                                                                  \
  bool gradientOn() const {                                          \
    return style_.gradientOn();                                      \
  }                                                                  \
  void setGradientOn(bool on) {                                      \
    style_.setGradientOn(on, [this] { gradientRoutine(); });         \
  }                                                                  \
  QColor shadowColor() const {                                       \
    return toQColor(style_.shadowColor);                             \
  }                                                                  \
  void setShadowColor(const QColor& c) {                             \
    style_.shadowColor = fromQColor(c);                              \
  }                                                                  \
  double shadowRadius() const {                                      \
    return style_.shadowRadius;                                      \
  }                                                                  \
  void setShadowRadius(double r) {                                   \
    style_.shadowRadius = r;                                         \
  }                                                                  \
  float shadowOpacity() const {                                      \
    return style_.shadowOpacity;                                     \
  }                                                                  \
  void setShadowOpacity(float o) {                                   \
    style_.shadowOpacity = o;                                        \
  }                                                                  \
  QSizeF shadowOffset() const {                                      \
    return {style_.shadowOffset.width, style_.shadowOffset.height};  \
  }                                                                  \
  void setShadowOffset(QSizeF s) {                                   \
    style_.shadowOffset = {s.width(), s.height()};                   \
  }                                                                  \
  bool shadowOn() const {                                            \
    return style_.shadowOn();                                        \
  }                                                                  \
  void setShadowOn(bool on) {                                        \
    style_.setShadowOn(on, [this] { shadowRoutine(); });             \
  }                                                                  \
  const GradientShadowStyle& gradientShadowStyle() const {           \
    return style_;                                                   \
  }
