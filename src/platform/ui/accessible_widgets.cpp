/*
 * Gives Qt's accessibility layer its own interfaces for a few widget classes, through one factory
 * that the constructors below install. The factory stays for the rest of the process and also
 * answers for plain QWidget and QStackedWidget objects, so the first FrameWidget or
 * DecorativeLabel changes how containers all over the program are read.
 */
#include "platform/ui/accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>

namespace wk {

namespace {

class HiddenFromAssistiveTools : public QAccessibleWidget {
 public:
  explicit HiddenFromAssistiveTools(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text) const override { return {}; }
};

// A plain container, or a stack of pages, offers assistive tools only the children it shows: a
// page's unused buttons, a row's hidden fields or a tab that is not open are not there to read.
class ShownChildrenOnly : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  int childCount() const override { return int(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shown();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children[index])
               : nullptr;
  }
  // Counts among the shown children, as child() does, so the two agree; a widget not in that list,
  // or null, gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? int(shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }

 private:
  // Worked out afresh for each question, so showing or hiding a child needs no bookkeeping.
  // isHidden() speaks of the child itself, not its ancestors: children of a window not yet on
  // screen still count.
  QList<QWidget*> shown() const {
    QList<QWidget*> out;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // A decorative label's text is spoken by its neighbour.
      if (w && !w->isWindow() && !w->isHidden() && !qobject_cast<QFocusFrame*>(w) &&
          !qobject_cast<QMenu*>(w) && !qobject_cast<DecorativeLabel*>(w))
        out.append(w);
    }
    return out;
  }
};

// Qt asks with the object's own class name first and then with those of its bases, so
// wk::FrameWidget is answered before its base QWidget would match. Null lets Qt look further.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("QWidget"))
    return new ShownChildrenOnly(widget,
                                 widget->isWindow() ? QAccessible::Window : QAccessible::Client);
  if (className == QLatin1String("QStackedWidget"))
    return new ShownChildrenOnly(widget, QAccessible::LayeredPane);
  if (className == QLatin1String("wk::FrameWidget"))
    return new QAccessibleWidget(widget,
                                 widget->isWindow() ? QAccessible::Window : QAccessible::Client);
  if (className == QLatin1String("wk::DecorativeLabel"))
    return new HiddenFromAssistiveTools(widget);
  return nullptr;
}

void installFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFor);
    return true;
  }();
  (void)installed;
}

}  // namespace

FrameWidget::FrameWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  installFactoryOnce();
}

DecorativeLabel::DecorativeLabel(QWidget* parent) : QLabel(parent) {
  installFactoryOnce();
}

}  // namespace wk
