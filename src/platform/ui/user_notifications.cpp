#include "platform/ui/user_notifications.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"

namespace wk {

namespace {

constexpr int kIconPixels = 96;

// A template glyph in the desktop's text colour on a disc of its window colour, so it reads on
// light and dark bubbles alike; other images as they are.
QImage bubbleIcon(const Image& image) {
  if (!image.isTemplate()) return image.rendered(1.0);
  const QPalette palette = QGuiApplication::palette();
  QImage icon(kIconPixels, kIconPixels, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.color(QPalette::Window));
  p.drawEllipse(QRectF(0, 0, kIconPixels, kIconPixels));
  const double inset = kIconPixels * 0.18;
  image.draw(p, QRectF(inset, inset, kIconPixels - 2 * inset, kIconPixels - 2 * inset),
             palette.color(QPalette::WindowText));
  p.end();
  return icon;
}

}  // namespace

std::string escapeNotificationMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

UserNotificationCenter& UserNotificationCenter::defaultCenter() {
  static UserNotificationCenter center;
  return center;
}

void UserNotificationCenter::scheduleNotification(UserNotification notification, Taken taken) {
  if (!backendEnabled_) {
    delivered_.push_back(std::move(notification));
    if (taken) taken(true);
    return;
  }
  if (inFlight_) {
    if (waiting_ && waiting_->second) waiting_->second(false);
    waiting_.emplace(std::move(notification), std::move(taken));
    return;
  }
  send(std::move(notification), std::move(taken));
}

void UserNotificationCenter::send(UserNotification notification, Taken taken) {
  notifications_backend::Bubble bubble;
  bubble.appName = Bundle::main().infoString("CFBundleName").value_or("");
  bubble.appIcon = Bundle::main().identifier();
  bubble.summary = notification.title;
  std::string body = notification.subtitle;
  if (!notification.informativeText.empty()) {
    body += (body.empty() ? "" : "\n") + notification.informativeText;
  }
  bubble.body = escapeNotificationMarkup(body);
  if (notification.contentImage) bubble.icon = bubbleIcon(*notification.contentImage);
  if (notification.soundName) {
    bubble.soundName = *notification.soundName == kUserNotificationDefaultSoundName
                           ? std::string("message-new-instant")
                           : *notification.soundName;
  }
  const std::uint32_t replaces = closePending_ ? shownId_ : 0;
  closePending_ = false;
  inFlight_ = true;
  notifications_backend::notify(
      bubble, replaces,
      [this, notification = std::move(notification),
       taken = std::move(taken)](std::optional<std::uint32_t> id) mutable {
        answered(std::move(notification), taken, id);
      });
}

void UserNotificationCenter::answered(UserNotification notification, const Taken& taken,
                                      std::optional<std::uint32_t> id) {
  inFlight_ = false;
  // Removed while on its way: it still counts as taken, but joins no list, and its bubble
  // closes unless the notification waiting behind it replaces it.
  const bool removed = closePending_;
  if (id) {
    shownId_ = *id;
    if (!removed) delivered_.push_back(std::move(notification));
  }
  if (taken) taken(id.has_value());
  if (waiting_) {
    auto next = std::move(*waiting_);
    waiting_.reset();
    send(std::move(next.first), std::move(next.second));
  } else if (removed) {
    closeShown();
  }
}

void UserNotificationCenter::closeShown() {
  closePending_ = false;
  if (backendEnabled_ && shownId_ != 0) notifications_backend::close(shownId_);
  shownId_ = 0;
}

void UserNotificationCenter::removeAllDeliveredNotifications() {
  delivered_.clear();
  if ((shownId_ == 0 && !inFlight_) || closePending_) return;
  // A notification scheduled in the same turn replaces the bubble in place instead; one still on
  // its way is closed when its answer comes.
  closePending_ = true;
  Scheduler::shared().schedule(Queue::main(), Nanos(0), [this] {
    if (closePending_ && !inFlight_) closeShown();
  });
}

}  // namespace wk
