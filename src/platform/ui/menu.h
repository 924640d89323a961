// Menus as models: a Menu is an ordered list of MenuItems, each with a title, a tag and an
// identifier (Qt properties "tag" and "identifier", like every sender), an action by name and
// an optional target (none: the responder chain), a key equivalent, a state, enabled and
// hidden flags, an optional submenu and a represented value. Choosing an item sends its action
// with the item as sender (see actions.h). toQMenu builds a QMenu that shows the model and
// follows its changes; popUp shows one as a context menu and returns when it closes.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/control_state.h"

class QMenu;
class QWidget;

namespace wk {

class Menu;

struct KeyModifier {
  static constexpr unsigned Shift = 1u << 0;
  static constexpr unsigned Control = 1u << 1;
  static constexpr unsigned Option = 1u << 2;
  static constexpr unsigned Command = 1u << 3;  // the Ctrl key on this desktop
};

class MenuItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(int tag READ tag WRITE setTag NOTIFY changed)
  Q_PROPERTY(QString identifier READ identifierText WRITE setIdentifierText NOTIFY changed)

 public:
  explicit MenuItem(std::string title = {}, std::string action = {},
                    std::string keyEquivalent = {});
  ~MenuItem() override;
  static std::unique_ptr<MenuItem> separatorItem();

  // The menu holding this item, if any.
  Menu* menu() const;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  int tag() const { return tag_; }
  void setTag(int tag);
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier);

  const std::string& action() const { return action_; }
  void setAction(std::string action);
  // A target that is destroyed later leaves the item with no one to send to; it does not fall
  // back to the responder chain, which only items without a target use.
  QObject* target() const { return target_; }
  void setTarget(QObject* target);
  bool hasTarget() const { return hasTarget_; }

  // A single character; an upper-case letter adds Shift. The mask is Command by default.
  const std::string& keyEquivalent() const { return keyEquivalent_; }
  void setKeyEquivalent(std::string key);
  unsigned keyEquivalentModifierMask() const { return modifierMask_; }
  void setKeyEquivalentModifierMask(unsigned mask);
  // The shortcut the desktop shows, e.g. Ctrl+Q for "q" with Command; empty without a key.
  QKeySequence keySequence() const;

  ControlState state() const { return state_; }
  void setState(ControlState state);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool isSeparatorItem() const { return separator_; }

  // The item owns its submenu.
  Menu* submenu() const { return submenu_.get(); }
  void setSubmenu(std::unique_ptr<Menu> submenu);
  bool hasSubmenu() const { return submenu_ != nullptr; }

  const Value& representedObject() const { return representedObject_; }
  void setRepresentedObject(Value value);

 signals:
  void changed();

 private:
  QString identifierText() const { return QString::fromStdString(identifier_); }
  void setIdentifierText(const QString& identifier) { setIdentifier(identifier.toStdString()); }

  std::string title_;
  int tag_ = 0;
  std::string identifier_;
  std::string action_;
  QPointer<QObject> target_;
  bool hasTarget_ = false;
  std::string keyEquivalent_;
  unsigned modifierMask_ = KeyModifier::Command;
  ControlState state_ = ControlState::Off;
  bool enabled_ = true;
  bool hidden_ = false;
  bool separator_ = false;
  std::unique_ptr<Menu> submenu_;
  Value representedObject_;
};

class Menu : public QObject {
  Q_OBJECT

 public:
  explicit Menu(std::string title = {}, QObject* parent = nullptr);
  ~Menu() override;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);

  const std::vector<MenuItem*>& items() const { return items_; }
  std::size_t numberOfItems() const { return items_.size(); }
  // nullptr when there is no such item.
  MenuItem* itemAtIndex(std::size_t index) const;
  MenuItem* itemWithTag(int tag) const;
  MenuItem* itemWithTitle(std::string_view title) const;
  std::optional<std::size_t> indexOfItem(const MenuItem* item) const;

  // The menu owns its items; the index is clamped to the end.
  MenuItem* addItem(std::unique_ptr<MenuItem> item);
  MenuItem* addItemWithTitle(std::string title, std::string action, std::string keyEquivalent = {});
  MenuItem* insertItem(std::unique_ptr<MenuItem> item, std::size_t index);
  // Removing destroys the item; a missing index or foreign item is ignored.
  void removeItemAtIndex(std::size_t index);
  void removeItem(MenuItem* item);
  void removeAllItems();

  // Sends the item's action with the item as sender. False when there is no such item, it is
  // disabled or a separator, or nothing answers the action.
  bool performActionForItemAtIndex(std::size_t index);

  // A QMenu (owned by parent, or by the caller without one) that shows this menu now and
  // after every change of it or its items.
  QMenu* toQMenu(QWidget* parent = nullptr);
  // Shows the menu as a context menu with its first item at globalPos; returns when it closes.
  void popUp(QPoint globalPos);
  // Shows the menu at a control, as a button's menu opens: under it, or above it where the
  // screen has no room below; returns when it closes.
  void popUp(QWidget* control);

 signals:
  // Items were added or removed, or the title changed.
  void itemsChanged();
  void itemChanged(wk::MenuItem* item);

 private:
  std::string title_;
  std::vector<MenuItem*> items_;  // children of this object
};

}  // namespace wk
