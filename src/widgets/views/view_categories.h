// Members every view has, for forms to set by name and for the controls to read: the
// process-wide accent switch, layer styling (background, border, corner radius), alpha, size,
// adding and removing subviews, and the scroll triggers of scroll areas. Forms set them as
// dynamic properties ("cornerRadius", "borderColor", ...); installViewCategories() makes every
// such assignment go through the setters below, and the property then reads back what the
// matching getter gives.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

namespace wk {

// Routes the dynamic properties "colorAccent", "background", "backgroundColor", "borderColor",
// "borderWidth", "cornerRadius", "alpha", "hideScroll" and "topScroll" of every widget to the
// members below, and "padding" of a text view to setTextViewPadding. Idempotent; needs the
// application object. The program installs it before it loads its first form.
void installViewCategories();

// One switch for the whole process, initially off. Turning it on through a view paints that
// view's layer (when it has one) with the system accent colour, once.
bool colorAccent();
void setColorAccent(QWidget* view, bool on);

// The layer's background colour: background() gives the clear colour and backgroundColor()
// none when there is no layer or no colour. Setters make the view layer-backed.
Color background(const QWidget* view);
void setBackground(QWidget* view, std::optional<Color> color);
std::optional<Color> backgroundColor(const QWidget* view);
void setBackgroundColor(QWidget* view, std::optional<Color> color);
std::optional<Color> borderColor(const QWidget* view);
void setBorderColor(QWidget* view, std::optional<Color> color);
double borderWidth(const QWidget* view);
void setBorderWidth(QWidget* view, double width);
// The radius is kept as the hundredfold truncated toward zero, made positive (10.567 gives 10.56,
// -4 gives 4); the layer clips to its bounds. A value whose hundredfold is no finite 64-bit
// integer leaves the radius as it was.
double cornerRadius(const QWidget* view);
void setCornerRadius(QWidget* view, double radius);

// Frame size members: setting the size changes the width, then the height (two frame changes).
Size viewSize(const QWidget* view);
void setViewSize(QWidget* view, Size size);
void setViewWidth(QWidget* view, double width);
void setViewHeight(QWidget* view, double height);
void addSubviews(QWidget* view, const std::vector<QWidget*>& subviews);
// Removes (and deletes later) every subview the view has when called.
void removeSubviews(QWidget* view);

// Triggers: the value is not consulted and reading gives the fixed flag (off, off, on).
// hideScroll: both scroll bars off. topScroll: the content shows its top.
bool hideScroll(const QAbstractScrollArea* area);
void setHideScroll(QAbstractScrollArea* area, bool ignored);
bool topScroll(const QAbstractScrollArea* area);
void setTopScroll(QAbstractScrollArea* area, bool ignored);

}  // namespace wk
