/*
 * Serves HTTP over bare TCP sockets and answers GETs with a broken, hostile or merely unusual
 * response, chosen by one Mode for the server's life. Each connection goes to accept(), which cuts
 * the incoming bytes into requests, counts the GETs and sends either a plain JSON answer or what
 * misbehave() writes for the mode; pour() feeds the large ones. Tests follow along through the
 * counters gets and open, guarded by mu and announced on cv, and through the atomic filler.
 */
#include "misbehaving_server.h"

#include "tcp_server_thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace wk::testing {
namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kEndlessCap = 64LL * 1024 * 1024;
constexpr qint64 kHugeSize = 50LL * 1000 * 1000;

// Sends `total` bytes of filler, `unit` over and over, as the socket drains; the connection
// closes after the last one when `closeAfter`. `sent` counts what was written.
void pour(QTcpSocket* socket, qint64 total, bool closeAfter, std::atomic<qint64>* sent,
          const QByteArray& unit = "x") {
  // Whole units only, so lines are not split between chunks: the 8-byte header line of ManyHeaders
  // repeats 8192 times to fill 64 KiB.
  QByteArray chunk = unit.repeated(std::max<qsizetype>(1, kChunk / unit.size()));
  // Shared, because connect() stores a copy of the lambda: the direct call below and the later
  // signals must advance the same count.
  auto done = std::make_shared<qint64>(0);
  auto more = [socket, done, total, closeAfter, sent, chunk] {
    // Stops queueing at 256 KiB of unsent data, so a client that stops reading also stops the
    // filler, instead of the whole total piling up in memory.
    while (*done < total && socket->bytesToWrite() < 4 * kChunk) {
      const qint64 n = std::min<qint64>(chunk.size(), total - *done);
      socket->write(chunk.constData(), n);
      *done += n;
      *sent += n;
    }
    if (*done >= total && closeAfter && socket->bytesToWrite() == 0) socket->disconnectFromHost();
  };
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
  more();
}

}  // namespace

struct MisbehavingServer::Impl {
  Mode mode;
  // How many GETs, over all connections, are answered badly; negative means all of them. With 2,
  // the first two misbehave and the third gets the plain answer.
  int badGets = -1;
  quint16 port = 0;
  mutable std::mutex mu;
  mutable std::condition_variable cv;
  int gets = 0;
  int open = 0;
  std::atomic<qint64> filler{0};
  std::unique_ptr<TcpServerThread> server;  // first to go: no connection outlives the rest

