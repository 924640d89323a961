// User notifications: the notifications the program hands to the desktop. The centre keeps what
// was delivered (tests read it); its backend shows each one as a bubble of the desktop's
// notification server, the new one replacing the one before. A notification counts as delivered
// only when the server took it; with the backend off (tests) every one counts.
#pragma once

#include <QImage>
#include <cstdint>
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

  // Delivers at once (the delivery date is kept, not waited for). False when no notification
  // server took it; the list then stays as it was.
  bool scheduleNotification(UserNotification notification);
  const std::vector<UserNotification>& deliveredNotifications() const { return delivered_; }
  // Empties the list; the bubble still shown closes on the next turn unless a notification
  // scheduled before then replaces it.
  void removeAllDeliveredNotifications();

  // When false, notifications are only recorded (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

 private:
  std::vector<UserNotification> delivered_;
  std::uint32_t shownId_ = 0;
  bool closePending_ = false, backendEnabled_ = true;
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
// The server's id of the bubble, which replaces bubble `replaces` (0: none); none when no server
// took it.
std::optional<std::uint32_t> notify(const Bubble& bubble, std::uint32_t replaces);
void close(std::uint32_t id);
// Talks to the bus at that address from now on; "" means the session bus.
void useBus(const std::string& address);
}  // namespace notifications_backend

}  // namespace wk
