// TestProxy: an HTTP proxy on 127.0.0.1 (ephemeral port, its own thread) for tests of how
// requests go through one. `Relay` forwards absolute-form requests (rewritten to origin-form)
// and tunnels CONNECT; the other modes answer every request badly. It records each request line
// it reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wk::testing {

class TestProxy {
 public:
  enum class Mode {
    Relay,          // forwards plain requests, tunnels CONNECT
    AuthRequired,   // 407 with a Proxy-Authenticate challenge
    Garbage,        // a line that is no HTTP, then silence
    Close,          // closes the connection without a word
    EndlessHeader,  // status 200, then one header line without end (64 MiB at most)
  };
  static const char* name(Mode mode);

  explicit TestProxy(Mode mode);
  ~TestProxy();
  TestProxy(const TestProxy&) = delete;
  TestProxy& operator=(const TestProxy&) = delete;

  std::string url() const;  // "http://127.0.0.1:PORT"
  std::vector<std::string> requestLines() const;
  // Bytes of filler written so far.
  std::int64_t fillerSent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wk::testing
