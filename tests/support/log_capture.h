// ScopedLogCapture: collects the messages of the Qt logging categories while it lives (from any
// thread), as "category: text" lines, and lets a test wait for one. Debug messages are kept
// only when their category is enabled.
#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace wk::testing {

class ScopedLogCapture {
 public:
  ScopedLogCapture() {
    instance() = this;
    previous_ = qInstallMessageHandler(&ScopedLogCapture::handle);
  }
  ~ScopedLogCapture() {
    qInstallMessageHandler(previous_);
    instance() = nullptr;
  }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mu_);
    return lines_;
  }
  std::string text() const {
    std::string all;
    for (const std::string& line : lines()) all += line + "\n";
    return all;
  }
  // Waits until a line holds `part`; false on time-out.
  bool waitFor(const std::string& part,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, limit, [&] {
      for (const std::string& line : lines_)
        if (line.find(part) != std::string::npos) return true;
      return false;
    });
  }

 private:
  static ScopedLogCapture*& instance() {
    static ScopedLogCapture* current = nullptr;
    return current;
  }
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    ScopedLogCapture* self = instance();
    if (!self) return;
    {
      std::lock_guard lock(self->mu_);
      self->lines_.push_back(std::string(context.category ? context.category : "default") + ": " +
                             message.toStdString());
    }
    self->cv_.notify_all();
  }

  QtMessageHandler previous_ = nullptr;
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  std::vector<std::string> lines_;
};

}  // namespace wk::testing