  void accept(QTcpSocket* socket) {
    // Kept per connection, since a request may arrive in pieces and one read may hold several.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      // Requests without a body only (the programs' POSTs send none).
      qsizetype end;
      while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
        const QByteArray head = buffer->left(end);
        buffer->remove(0, end + 4);
        // The loop's own hops are neither counted nor answered well.
        if (mode == Mode::RedirectLoop && head.startsWith("GET /again ")) {
          misbehave(socket);
          continue;
        }
        int n;
        {
          std::lock_guard lock(mu);
          n = head.startsWith("GET ") ? ++gets : gets;
        }
        cv.notify_all();
        if (!head.startsWith("GET ") || (badGets >= 0 && n > badGets)) {
          // The client closes the connection after it (a kept one would count as open).
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
              "Content-Length: 2\r\n\r\n{}");
          continue;
        }
        misbehave(socket);
      }
    });
    {
      std::lock_guard lock(mu);
      ++open;
    }
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
      {
        std::lock_guard lock(mu);
        --open;
      }
      cv.notify_all();
      // Deferred, because this runs inside the socket's own signal, possibly from abort() in
      // closeConnections().
      socket->deleteLater();
    });
  }

  void misbehave(QTcpSocket* socket) {
    // A mode without a case here would write nothing and so act like Silent.
    switch (mode) {
      case Mode::Trickle: {
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
            "Content-Length: 100000\r\n\r\n{");
        // Five bytes a second against 99,999 still owed take over five hours, though data keeps
        // arriving. The timer is the socket's child and ends with it.
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        timer->start(200);
        break;
      }
      case Mode::Silent:
        break;
      case Mode::Endless:
        // With no length given, the body ends only when the connection closes, which pour() does
        // after 64 MiB.
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
            "Connection: close\r\n\r\n");
        pour(socket, kEndlessCap, true, &filler);
        break;
      case Mode::Huge:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(kHugeSize) + "\r\n\r\n");
        pour(socket, kHugeSize, false, &filler);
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
      case Mode::LongHeader:
        // The filler holds no line break, so this header line does not end before the connection
        // closes.
        socket->write("HTTP/1.1 200 OK\r\nX-Filler: ");
        pour(socket, kEndlessCap, true, &filler);
        break;
      case Mode::ManyHeaders:
        socket->write("HTTP/1.1 200 OK\r\n");
        // 1,600,000 bytes make exactly 200,000 lines. The blank line that would end the header is
        // not sent, and the connection stays open.
        pour(socket, 200000 * 8, false, &filler, "X-L: v\r\n");
        break;
      case Mode::RedirectToOtherHost:
        // The same server under another host name. The follow-up GET of /x is counted as well, so
        // with badGets 1 it gets the plain answer.
        socket->write("HTTP/1.1 302 Found\r\nLocation: http://localhost:" +
                      QByteArray::number(port) + "/x\r\nContent-Length: 0\r\n\r\n");
        break;
      case Mode::RedirectLoop:
        socket->write("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
        break;
      case Mode::Chunked:
        socket->write(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTrailer: X-Sum\r\n\r\n"
            "4;name=value\r\nWiki\r\n5 ; quoted=\"a;b\"\r\npedia\r\n0\r\nX-Sum: 9\r\n\r\n");
        break;
      case Mode::Interim:
        socket->write(
            "HTTP/1.1 100 Continue\r\n\r\n"
            "HTTP/1.1 103 Early Hints\r\nLink: </style.css>; rel=preload\r\n\r\n"
            "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nWikipedia");
        break;
      case Mode::NoContent:
        // Neither this nor the 304 states a length, and the connection stays open: a client has to
        // know from the status that no body follows.
        socket->write("HTTP/1.1 204 No Content\r\n\r\n");
        break;
      case Mode::NotModified:
        socket->write("HTTP/1.1 304 Not Modified\r\nETag: \"1\"\r\n\r\n");
        break;
      case Mode::ZeroLength:
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        break;
      case Mode::MalformedChunk:
        socket->write(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            "4\r\nWiki\r\nzz\r\npedia\r\n0\r\n\r\n");
        break;
      case Mode::HexChunkSize:
        // Chunk sizes are bare hex digits. A lenient parser reads 0x5 as 5 and yields Wikipedia;
        // one that stops at the x reads 0 and ends after Wiki.
        socket->write(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            "4\r\nWiki\r\n0x5\r\npedia\r\n0\r\n\r\n");
        break;
      case Mode::TwoLengths:
        // Trusting the first length gives Wiki, the second Wikipedia.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 9\r\n\r\nWikipedia");
        break;
      case Mode::OverflowingLength:
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nWikipedia");
        break;
      case Mode::NulInHeader:
        // The explicit size keeps the text from ending at the NUL. It is 17 + 10 + 19 + 2 + 9 = 57
        // and must change with the text.
        socket->write(
            QByteArray("HTTP/1.1 200 OK\r\nX-A: a\0b\r\nContent-Length: 9\r\n\r\nWikipedia", 57));
        break;
      case Mode::BareCr:
        // Lines end in CR alone, so a parser that insists on CR LF finds no end of the header.
        socket->write("HTTP/1.1 200 OK\rContent-Length: 9\rX-A: b\r\r\nWikipedia");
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
    case Mode::LongHeader:
      return "endless header line";
    case Mode::ManyHeaders:
      return "200,000 header lines";
    case Mode::RedirectToOtherHost:
      return "redirect to another host";
    case Mode::RedirectLoop:
      return "redirect loop";
    case Mode::Chunked:
      return "chunked with extensions and trailer";
    case Mode::Interim:
      return "100 and 103 before the answer";
    case Mode::NoContent:
      return "204";
    case Mode::NotModified:
      return "304";
    case Mode::ZeroLength:
      return "zero length";
    case Mode::MalformedChunk:
      return "malformed chunk";
    case Mode::HexChunkSize:
      return "chunk size 0x5";
    case Mode::TwoLengths:
      return "two lengths";
    case Mode::OverflowingLength:
      return "overflowing length";
    case Mode::NulInHeader:
      return "NUL in a header";
    case Mode::BareCr:
      return "bare CR";
  }
  return "";
}

MisbehavingServer::MisbehavingServer(Mode mode, int badGets) : impl_(std::make_unique<Impl>()) {
  // Mode and badGets are set before the server exists, because accept() reads them as soon as a
  // client connects.
  impl_->mode = mode;
  impl_->badGets = badGets;
  Impl* impl = impl_.get();
  impl->server =
      std::make_unique<TcpServerThread>([impl](QTcpSocket* socket) { impl->accept(socket); });
  impl->port = impl->server->port();
}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
MisbehavingServer::~MisbehavingServer() = default;

std::string MisbehavingServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

bool MisbehavingServer::waitForGets(int n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mu);
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->gets >= n; });
}

}  // namespace wk::testing

namespace wk::testing {

void MisbehavingServer::closeConnections() {
  impl_->server->run([](QTcpServer* server) {
    // Each abort() emits disconnected, which lowers the open count and wakes
    // waitForNoConnection().
    for (QTcpSocket* socket : server->findChildren<QTcpSocket*>()) socket->abort();
  });
}

int MisbehavingServer::openConnections() const {
  std::lock_guard lock(impl_->mu);
  return impl_->open;
}

bool MisbehavingServer::waitForNoConnection(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mu);
  // Also true at once when no client has connected yet, so wait for a GET first.
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->open == 0; });
}

std::int64_t MisbehavingServer::fillerSent() const {
  // Counts only what pour() has handed to sockets, including bytes still queued there.
  return impl_->filler.load();
}

}  // namespace wk::testing
