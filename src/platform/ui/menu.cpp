/*
 * Keeps the menu model and announces its changes, leaving display to whoever listens. An item's
 * setters emit changed, which its Menu passes on as itemChanged with the item attached; adding,
 * removing or retitling emits itemsChanged instead. Items are QObject children of their Menu, and
 * items_ holds plain pointers to them in display order, so the list and the ownership have to
 * change together. Choosing an item ends in performActionForItemAtIndex, which checks it and hands
 * its action to sendAction.
 */
#include "platform/ui/menu.h"

#include <algorithm>

#include "platform/ui/actions.h"

namespace wk {

MenuItem::MenuItem(std::string title, std::string action, std::string keyEquivalent)
    : title_(std::move(title)),
      action_(std::move(action)),
      keyEquivalent_(std::move(keyEquivalent)) {}

MenuItem::~MenuItem() = default;

std::unique_ptr<MenuItem> MenuItem::separatorItem() {
  // The flags are set directly because nobody can be connected to a new item yet.
  auto item = std::make_unique<MenuItem>();
  item->separator_ = true;
  item->enabled_ = false;
  return item;
}

// Derived from the QObject parent, so it is null until insertItem adopts the item.
Menu* MenuItem::menu() const {
  return qobject_cast<Menu*>(parent());
}

namespace {
template <typename T>
void assign(MenuItem* item, T& field, T value) {
  // Setting an equal value stays silent, which spares listeners a needless refresh.
  if (field == value) return;
  field = std::move(value);
  emit item->changed();
}
}  // namespace

void MenuItem::setTitle(std::string title) {
  assign(this, title_, std::move(title));
}
void MenuItem::setTag(int tag) {
  assign(this, tag_, tag);
}
void MenuItem::setIdentifier(std::string identifier) {
  assign(this, identifier_, std::move(identifier));
}
void MenuItem::setAction(std::string action) {
  assign(this, action_, std::move(action));
}
void MenuItem::setKeyEquivalent(std::string key) {
  assign(this, keyEquivalent_, std::move(key));
}
void MenuItem::setKeyEquivalentModifierMask(unsigned mask) {
  assign(this, modifierMask_, mask);
}
void MenuItem::setState(ControlState state) {
  assign(this, state_, state);
}
void MenuItem::setEnabled(bool enabled) {
  assign(this, enabled_, enabled);
}
void MenuItem::setHidden(bool hidden) {
  assign(this, hidden_, hidden);
}
void MenuItem::setRepresentedObject(Value value) {
  assign(this, representedObject_, std::move(value));
}

// hasTarget_ remembers that a target was given even after the QPointer has cleared itself, which
// is how a destroyed target is told apart from none. No signal is sent.
void MenuItem::setTarget(QObject* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
}

void MenuItem::setSubmenu(std::unique_ptr<Menu> submenu) {
  // The submenu also becomes a QObject child; whichever way it is deleted through submenu_, it
  // detaches itself from this parent, so it isn't destroyed twice.
  if (submenu) submenu->setParent(this);
  submenu_ = std::move(submenu);
  emit changed();
}

QKeySequence MenuItem::keySequence() const {
  // Converting to UCS-4 makes a character outside the basic plane one element; only the first
  // element is used.
  const QList<uint> key = QString::fromStdString(keyEquivalent_).toUcs4();
  if (key.isEmpty()) return {};
  Qt::KeyboardModifiers modifiers;
  // Qt's ControlModifier is the Ctrl key here, so Command takes it and Control moves to Meta.
  if (modifierMask_ & KeyModifier::Command) modifiers |= Qt::ControlModifier;
  if (modifierMask_ & KeyModifier::Control) modifiers |= Qt::MetaModifier;
  if (modifierMask_ & KeyModifier::Option) modifiers |= Qt::AltModifier;
  if (modifierMask_ & KeyModifier::Shift) modifiers |= Qt::ShiftModifier;
  const char32_t c = key.front();
  int code = 0;
  switch (c) {
    case U'\r':
    case U'\n':
      code = Qt::Key_Return;
      break;
    case U'\t':
      code = Qt::Key_Tab;
      break;
    case U'\x1b':
      code = Qt::Key_Escape;
      break;
    case U'\b':
    case U'\x7f':
      code = Qt::Key_Backspace;
      break;
    default:
      // Tested before the case is folded below: "Q" with Command gives Ctrl+Shift+Q, while "q"
      // gives Ctrl+Q.
      if (QChar::isUpper(c)) modifiers |= Qt::ShiftModifier;
      // Printable keys share their code with the upper-case character.
      code = static_cast<int>(QChar::toUpper(c));
  }
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(code)));
}

