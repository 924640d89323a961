// TlsServer: an https server on 127.0.0.1 (ephemeral port, its own thread) with certificates
// made when the process first needs them: a test CA (its file is `caFile()`, for the session's
// test-only CA setting) and, per server, a certificate that is good, expired, for another name,
// self-signed or from an unknown CA (or none, and no handshake). Every request gets "200 secure
// body" (or, given a `redirectTo`, a 302 there); with `closeNotify` the answer has no length and
// ends with the TLS close_notify while the TCP connection stays open until the server goes.
#pragma once

#include <memory>
#include <string>

namespace wk::testing {

class TlsServer {
 public:
  // `None`: the server closes each connection as soon as the client's hello arrives.
  enum class Certificate { Good, Expired, OtherName, SelfSigned, UnknownIssuer, None };
  static const char* name(Certificate certificate);

  explicit TlsServer(Certificate certificate, bool closeNotify = false,
                     std::string redirectTo = {});
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  std::string baseUrl() const;  // "https://127.0.0.1:PORT"
  int port() const;
  // Connections taken, each a handshake begun (whether or not the client then refused it).
  int handshakes() const;
  // The test CA's certificate (PEM), which every certificate but the self-signed and the unknown
  // issuer's is signed by.
  static std::string caFile();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An http address on 127.0.0.1 where nothing listens: a connection there is refused.
std::string refusedBaseUrl();

}  // namespace wk::testing
