// User notifications: the notifications the program hands to the desktop. The centre keeps what
// was delivered (tests read it); its backend shows each one as a bubble of the desktop's
// notification server, the new one replacing the one before. A notification counts as delivered
// only when the server took it; with the backend off (tests) every one counts. Nothing waits for
// the server: its answer arrives later on the main thread's event loop, and one that has not
// come within three seconds counts as a failure.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/image.h"

namespace wk {

// The sound name that asks for the desktop's usual notification sound.
inline constexpr std::string_view kUserNotificationDefaultSoundName = "default";

struct UserNotification {
  std::string title, subtitle, informativeText;
  // A template image is tinted to read on the bubble.
  std::optional<Image> contentImage;
  std::optional<std::string> soundName;
  // Seconds since 1970; none: now.
  std::optional<double> deliveryDate;
};

class UserNotificationCenter {
 public:
  static UserNotificationCenter& defaultCenter();

  // Hands the notification to the desktop and returns at once (the delivery date is kept, not
  // waited for). When the server has answered, the notification joins the delivered list and
  // `taken(true)` runs; when no server took it, `taken(false)` and the list stays as it was.
  // With the backend off both happen before the call returns. A notification scheduled while
  // the one before is still on its way waits for that answer, so that it can replace it; a later
  // one replaces it in that place (its `taken(false)`).
  void scheduleNotification(UserNotification notification,
                            std::function<void(bool taken)> taken = {});
  const std::vector<UserNotification>& deliveredNotifications() const { return delivered_; }
  // Empties the list; the bubble still shown closes on the next turn unless a notification
  // scheduled before then replaces it.
  void removeAllDeliveredNotifications();

  // When false, notifications are only recorded (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

 private:
  using Taken = std::function<void(bool)>;
  void send(UserNotification notification, Taken taken);
  void answered(UserNotification notification, const Taken& taken, std::optional<std::uint32_t> id);
  void closeShown();

  std::vector<UserNotification> delivered_;
  std::uint32_t shownId_ = 0;
  // A close was asked for and not yet sent; a notification sent before then replaces instead.
  bool closePending_ = false;
  bool backendEnabled_ = true, inFlight_ = false;
  std::optional<std::pair<UserNotification, Taken>> waiting_;
};

// Text for a bubble body, whose servers may read markup: "&", "<" and ">" as entities.
std::string escapeNotificationMarkup(std::string_view text);

namespace notifications_backend {
struct Bubble {
  std::string appName, appIcon, summary, body;
  QImage icon;
  // The desktop sound theme's name; none keeps the bubble silent.
  std::optional<std::string> soundName;
};
// Receives the server's id of the bubble; none when no server took it.
using Reply = std::function<void(std::optional<std::uint32_t> id)>;
// Sends the bubble, which replaces bubble `replaces` (0: none), without waiting: `reply` runs on
// the calling thread's event loop (at once when there is no bus).
void notify(const Bubble& bubble, std::uint32_t replaces, Reply reply);
// Sent, not waited for.
void close(std::uint32_t id);
// Talks to the bus at that address from now on; "" means the session bus.
void useBus(const std::string& address);
}  // namespace notifications_backend

}  // namespace wk
