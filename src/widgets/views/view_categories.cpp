/*
 * Routes widget properties set by name to setters that change a view's layer, frame or scroll
 * bars. An application-wide event filter sees the property change, finds the name in a table, runs
 * the setter and writes the getter's answer back into the property. The layer getters look only at
 * a layer that already exists and give a default without one, while the layer setters create it on
 * demand. The accent switch is process state, not state of a view. installViewCategories() has to
 * run before the properties are set, since earlier assignments are not replayed.
 */
#include "widgets/views/view_categories.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/graphics/color_qt.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "widgets/text/text_view_additions.h"

namespace wk {

namespace {

bool g_colorAccent = false;

// An absent property and a value that holds no valid colour both give none, so clearing a colour
// property on a widget also clears the colour in its layer.
std::optional<Color> colorFrom(const QVariant& v) {
  if (!v.isValid()) return std::nullopt;
  const QColor c = v.value<QColor>();
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

QVariant variantOf(const std::optional<Color>& c) {
  return c ? QVariant(toQColor(*c)) : QVariant();
}

// Applies the dynamic properties forms set, then stores what the getter reads, so the property
// reads back like the member.
class CategoryFilter : public QObject {
 public:
  using Apply = std::function<QVariant(QWidget*, const QVariant&)>;

  CategoryFilter() {
    // Makes a table entry from a setter and a getter. The getter runs after the setter, so the
    // property ends up showing what the layer holds, not what was assigned.
    const auto colour = [](void (*set)(QWidget*, std::optional<Color>),
                           QVariant (*get)(const QWidget*)) {
      return [set, get](QWidget* w, const QVariant& v) {
        set(w, colorFrom(v));
        return get(w);
      };
    };
    // Sets the same layer colour as "backgroundColor", but with no colour it reads back as the
    // clear colour where the other reads back as no value.
    members_["background"] =
        colour(&setBackground, [](const QWidget* w) { return QVariant(toQColor(background(w))); });
    members_["backgroundColor"] =
        colour(&setBackgroundColor, [](const QWidget* w) { return variantOf(backgroundColor(w)); });
    members_["borderColor"] =
        colour(&setBorderColor, [](const QWidget* w) { return variantOf(borderColor(w)); });
    // A value that is not numeric converts to 0 and so sets the width to 0.
    members_["borderWidth"] = [](QWidget* w, const QVariant& v) {
      setBorderWidth(w, v.toDouble());
      return QVariant(borderWidth(w));
    };
    members_["cornerRadius"] = [](QWidget* w, const QVariant& v) {
      setCornerRadius(w, v.toDouble());
      return QVariant(cornerRadius(w));
    };
    members_["alpha"] = [](QWidget* w, const QVariant& v) {
      setViewAlpha(w, v.toDouble());
      return QVariant(viewAlpha(w));
    };
    members_["colorAccent"] = [](QWidget* w, const QVariant& v) {
      setColorAccent(w, v.toBool());
      return QVariant(colorAccent());
    };
    members_["hideScroll"] = [](QWidget* w, const QVariant& v) {
      auto* area = qobject_cast<QAbstractScrollArea*>(w);
      // On a widget that is no scroll area the value goes back unchanged, so the property stays as
      // it was assigned.
      if (!area) return v;
      setHideScroll(area, v.toBool());
      return QVariant(hideScroll(area));
    };
    // The text view's inset, which forms give as a size.
    members_["padding"] = [](QWidget* w, const QVariant& v) {
      auto* textView = qobject_cast<QTextEdit*>(w);
      if (!textView || !v.canConvert<QSizeF>()) return v;
      setTextViewPadding(textView, v.toSizeF());
      return QVariant(textViewPadding(textView));
    };
    members_["topScroll"] = [](QWidget* w, const QVariant& v) {
      auto* area = qobject_cast<QAbstractScrollArea*>(w);
      if (!area) return v;
      setTopScroll(area, v.toBool());
      return QVariant(topScroll(area));
    };
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The write-back below is itself a dynamic property change and arrives here synchronously;
    // applying_ stops it from running the setter again. Properties a class declares with
    // Q_PROPERTY, such as Box's cornerRadius, send no such event and never reach the table.
    if (event->type() != QEvent::DynamicPropertyChange || applying_ || !watched->isWidgetType())
      return false;
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    auto it = members_.find(name.toStdString());
    if (it == members_.end()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    applying_ = true;
    // The event carries only the property's name, so the new value is read from the widget.
    const QVariant shown = it->second(widget, widget->property(name.constData()));
    widget->setProperty(name.constData(), shown);
    applying_ = false;
    // The event is not consumed; the widget still receives it.
    return false;
  }

 private:
  std::map<std::string, Apply> members_;
  bool applying_ = false;
};

}  // namespace

void installViewCategories() {
  static CategoryFilter* filter = nullptr;
  // A call made before the application exists leaves the pointer null, so a later call can still
  // install the filter.
  if (filter || !QCoreApplication::instance()) return;
  filter = new CategoryFilter;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

bool colorAccent() {
  return g_colorAccent;
}

// The switch changes even without a view. Turning it off repaints nothing, so a layer painted
// earlier keeps the accent colour.
void setColorAccent(QWidget* view, bool on) {
  g_colorAccent = on;
  if (!on || !view) return;
  // The accent paints only a view that already draws a layer; it does not make one.
  if (Layer* layer = existingViewLayer(view))
    layer->setBackgroundColor(fromQColor(QApplication::palette().color(QPalette::Highlight)));
}

Color background(const QWidget* view) {
  return backgroundColor(view).value_or(Color{0, 0, 0, 0});
}
void setBackground(QWidget* view, std::optional<Color> color) {
  setBackgroundColor(view, color);
}

std::optional<Color> backgroundColor(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer ? layer->backgroundColor() : std::nullopt;
}
// Passing none clears the colour but still gives the view a layer.
void setBackgroundColor(QWidget* view, std::optional<Color> color) {
  if (view) viewLayer(view).setBackgroundColor(color);
}

std::optional<Color> borderColor(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer ? layer->borderColor() : std::nullopt;
}
void setBorderColor(QWidget* view, std::optional<Color> color) {
  if (view) viewLayer(view).setBorderColor(color);
}

double borderWidth(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer ? layer->borderWidth() : 0;
}
void setBorderWidth(QWidget* view, double width) {
  if (view) viewLayer(view).setBorderWidth(width);
}

double cornerRadius(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer ? layer->cornerRadius() : 0;
}
void setCornerRadius(QWidget* view, double radius) {
  if (!view) return;
  Layer& layer = viewLayer(view);
  layer.setMasksToBounds(true);
  const double hundredfold = radius * 100;
  // 2^63: beyond it the whole-number conversion has no value.
  if (!std::isfinite(hundredfold) || std::fabs(hundredfold) >= 9223372036854775808.0) return;
  // The cast drops the fraction: 0.129 becomes 12.9, then 12, then 0.12, and a radius below 0.01
  // becomes 0.
  const auto whole = static_cast<long long>(hundredfold);
  layer.setCornerRadius(std::fabs(static_cast<double>(whole) / 100));
}

Size viewSize(const QWidget* view) {
  return viewFrame(view).size;
}

// Each step reads the frame afresh, so the height step keeps the width just set.
void setViewSize(QWidget* view, Size size) {
  setViewWidth(view, size.width);
  setViewHeight(view, size.height);
}

void setViewWidth(QWidget* view, double width) {
  if (!view) return;
  Rect f = viewFrame(view);
  f.size.width = width;
  setViewFrame(view, f);
}

void setViewHeight(QWidget* view, double height) {
  if (!view) return;
  Rect f = viewFrame(view);
  f.size.height = height;
  setViewFrame(view, f);
}

void addSubviews(QWidget* view, const std::vector<QWidget*>& list) {
  for (QWidget* sub : list)
    if (view && sub) addSubview(view, sub);
}

void removeSubviews(QWidget* view) {
  if (!view) return;
  // Each subview leaves the view at once, but its deletion waits for the event loop, so a handler
  // of that subview may still be running.
  for (QWidget* sub : subviews(view)) {
    sub->hide();
    sub->setParent(nullptr);
    sub->deleteLater();
  }
}

bool hideScroll(const QAbstractScrollArea*) {
  return false;
}

void setHideScroll(QAbstractScrollArea* area, bool) {
  if (!area) return;
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool topScroll(const QAbstractScrollArea*) {
  return true;
}

void setTopScroll(QAbstractScrollArea* area, bool) {
  // The range of a scroll bar need not start at 0, so the top is its minimum.
  if (area) area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
}

}  // namespace wk
