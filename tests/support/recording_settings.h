// A settings store that records the thread of each file write, for tests that hold where and
// how often the settings file is written.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/defaults.h"

namespace wk::testing {

class RecordingSettings : public DefaultsStore {
 public:
  using DefaultsStore::DefaultsStore;
  ~RecordingSettings() override { stopScheduledWrites(); }

  std::vector<std::thread::id> writers() const {
    std::lock_guard lock(mu_);
    return writers_;
  }

 protected:
  bool writeFile(const std::string& text, std::string& cause) override {
    const bool ok = DefaultsStore::writeFile(text, cause);
    std::lock_guard lock(mu_);
    writers_.push_back(std::this_thread::get_id());
    return ok;
  }

 private:
  mutable std::mutex mu_;
  std::vector<std::thread::id> writers_;
};

}  // namespace wk::testing
