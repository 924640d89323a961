#include "misbehaving_server.h"

#include <condition_variable>
#include <mutex>

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace wk::testing {
namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kEndlessCap = 64LL * 1024 * 1024;
constexpr qint64 kHugeSize = 50LL * 1000 * 1000;

// Sends `total` bytes of filler as the socket drains; the connection closes after the last one
// when `closeAfter`.
void pour(QTcpSocket* socket, qint64 total, bool closeAfter) {
  auto sent = std::make_shared<qint64>(0);
  auto more = [socket, sent, total, closeAfter] {
    while (*sent < total && socket->bytesToWrite() < 4 * kChunk) {
      const qint64 n = std::min(kChunk, total - *sent);
      socket->write(QByteArray(static_cast<qsizetype>(n), 'x'));
      *sent += n;
    }
    if (*sent >= total && closeAfter && socket->bytesToWrite() == 0) socket->disconnectFromHost();
  };
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
  more();
}

}  // namespace

struct MisbehavingServer::Impl {
  Mode mode;
  int badGets = -1;
  QThread thread;
  QObject* context = nullptr;  // lives on thread
  QTcpServer* server = nullptr;
  quint16 port = 0;
  mutable std::mutex mu;
  mutable std::condition_variable cv;
  int gets = 0;

  void accept(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      // Requests without a body only (the programs' POSTs send none).
      qsizetype end;
      while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
        const QByteArray head = buffer->left(end);
        buffer->remove(0, end + 4);
        int n;
        {
          std::lock_guard lock(mu);
          n = head.startsWith("GET ") ? ++gets : gets;
        }
        cv.notify_all();
        if (!head.startsWith("GET ") || (badGets >= 0 && n > badGets)) {
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
              "Content-Length: 2\r\n\r\n{}");
          continue;
        }
        misbehave(socket);
      }
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void misbehave(QTcpSocket* socket) {
    switch (mode) {
      case Mode::Trickle: {
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
            "Content-Length: 100000\r\n\r\n{");
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        timer->start(200);
        break;
      }
      case Mode::Silent:
        break;
      case Mode::Endless:
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
            "Connection: close\r\n\r\n");
        pour(socket, kEndlessCap, true);
        break;
      case Mode::Huge:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(kHugeSize) + "\r\n\r\n");
        pour(socket, kHugeSize, false);
        break;
      case Mode::InvalidUtf8: {
        const QByteArray body = "{\"data\": \"\xff\xfe\xc3\"}";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        break;
      }
      case Mode::RedirectToFile:
        socket->write(
            "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
            "Content-Length: 0\r\n\r\n");
        break;
    }
  }
};

const char* MisbehavingServer::name(Mode mode) {
  switch (mode) {
    case Mode::Trickle:
      return "trickling";
    case Mode::Silent:
      return "silent";
    case Mode::Endless:
      return "endless";
    case Mode::Huge:
      return "huge";
    case Mode::InvalidUtf8:
      return "invalid UTF-8";
    case Mode::RedirectToFile:
      return "redirect to file:";
  }
  return "";
}

MisbehavingServer::MisbehavingServer(Mode mode, int badGets) : impl_(std::make_unique<Impl>()) {
  impl_->mode = mode;
  impl_->badGets = badGets;
  impl_->context = new QObject;
  impl_->context->moveToThread(&impl_->thread);
  impl_->thread.start();
  Impl* impl = impl_.get();
  QMetaObject::invokeMethod(
      impl->context,
      [impl] {
        impl->server = new QTcpServer(impl->context);
        QObject::connect(impl->server, &QTcpServer::newConnection, impl->server, [impl] {
          while (QTcpSocket* socket = impl->server->nextPendingConnection()) impl->accept(socket);
        });
        impl->server->listen(QHostAddress::LocalHost, 0);
        impl->port = impl->server->serverPort();
      },
      Qt::BlockingQueuedConnection);
}

MisbehavingServer::~MisbehavingServer() {
  Impl* impl = impl_.get();
  // Deleting the context closes the server and every connection (their parent).
  QMetaObject::invokeMethod(
      impl->context, [impl] { delete impl->context; }, Qt::BlockingQueuedConnection);
  impl->thread.quit();
  impl->thread.wait();
}

std::string MisbehavingServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

bool MisbehavingServer::waitForGets(int n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mu);
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->gets >= n; });
}

}  // namespace wk::testing
