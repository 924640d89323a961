#include "platform/ui/keyboard_context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/application_filter.h"

namespace wk {

namespace {

bool isContextMenuKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
  return (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
         (key.key() == Qt::Key_Menu && mods == Qt::NoModifier);
}

constexpr const char* kName = "wkKeyboardContextMenus";

class KeyboardContextMenus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isContextMenuKey(*key)) return false;
    // The widget the key went to: the focus widget, or a window without one. A popup open
    // already takes the key as its own.
    auto* target = static_cast<QWidget*>(watched);
    if (QApplication::activePopupWidget() || !target->isEnabled()) return false;
    // Where the keyboard is in the control: its insertion point or current item; the middle
    // of a control that has neither.
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                              key->modifiers());
    QApplication::sendEvent(target, &request);
    return request.isAccepted();
  }
};

}  // namespace

void installKeyboardContextMenus() {
  installApplicationFilter<KeyboardContextMenus>(kName);
}

}  // namespace wk
