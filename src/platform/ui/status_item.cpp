/*
 * Keeps the program's tray items in order of creation and shows the newest in the one tray icon.
 * Setters reach the bar through changed(), and the bar redraws only when the changed item is the
 * one shown; a removal always redraws. The bar holds plain pointers while callers own the items,
 * so an item's destructor must take it out of the list.
 */
#include "platform/ui/status_item.h"

#include <algorithm>

#include "platform/core/notification_center.h"
#include "platform/ui/actions.h"

namespace wk {

StatusItem::~StatusItem() {
  if (inBar_) StatusBar::system().itemGone(this);
}

void StatusItem::changed() {
  if (inBar_) StatusBar::system().itemChanged(this);
}

void StatusItem::setImage(std::optional<Image> image) {
  image_ = std::move(image);
  changed();
}

void StatusItem::setImageTemplate(bool isTemplate) {
  if (!image_) return;
  image_->setTemplate(isTemplate);
  changed();
}

void StatusItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void StatusItem::setToolTip(std::string toolTip) {
  toolTip_ = std::move(toolTip);
  changed();
}

void StatusItem::setSubject(std::string subject) {
  subject_ = std::move(subject);
  changed();
}

void StatusItem::performClick(QPoint globalPosition) {
  // Stored before the action is sent, so its handler can already read lastClickPosition().
  lastClick_ = globalPosition;
  if (action_.empty()) return;
  if (target_) {
    sendAction(target_, action_, nullptr);
  } else {
    StatusBar::system().route(*this);
  }
}

StatusBar& StatusBar::system() {
  static StatusBar bar;
  return bar;
}

std::shared_ptr<StatusItem> StatusBar::statusItemWithLength(double length) {
  std::shared_ptr<StatusItem> item(new StatusItem(length));
  items_.push_back(item.get());
  // The new item is still empty: the tray keeps the current picture until the item's first
  // change, rather than dropping the icon and adding it again (which reorders the tray).
  return item;
}

bool StatusBar::hasTrayHost() const {
  return backendEnabled_ ? tray_backend::hostPresent() : hostWithoutBackend_;
}

void StatusBar::trayHostAnswered() {
  showNewest(true);
}

void StatusBar::removeStatusItem(StatusItem* item) {
  if (!item || !item->inBar_) return;
  // Cleared first, so later setters and the destructor no longer call the bar for this item.
  item->inBar_ = false;
  itemGone(item);
}

void StatusBar::itemChanged(StatusItem* item) {
  if (item == shownItem()) showNewest();
}

void StatusBar::itemGone(StatusItem* item) {
  std::erase(items_, item);
  showNewest();
}

void StatusBar::showNewest(bool trayChanged) {
  const bool before = shownOnDesktop_;
  // show() runs even with no item left, because nullptr hides the icon; the second operand then
  // keeps the flag false.
  if (backendEnabled_) shownOnDesktop_ = tray_backend::show(shownItem()) && shownItem();
  // An answer about the tray host is posted even if the flag stayed the same, since hasTrayHost()
  // may now differ.
  if (trayChanged || shownOnDesktop_ != before)
    NotificationCenter::defaultCenter().post(kTrayChangedNotification);
}

bool StatusBar::route(StatusItem& item) {
  return router_ && router_(item, item.action());
}

}  // namespace wk
