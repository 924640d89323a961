#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/ui/menu.h"

namespace wk {

namespace {

// A QAction that knows the item it shows and the submenu model its QMenu was built from.
class ItemAction : public QAction {
 public:
  ItemAction(MenuItem* item, QObject* parent) : QAction(parent), item(item) {}
  QPointer<MenuItem> item;
  QPointer<Menu> shownSubmenu;
};

void apply(ItemAction* action, MenuItem* item) {
  action->setSeparator(item->isSeparatorItem());
  action->setText(QString::fromStdString(item->title()));
  action->setEnabled(item->isEnabled());
  action->setVisible(!item->isHidden());
  // Mixed has no picture of its own here and shows as checked.
  action->setCheckable(item->state() != ControlState::Off);
  action->setChecked(item->state() != ControlState::Off);
  action->setShortcut(item->keySequence());
  if (action->shownSubmenu != item->submenu()) {
    if (QMenu* old = action->menu()) {
      action->setMenu(static_cast<QMenu*>(nullptr));
      old->deleteLater();
    }
    action->shownSubmenu = item->submenu();
    if (Menu* submenu = item->submenu()) {
      action->setMenu(submenu->toQMenu(qobject_cast<QWidget*>(action->parent())));
    }
  }
}

void populate(QMenu* qmenu, Menu* menu) {
  // Actions go later, not now: this may run inside the triggered signal of one of them.
  for (QAction* old : qmenu->actions()) {
    qmenu->removeAction(old);
    if (old->parent() == qmenu) {
      if (QMenu* sub = old->menu()) sub->deleteLater();
      old->deleteLater();
    }
  }
  qmenu->setTitle(QString::fromStdString(menu->title()));
  for (MenuItem* item : menu->items()) {
    auto* action = new ItemAction(item, qmenu);
    apply(action, item);
    QObject::connect(action, &QAction::triggered, action, [action] {
      QPointer<ItemAction> guard(action);
      QPointer<MenuItem> chosen = action->item;
      if (!chosen) return;
      if (Menu* owner = chosen->menu()) {
        if (auto index = owner->indexOfItem(chosen)) owner->performActionForItemAtIndex(*index);
      }
      // The action toggled its own check mark; the model decides.
      if (guard && chosen) apply(guard, chosen);
    });
    qmenu->addAction(action);
  }
}

}  // namespace

QMenu* Menu::toQMenu(QWidget* parent) {
  auto* qmenu = new QMenu(parent);
  populate(qmenu, this);
  connect(this, &Menu::itemsChanged, qmenu, [this, qmenu] { populate(qmenu, this); });
  connect(this, &Menu::itemChanged, qmenu, [qmenu](MenuItem* item) {
    for (QAction* a : qmenu->actions()) {
      auto* action = dynamic_cast<ItemAction*>(a);
      if (action && action->item == item) apply(action, item);
    }
  });
  return qmenu;
}

void Menu::popUp(QPoint globalPos) {
  std::unique_ptr<QMenu> qmenu(toQMenu());
  const QList<QAction*> actions = qmenu->actions();
  qmenu->exec(globalPos, actions.isEmpty() ? nullptr : actions.front());
}

void Menu::popUp(QWidget* control) {
  if (!control) return;
  std::unique_ptr<QMenu> qmenu(toQMenu(control));
  const QSize size = qmenu->sizeHint();
  const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
  QPoint origin = at.bottomLeft() + QPoint(0, 1);
  if (QScreen* screen = control->screen()) {
    const QRect room = screen->availableGeometry();
    if (origin.y() + size.height() > room.bottom() && at.top() - size.height() >= room.top())
      origin.setY(at.top() - size.height());
    // Its right edge no further than the screen's.
    origin.setX(std::max(room.left(), std::min(origin.x(), room.right() + 1 - size.width())));
  }
  qmenu->exec(origin);
}

}  // namespace wk
