// Status items: the program's entries in the desktop's tray. Each call of statusItemWithLength
// makes a new item; an item leaves the tray when it is removed or when its last owner lets it
// go. The tray shows the newest item still there; without a tray the model still updates and
// the backend logs once. A click sends the item's action to its target, or, without one, to
// whatever the installed router picks (the desktop gives no focus on a tray click).
// Whether the desktop has a tray is learnt without waiting: until the backend's answer comes
// there is none; when it comes, and whenever the item shown in the tray comes or goes, the bar
// posts kTrayChangedNotification.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/image.h"

class QObject;

namespace wk {

class StatusBar;

class StatusItem {
 public:
  ~StatusItem();
  StatusItem(const StatusItem&) = delete;
  StatusItem& operator=(const StatusItem&) = delete;

  double length() const { return length_; }
  const std::optional<Image>& image() const { return image_; }
  void setImage(std::optional<Image> image);
  // Marks the current image as a template (tinted to the panel's text colour).
  void setImageTemplate(bool isTemplate);
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string toolTip);
  // What the item is about (the place whose weather it shows), for the desktop's tool tip.
  const std::string& subject() const { return subject_; }
  void setSubject(std::string subject);
  bool highlightMode() const { return highlightMode_; }
  void setHighlightMode(bool on) { highlightMode_ = on; }
  const std::string& action() const { return action_; }
  void setAction(std::string action) { action_ = std::move(action); }
  QObject* target() const { return target_; }
  void setTarget(QObject* target) { target_ = target; }

  bool isInStatusBar() const { return inBar_; }
  // A click at a global screen position: remembered, then the action is sent.
  void performClick(QPoint globalPosition);
  // Where the item was last clicked (the tray tells no item geometry).
  std::optional<QPoint> lastClickPosition() const { return lastClick_; }

 private:
  friend class StatusBar;
  explicit StatusItem(double length) : length_(length) {}
  void changed();

  double length_;
  std::optional<Image> image_;
  std::string title_, toolTip_, subject_, action_;
  QObject* target_ = nullptr;
  bool highlightMode_ = false, inBar_ = true;
  std::optional<QPoint> lastClick_;
};

class StatusBar {
 public:
  static constexpr double kVariableLength = -1;
  static constexpr const char* kTrayChangedNotification = "StatusBarTrayChanged";
  static StatusBar& system();

  std::shared_ptr<StatusItem> statusItemWithLength(double length);
  void removeStatusItem(StatusItem* item);
  // Items in the tray, oldest first.
  std::vector<StatusItem*> items() const { return items_; }
  // The one the tray shows: the newest; nullptr when none.
  StatusItem* shownItem() const { return items_.empty() ? nullptr : items_.back(); }

  // True while an item is in the tray and the desktop has a tray to show it in (without the
  // backend, while an item is in the tray).
  bool isShownOnDesktop() const { return shownItem() && (!backendEnabled_ || shownOnDesktop_); }

  // Who gets an action without a target: the router sends it and answers whether it did.
  using Router = std::function<bool(StatusItem& item, const std::string& action)>;
  void setActionRouter(Router router) { router_ = std::move(router); }

  // When false the tray is left alone (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }
  // Whether the desktop has a tray that shows status items (with the backend off, as set below).
  bool hasTrayHost() const;
  // With the backend off: whether the desktop counts as having a tray host (tests).
  void setTrayHostWithoutBackend(bool present) { hostWithoutBackend_ = present; }
  // True while the desktop's tray shows an item of the program.
  bool showsItemInTray() const { return hasTrayHost() && isShownOnDesktop(); }
  // The backend's answer whether a tray host runs came: the newest item is shown again.
  void trayHostAnswered();

 private:
  friend class StatusItem;
  void itemChanged(StatusItem* item);
  void itemGone(StatusItem* item);
  void showNewest(bool trayChanged = false);
  bool route(StatusItem& item);

  std::vector<StatusItem*> items_;
  Router router_;
  bool backendEnabled_ = true;
  bool shownOnDesktop_ = false;
  bool hostWithoutBackend_ = false;
};

namespace tray_backend {
// Whether a tray host (a StatusNotifierItem watcher or an X11 system tray) is known to be there
// now. Never waits: the first call starts asking, and the answer comes to
// StatusBar::trayHostAnswered.
bool hostPresent();
// Shows the item in the one tray icon (nullptr hides it); false when there is no tray.
bool show(const StatusItem* item);
// The square picture the tray shows for an item at one of the sizes panels ask for. Trays show
// no text, so a title (the temperature) is drawn as the picture's main content, as large as the
// square allows, in `textColor` with a thin halo of the opposite lightness (the panel's own
// colour is unknown); from 32 pixels up the image stands above it. An item without a title
// shows its image, tinted to the text colour when it is a template.
QImage trayPicture(const StatusItem& item, const QColor& textColor, int size);
// The sizes the tray icon carries pictures for; the panel picks the nearest.
inline constexpr int kTrayIconSizes[] = {16, 22, 24, 32, 48, 64};
// The tray's tool tip: the application's display name (else the item's tool tip), the item's
// subject and its title, a line each.
QString trayToolTip(const StatusItem& item);
}  // namespace tray_backend

}  // namespace wk
