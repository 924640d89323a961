// Servers that cannot be reached. TlsServer: a TLS server on 127.0.0.1 (ephemeral port, its own
// thread) that presents the certificate it is given and answers nothing: for tests of how a request
// ends when the client refuses the certificate. It counts the handshakes begun, and stops with its
// destructor.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace wk::testing {

class TlsServer {
 public:
  // The certificate and its key, PEM files.
  TlsServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  std::string baseUrl() const;  // "https://127.0.0.1:PORT"
  int handshakes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An http address on 127.0.0.1 where nothing listens: a connection there is refused.
std::string refusedBaseUrl();

}  // namespace wk::testing