Menu::Menu(std::string title, QObject* parent) : QObject(parent), title_(std::move(title)) {}

Menu::~Menu() {
  // The items are children and go with the menu; forget them first so nothing reads the list
  // while they are destroyed.
  items_.clear();
}

void Menu::setTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  emit itemsChanged();
}

MenuItem* Menu::itemAtIndex(std::size_t index) const {
  return index < items_.size() ? items_[index] : nullptr;
}

// The first match in menu order wins. Items start with tag 0, so looking up 0 finds the first item
// left untagged, separators included.
MenuItem* Menu::itemWithTag(int tag) const {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [tag](const MenuItem* i) { return i->tag() == tag; });
  return it == items_.end() ? nullptr : *it;
}

MenuItem* Menu::itemWithTitle(std::string_view title) const {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [title](const MenuItem* i) { return i->title() == title; });
  return it == items_.end() ? nullptr : *it;
}

std::optional<std::size_t> Menu::indexOfItem(const MenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - items_.begin());
}

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item) {
  return insertItem(std::move(item), items_.size());
}

MenuItem* Menu::addItemWithTitle(std::string title, std::string action, std::string keyEquivalent) {
  return addItem(
      std::make_unique<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent)));
}

MenuItem* Menu::insertItem(std::unique_ptr<MenuItem> item, std::size_t index) {
  if (!item) return nullptr;
  MenuItem* raw = item.release();
  // From here the menu owns the item through the parent link, since the unique_ptr has let go of
  // it.
  raw->setParent(this);
  // With both ends known to Qt, the connection ends when either the item or the menu is destroyed,
  // so raw can't dangle in the lambda.
  connect(raw, &MenuItem::changed, this, [this, raw] { emit itemChanged(raw); });
  // Clamped to the end: index 10 in a menu of three items inserts at 3.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), raw);
  emit itemsChanged();
  return raw;
}

void Menu::removeItemAtIndex(std::size_t index) {
  if (index >= items_.size()) return;
  MenuItem* item = items_[index];
  // Taken off the list before deletion, so code reacting to the item's destruction doesn't find a
  // dead pointer there. Listeners hear of it only once both are done.
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  delete item;
  emit itemsChanged();
}

void Menu::removeItem(MenuItem* item) {
  // The pointer is only compared with the list, so null or another menu's item matches nothing.
  if (auto index = indexOfItem(item)) removeItemAtIndex(*index);
}

void Menu::removeAllItems() {
  if (items_.empty()) return;
  // The items move to a local list so that items_ is already empty while they are destroyed, and
  // one signal covers the whole removal.
  const auto items = std::move(items_);
  items_.clear();
  for (MenuItem* item : items) delete item;
  emit itemsChanged();
}

bool Menu::performActionForItemAtIndex(std::size_t index) {
  MenuItem* item = itemAtIndex(index);
  if (!item || !item->isEnabled() || item->isSeparatorItem() || item->action().empty()) {
    return false;
  }
  // Without this check a null target would reach sendAction and look like an item that never had
  // one.
  if (item->hasTarget() && !item->target()) return false;
  // Copies: the action may remove the item from its menu.
  const std::string action = item->action();
  return sendAction(item->target(), action, item);
}

}  // namespace wk
