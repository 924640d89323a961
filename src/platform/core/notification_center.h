// NotificationCenter: in-process broadcast by name. Observers run synchronously on the posting
// thread, in the order they were added; an observer may remove itself or others while a post
// is running (removed observers are not called afterwards). A null object filter or an empty
// name matches every post.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace wk {

struct Notification {
  std::string name;
  const void* object = nullptr;
  Value userInfo;
};

class NotificationCenter {
 public:
  using Token = std::uint64_t;
  using Handler = std::function<void(const Notification&)>;

  Token addObserver(std::string name, const void* object, Handler handler);
  void removeObserver(Token token);
  void post(std::string name, const void* object = nullptr, Value userInfo = {});
  // Whether an observer waits for this name itself (observers of every name do not count).
  bool hasObserversNamed(std::string_view name);

  static NotificationCenter& defaultCenter();

 private:
  struct Observer {
    Token token;
    std::string name;
    const void* object;
    std::shared_ptr<Handler> handler;
  };
  std::mutex mu_;
  std::vector<Observer> observers_;
  Token next_ = 1;
};

}  // namespace wk
