/*
 * Ties a form's widgets to the screen using them: clicks become named actions sent to a target,
 * Escape closes the presented window, and palettes follow the desktop's style. The functions share
 * no state. Each works on the widgets or window present when it is called, so call it after they
 * exist.
 */
#include "screens/form_wiring.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QVariant>

#include "platform/ui/actions.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"
#include "shared/globals.h"
#include "widgets/controllers/small_controllers.h"

namespace wk {

// The tree is searched once: buttons added under root later stay unconnected, and a second call
// makes each click send its action twice.
void connectFormActions(QObject* target, QWidget* root) {
  QPointer<QObject> self(target);
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    const QVariant action = button->property("action");
    if (!action.isValid()) continue;
    // The name is copied here, so changing the property later has no effect.
    QObject::connect(button, &QAbstractButton::clicked, target,
                     [self, button, name = action.toString().toStdString()] {
                       if (self) sendAction(self, name, button);
                     });
  }
  for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
    if (!field->isClearButtonEnabled()) continue;
    for (QToolButton* clear :
         field->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      clear->setAccessibleName(QObject::tr("Clear"));
      clear->setAccessibleDescription(QObject::tr("Clears the text typed in the field"));
    }
  }
}

void closeLastPresentedOnEscape(ViewController* presenter) {
  if (!presenter || presenter->presentedViewControllers().empty()) return;
  Window* w = presenter->presentedViewControllers().back()->presentationWindow();
  if (!w || !w->widget()) return;
  // The widget owns the shortcut. A second call for the same window would add a rival Escape
  // shortcut, and Qt then reports the key as ambiguous instead of emitting activated.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w->widget());
  QPointer<Window> target(w);
  QObject::connect(escape, &QShortcut::activated, w, [target] {
    if (target) target->performClose();
  });
}

void followInterfaceStyle(QWidget* view, const DefaultsStore& settings) {
  if (!view) return;
  if (currentInterfaceStyle(settings) != InterfaceStyle::Dark) {
    // The light palette's hint is a half-transparent black, under 4.5:1 on a white field.
    QPalette palette = view->palette();
    // Grey 112 on white gives a contrast of about 4.95:1.
    palette.setColor(QPalette::PlaceholderText, QColor(112, 112, 112));
    view->setPalette(palette);
    return;
  }
  setVibrantDarkAppearance(view);
  // What the view's children leave uncovered (beside a tab bar) shows its dark colour, not the
  // window's.
  view->setAutoFillBackground(true);
}

}  // namespace wk
