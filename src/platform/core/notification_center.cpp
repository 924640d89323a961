/*
 * Keeps observers in one vector under a mutex and broadcasts in two stages: the matching handlers
 * are collected under the lock, then called with it released. Handlers can therefore add, remove
 * or post again without deadlock. An observer added during a post is not in the collected list and
 * first hears the next one.
 */
#include "platform/core/notification_center.h"

#include <algorithm>

namespace wk {

NotificationCenter::Token NotificationCenter::addObserver(std::string name, const void* object,
                                                          Handler handler) {
  std::lock_guard lock(mu_);
  Token t = next_++;
  observers_.push_back({t, std::move(name), object, std::make_shared<Handler>(std::move(handler))});
  return t;
}

bool NotificationCenter::hasObserversNamed(std::string_view name) {
  std::lock_guard lock(mu_);
  return std::any_of(observers_.begin(), observers_.end(),
                     [&](const Observer& o) { return !o.name.empty() && o.name == name; });
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard lock(mu_);
  std::erase_if(observers_, [&](const Observer& o) { return o.token == token; });
}

void NotificationCenter::post(std::string name, const void* object, Value userInfo) {
  Notification n{std::move(name), object, std::move(userInfo)};
  std::vector<std::pair<Token, std::shared_ptr<Handler>>> matching;
  {
    std::lock_guard lock(mu_);
    for (const auto& o : observers_) {
      if (!o.name.empty() && o.name != n.name) continue;
      if (o.object && o.object != object) continue;
      matching.emplace_back(o.token, o.handler);
    }
  }
  for (auto& entry : matching) {
    const Token token = entry.first;
    {
      // Looked up again before each call, since an earlier handler may have removed this one. The
      // shared pointer in the list keeps the function alive even when a handler removes itself
      // while running.
      std::lock_guard lock(mu_);
      bool still = std::any_of(observers_.begin(), observers_.end(),
                               [&](const Observer& o) { return o.token == token; });
      if (!still) continue;
    }
    (*entry.second)(n);
  }
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

}  // namespace wk
