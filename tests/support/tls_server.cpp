#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace wk::testing {
namespace {

constexpr long kDay = 24 * 60 * 60;

// The caller owns the key.
EVP_PKEY* newKey() {
  return EVP_EC_gen("P-256");
}

// The context names both certificates, from which OpenSSL can work out values that depend on them.
// X509_add_ext() stores a copy, so the extension is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `key`, valid from `from` to `to` seconds from now, signed by the issuer (or
// by itself when there is none).
X509* newCertificate(EVP_PKEY* key, const char* commonName, const char* altName, long from, long to,
                     bool ca, X509* issuer, EVP_PKEY* issuerKey) {
  // Certificates of one issuer need different serial numbers, as clients may tell them apart by
  // issuer and serial. The counter is atomic because servers may be made on several threads.
  static std::atomic<long> serial{1};
  X509* cert = X509_new();
  // The field counts from zero: 2 means version 3, the version that has extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  X509_gmtime_adj(X509_getm_notBefore(cert), from);
  X509_gmtime_adj(X509_getm_notAfter(cert), to);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // Without an issuer the certificate names itself, so its subject has to be filled in before this
  // point.
  X509* signer = issuer ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  addExtension(cert, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
  if (altName) addExtension(cert, signer, NID_subject_alt_name, altName);
  // Comes last, because the signature covers all the fields set above.
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

struct Authority {
  EVP_PKEY* key = newKey();
  X509* cert = nullptr;
  explicit Authority(const char* name) {
    cert = newCertificate(key, name, nullptr, -kDay, 365 * kDay, true, nullptr, nullptr);
  }
};

// The process's test CA and its file, made once.
struct TestCa {
  Authority ca{"Welkinary Test CA"};
  // Signs the certificate for UnknownIssuer and is left out of the PEM file, so a client that
  // trusts the file does not know it.
  Authority stranger{"Unknown Test CA"};
  std::filesystem::path file;
  TestCa() {
    // The process id keeps test processes that run side by side from sharing a file.
    file = std::filesystem::temp_directory_path() /
           ("wk-test-ca-" + std::to_string(getpid()) + ".pem");
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) throw std::runtime_error("cannot write the test CA");
    PEM_write_X509(out, ca.cert);
    std::fclose(out);
  }
  ~TestCa() { std::filesystem::remove(file); }
};

TestCa& testCa() {
  // Built on the first call and destroyed at normal process exit, which is when the file goes.
  static TestCa ca;
  return ca;
}

}  // namespace

struct TlsServer::Impl {
  SSL_CTX* ctx = nullptr;
  int listener = -1;
  int port = 0;
  int stopPipe[2] = {-1, -1};
  bool closeNotify = false;
  std::string redirectTo;
  std::thread thread;
  std::vector<int> held;  // connections kept open after close_notify (server thread only)
  std::atomic<int> accepted{0};

  void run() {
    for (;;) {
      pollfd fds[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      // A signal can interrupt poll(); the loop then waits again.
      if (poll(fds, 2, -1) < 0) continue;
      // Checked before the listener, so a stop wins over a connection that is waiting.
      if (fds[1].revents) break;
      const int fd = accept(listener, nullptr, nullptr);
      if (fd < 0) continue;
      // Counted before the handshake, so handshakes() includes connections whose handshake fails
      // or, without a certificate, does not take place.
      ++accepted;
      serve(fd);
    }
    for (int fd : held) close(fd);
  }

  // Waits for the connection to be readable; false when the server stops first.
  bool readable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    // Also false after 10 seconds without data, so that an idle client does not hold up the one
    // thread for good.
    return poll(fds, 2, 10000) > 0 && !fds[1].revents;
  }

