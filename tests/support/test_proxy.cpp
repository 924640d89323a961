/*
 * Collects a connection's bytes up to the blank line that ends the request head, records the
 * request line and answers by mode. The bad modes write a reply or close; Relay opens an upstream
 * socket and, once that is connected, joins the two with pipe(). The socket work runs on the
 * TcpServerThread, while the test's thread reads the recorded lines under the mutex and the filler
 * count as an atomic.
 */
#include "test_proxy.h"

#include "tcp_server_thread.h"

#include <atomic>
#include <mutex>

#include <QTcpSocket>
#include <QUrl>

namespace wk::testing {
namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kEndlessCap = 64LL * 1024 * 1024;

// Bytes from one socket go to the other, both ways, until either closes.
void pipe(QTcpSocket* a, QTcpSocket* b) {
  // The other socket is the context object, so Qt drops the connection when either one is
  // destroyed and the lambda cannot write to a deleted socket.
  QObject::connect(a, &QTcpSocket::readyRead, b, [a, b] { b->write(a->readAll()); });
  QObject::connect(b, &QTcpSocket::readyRead, a, [a, b] { a->write(b->readAll()); });
  // disconnectFromHost() sends what is still queued before it closes, so the end of an answer gets
  // through after its sender has gone.
  QObject::connect(a, &QTcpSocket::disconnected, b, &QTcpSocket::disconnectFromHost);
  QObject::connect(b, &QTcpSocket::disconnected, a, &QTcpSocket::disconnectFromHost);
}

}  // namespace

struct TestProxy::Impl {
  Mode mode;
  mutable std::mutex mu;
  std::vector<std::string> lines;
  std::atomic<qint64> filler{0};
  std::unique_ptr<TcpServerThread> server;  // first to go: no connection outlives the rest

  void accept(QTcpSocket* client) {
    // The handler may run several times before the head is complete; the shared buffer carries the
    // bytes from one run to the next.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
      buffer->append(client->readAll());
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      // One head is parsed per connection. In Relay, pipe() attaches its own reader later, and
      // this one would take bytes away from it.
      QObject::disconnect(client, &QTcpSocket::readyRead, client, nullptr);
      const QByteArray head = buffer->left(end + 4);
      // What came in together with the head, such as the start of a body, is passed on before
      // pipe() moves anything, which keeps the bytes in order.
      const QByteArray rest = buffer->mid(end + 4);
      const QByteArray line = head.left(head.indexOf("\r\n"));
      {
        std::lock_guard lock(mu);
        lines.push_back(line.toStdString());
      }
      answer(client, head, line, rest);
    });
  }

  void answer(QTcpSocket* client, QByteArray head, const QByteArray& line, const QByteArray& rest) {
    switch (mode) {
      case Mode::AuthRequired:
        client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\n"
            "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n\r\n");
        return;
      case Mode::Garbage:
        client->write("SSH-2.0-OpenSSH_9.2 nothing like HTTP\r\n\r\n");
        return;
      case Mode::Close:
        client->disconnectFromHost();
        return;
      case Mode::EndlessHeader: {
        client->write("HTTP/1.1 200 OK\r\nX-Filler: ");
        auto more = [this, client] {
          // Tops up the queue whenever some of it has been written and stops at four chunks (256
          // KiB), so a slow reader does not make memory grow. The cap equals 1024 chunks and is
          // shared by all connections of this proxy.
          while (filler < kEndlessCap && client->bytesToWrite() < 4 * kChunk) {
            client->write(QByteArray(kChunk, 'x'));
            filler += kChunk;
          }
        };
        QObject::connect(client, &QTcpSocket::bytesWritten, client, more);
        more();
        return;
      }
      case Mode::Relay:
        break;
    }
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3) {
      client->disconnectFromHost();
      return;
    }
    auto* upstream = new QTcpSocket(client);
    if (parts[0] == "CONNECT") {
      const QByteArray authority = parts[1];
      const qsizetype colon = authority.lastIndexOf(':');
      // The client hears of the tunnel once the upstream is connected, not before.
      QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, rest] {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        upstream->write(rest);
        pipe(client, upstream);
      });
      upstream->connectToHost(QString::fromLatin1(authority.left(colon)),
                              authority.mid(colon + 1).toUShort());
      return;
    }
    // An absolute-form request goes on in origin-form.
    const QUrl target = QUrl::fromEncoded(parts[1]);
    const QByteArray path = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    head.replace(0, line.size(), parts[0] + ' ' + (path.isEmpty() ? "/" : path) + ' ' + parts[2]);
    QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, head, rest] {
      upstream->write(head + rest);
      pipe(client, upstream);
    });
    upstream->connectToHost(target.host(), static_cast<quint16>(target.port(80)));
  }
};

const char* TestProxy::name(Mode mode) {
  switch (mode) {
    case Mode::Relay:
      return "relay";
    case Mode::AuthRequired:
      return "407";
    case Mode::Garbage:
      return "garbage";
    case Mode::Close:
      return "close";
    case Mode::EndlessHeader:
      return "endless header line";
  }
  return "";
}

TestProxy::TestProxy(Mode mode) : impl_(std::make_unique<Impl>()) {
  // Set before the server starts, because its thread reads the mode without a lock.
  impl_->mode = mode;
  Impl* impl = impl_.get();
  impl->server =
      std::make_unique<TcpServerThread>([impl](QTcpSocket* socket) { impl->accept(socket); });
}

TestProxy::~TestProxy() = default;

std::string TestProxy::url() const {
  return "http://127.0.0.1:" + std::to_string(impl_->server->port());
}

std::vector<std::string> TestProxy::requestLines() const {
  std::lock_guard lock(impl_->mu);
  return impl_->lines;
}

std::int64_t TestProxy::fillerSent() const {
  return impl_->filler.load();
}

}  // namespace wk::testing
