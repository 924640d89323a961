// FixtureServer: an HTTP server on 127.0.0.1 (ephemeral port) for tests and the fixture runner.
// It runs on its own thread, so a test may block while the code under test talks to it. Every
// request is logged (method and full target, "/path?query"). Answers are chosen per method and
// path, optionally per request number (1 is the first request of that method and path); a
// handler may decide instead. Unmatched requests get 404. An answer can close the connection
// without a response.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "test_support.h"

class QObject;
class QThread;

namespace wk::testing {

// Holds a handler's answers back until opened, so that a test decides when they come instead of
// guessing a time (for at most kWaitLimit, so that a broken test still ends).
class AnswerGate {
 public:
  explicit AnswerGate(bool open = true) : open_(open) {}
  void set(bool open) {
    {
      std::lock_guard lock(mu_);
      open_ = open;
    }
    opened_.notify_all();
  }
  // Called by the handler: returns once the gate is open.
  void pass() {
    std::unique_lock lock(mu_);
    ++arrived_;
    opened_.wait_for(lock, kWaitLimit, [this] { return open_; });
  }
  // How many requests have reached the gate (held or let through).
  std::size_t arrived() {
    std::lock_guard lock(mu_);
    return arrived_;
  }

 private:
  std::mutex mu_;
  std::condition_variable opened_;
  bool open_;
  std::size_t arrived_ = 0;
};

class FixtureServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool closeConnection = false;  // drop the connection instead of answering
    std::string location;          // a Location header, for redirects
  };
  struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;
  };
  using Handler = std::function<std::optional<Answer>(const Request&)>;

  FixtureServer();
  ~FixtureServer();
  FixtureServer(const FixtureServer&) = delete;
  FixtureServer& operator=(const FixtureServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"

  // number 0 answers every request of that method and path without a numbered answer.
  void answer(const std::string& method, const std::string& path, Answer a, int number = 0);
  // Asked first for every request; nullopt falls through to the answers table.
  void setHandler(Handler handler);

  std::vector<Request> requests() const;
  // Waits until at least n requests have arrived; false on time-out.
  bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout = kWaitLimit) const;

  // Used by the server thread.
  Answer respond(const Request& request);

 private:
  struct Impl;
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  std::map<std::tuple<std::string, std::string, int>, Answer> answers_;
  std::map<std::pair<std::string, std::string>, int> counts_;
  std::vector<Request> log_;
  Handler handler_;
  std::uint16_t port_ = 0;
  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;  // lives on thread_
  Impl* impl_ = nullptr;        // lives on thread_
};

}  // namespace wk::testing