  // One connection at a time: the tests send their requests one after the other.
  void serve(int fd) {
    if (!ctx) {  // no certificate: the handshake ends with the client's hello
      char hello[512];
      if (readable(fd) && read(fd, hello, sizeof hello) < 0) std::perror("TlsServer");
      close(fd);
      return;
    }
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    bool keep = false;
    if (readable(fd) && SSL_accept(ssl) == 1) {
      std::string request;
      char buffer[4096];
      for (;;) {
        // Bytes that OpenSSL has already decrypted no longer make the socket readable. If a record
        // of 5000 bytes arrives, the first read takes 4096 and 904 stay pending; a poll here would
        // wait for data that is already in.
        if (SSL_pending(ssl) == 0 && !readable(fd)) break;
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        // Keeps what follows the blank line as the start of the next request on this connection,
        // so requests are expected to have no body.
        request.erase(0, end + 4);
        const std::string body = "secure body";
        // A redirect takes precedence over closeNotify. With closeNotify the answer has no length,
        // so its end is the end of the TLS stream; otherwise the length is announced, 11 for this
        // body.
        const std::string answer =
            !redirectTo.empty()
                ? "HTTP/1.1 302 Found\r\nLocation: " + redirectTo + "\r\nContent-Length: 0\r\n\r\n"
            : closeNotify ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body
                          : "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
        SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
        if (closeNotify) {
          // Sends close_notify without waiting for the client's. The TCP connection stays open in
          // `held` until the server stops, so the client has to see the end of the body from the
          // alert alone.
          SSL_shutdown(ssl);
          keep = true;
          break;
        }
      }
    }
    // Does not close the descriptor, since SSL_set_fd() leaves it to the caller; it is held or
    // closed below.
    SSL_free(ssl);
    if (keep)
      held.push_back(fd);
    else
      close(fd);
  }
};

const char* TlsServer::name(Certificate certificate) {
  switch (certificate) {
    case Certificate::Good:
      return "good";
    case Certificate::Expired:
      return "expired";
    case Certificate::OtherName:
      return "other name";
    case Certificate::SelfSigned:
      return "self-signed";
    case Certificate::UnknownIssuer:
      return "unknown issuer";
    case Certificate::None:
      return "no certificate";
  }
  return "";
}

TlsServer::TlsServer(Certificate certificate, bool closeNotify, std::string redirectTo)
    : impl_(std::make_unique<Impl>()) {
  TestCa& authorities = testCa();
  EVP_PKEY* key = newKey();
  const char* ip = "IP:127.0.0.1";
  X509* cert = nullptr;
  switch (certificate) {
    case Certificate::Good:
      cert = newCertificate(key, "127.0.0.1", ip, -kDay, kDay, false, authorities.ca.cert,
                            authorities.ca.key);
      break;
    case Certificate::Expired:
      // Valid from three days ago until one day ago; name and issuer are right, so the date is the
      // one thing wrong.
      cert = newCertificate(key, "127.0.0.1", ip, -3 * kDay, -kDay, false, authorities.ca.cert,
                            authorities.ca.key);
      break;
    case Certificate::OtherName:
      // Issuer and dates are right here, and neither the common name nor the alternative name
      // matches 127.0.0.1.
      cert = newCertificate(key, "other.example", "DNS:other.example", -kDay, kDay, false,
                            authorities.ca.cert, authorities.ca.key);
      break;
    case Certificate::SelfSigned:
      cert = newCertificate(key, "127.0.0.1", ip, -kDay, kDay, false, nullptr, nullptr);
      break;
    case Certificate::UnknownIssuer:
      cert = newCertificate(key, "127.0.0.1", ip, -kDay, kDay, false, authorities.stranger.cert,
                            authorities.stranger.key);
      break;
    case Certificate::None:
      break;
  }
  // A client that refuses the certificate closes while the server still writes: OpenSSL's
  // writes would raise SIGPIPE, which ends the process.
  std::signal(SIGPIPE, SIG_IGN);
  Impl* impl = impl_.get();
  impl->closeNotify = closeNotify;
  impl->redirectTo = std::move(redirectTo);
  // Without a certificate ctx stays null, and serve() takes that as the sign to close after the
  // client's first bytes.
  if (cert) {
    impl->ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(impl->ctx, cert);
    SSL_CTX_use_PrivateKey(impl->ctx, key);
    // The context holds its own references to certificate and key, so both can be released here.
    X509_free(cert);
  }
  EVP_PKEY_free(key);
  // The port is left at zero in the address, so the system picks a free one and getsockname()
  // reports it. SOCK_CLOEXEC keeps programs the test starts from inheriting the listener.
  impl->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(impl->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(impl->listener, 16) != 0 ||
      getsockname(impl->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe(impl->stopPipe) != 0)
    throw std::runtime_error("cannot listen");
  impl->port = ntohs(address.sin_port);
  impl->thread = std::thread([impl] { impl->run(); });
}

TlsServer::~TlsServer() {
  const char stop = 1;
  // The byte is never read, so the pipe stays readable: it ends a wait inside serve() and then the
  // one in run().
  if (write(impl_->stopPipe[1], &stop, 1) != 1) std::perror("TlsServer");
  impl_->thread.join();
  close(impl_->listener);
  close(impl_->stopPipe[0]);
  close(impl_->stopPipe[1]);
  // Does nothing for the null context of a server without a certificate.
  SSL_CTX_free(impl_->ctx);
}

std::string TlsServer::baseUrl() const {
  return "https://127.0.0.1:" + std::to_string(impl_->port);
}

int TlsServer::port() const {
  return impl_->port;
}

int TlsServer::handshakes() const {
  return impl_->accepted.load();
}

// The port is bound without listening and then closed, so a connection to it is refused. Port 1
// remains when a step fails.
std::string refusedBaseUrl() {
  // A port the system just handed out and took back: nothing listens there now.
  int port = 1;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return "http://127.0.0.1:" + std::to_string(port);
}

// Makes the CA and its file if no server has done so yet, so it can be called before the first
// server exists.
std::string TlsServer::caFile() {
  return testCa().file.string();
}

}  // namespace wk::testing
