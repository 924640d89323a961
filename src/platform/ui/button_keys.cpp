/*
 * Watches key presses across the application and turns Return or keypad Enter into a click when
 * the receiving widget is an enabled, visible push button.
 */
#include "platform/ui/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/application_filter.h"

namespace wk {

namespace {

class EnterPressesButtons : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries KeypadModifier, so that one is allowed; with Ctrl, Shift or Alt the key
    // passes on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Keys go to the focus widget: a button that hears one has the keyboard.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    // A repeat is still consumed below, so holding the key clicks once and reaches no other
    // handler.
    if (!key->isAutoRepeat()) button->click();
    return true;
  }
};

}  // namespace

void installEnterPressesButtons() {
  installApplicationFilter<EnterPressesButtons>("wkEnterPressesButtons");
}

}  // namespace wk
