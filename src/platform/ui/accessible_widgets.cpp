#include "platform/ui/accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>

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

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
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
