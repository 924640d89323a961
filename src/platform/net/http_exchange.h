// HttpExchange: one HTTP/1.1 request and its answer over a connection of its own (http, or https
// with the system's certificate checks, through the proxy the desktop names), read under bounds
// the session sets. It exists because
// Qt's own HTTP reader reads a status line and headers without any limit, on a thread the caller
// cannot interrupt: an answer whose headers never end held every other request of the process.
// Here the status line and headers are bounded (kMaxHeaderBytes in all, kMaxHeaderLines lines),
// the body by the caller's byte limit, and any breach closes the connection at once. Bodies come
// with a length, chunked, or until the connection closes; no compression is asked for. Redirects
// are followed (at most kMaxRedirects) when the caller's check allows the target. The exchange
// lives on the thread that starts it and reports exactly once, unless it is destroyed first.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <memory>

class QTcpSocket;
class QTimer;

namespace wk {

class HttpExchange : public QObject {
 public:
  static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
  static constexpr int kMaxHeaderLines = 256;
  static constexpr int kMaxRedirects = 10;

  // Why an exchange failed.
  enum class Failure {
    None,
    Connection,        // refused, no such host, closed before the answer ended
    Tls,               // the secure connection could not be made or checked
    Malformed,         // not an HTTP answer
    HeaderTooLarge,    // status line and headers beyond their bounds
    TooLarge,          // a body beyond the byte limit
    Stalled,           // no progress for the transfer time-out
    RedirectRefused,   // the redirect check refused the target
    TooManyRedirects,  // more than kMaxRedirects
    Deadline,          // the whole exchange outlived its deadline
    Cancelled,
  };

  struct Limits {
    std::size_t maxBodyBytes = 0;  // 0: none
    int stallMs = 60000;           // without a byte received
    int deadlineMs = 60000;        // for the whole exchange, redirects included
  };

  struct Result {
    Failure failure = Failure::None;
    int status = 0;
    QByteArray body;
    int socketError = -1;  // QAbstractSocket::SocketError, for Connection and Tls
    QUrl refusedTarget;    // for RedirectRefused
  };

  // Whether a redirect from `from` to `to` may be followed.
  using RedirectCheck = std::function<bool(const QUrl& from, const QUrl& to)>;
  using Done = std::function<void(Result)>;

  HttpExchange(QUrl url, QByteArray method, Limits limits, RedirectCheck check,
               QObject* parent = nullptr);
  ~HttpExchange() override;

  // What runs once the exchange ends; set before start().
  void setDone(Done done) { done_ = std::move(done); }
  void start();
  // Ends the exchange with `failure` (the connection closes at once) unless it has ended.
  void fail(Failure failure);

 private:
  enum class Stage { Status, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };
  enum class Framing { Length, Chunked, UntilClose };

  void connectTo(const QUrl& url);
  void sendRequest();
  void onReadable();
  void onClosed();
  void onSocketError(int error);
  // Parses what has arrived; false once the exchange has ended.
  bool parse();
  // Takes the next line (without its CR LF) once it has arrived whole; a longer line than
  // `limit` ends the exchange with `tooLong`.
  bool takeLine(QByteArray& line, qsizetype limit, Failure tooLong);
  bool headersComplete();
  bool appendBody(const char* data, qsizetype size);
  void finishAnswer();
  void closeSocket();
  void report(Result result);

  QUrl url_;
  QByteArray method_;
  Limits limits_;
  RedirectCheck check_;
  Done done_;
  QTcpSocket* socket_ = nullptr;
  QTimer* stall_;
  QTimer* deadline_;
  int redirects_ = 0;
  bool ended_ = false;
  // The answer being read.
  Stage stage_ = Stage::Status;
  Framing framing_ = Framing::UntilClose;
  QByteArray in_;
  qsizetype headerBytes_ = 0;
  int headerLines_ = 0;
  int status_ = 0;
  qint64 remaining_ = 0;  // of the body (Length) or of the chunk (ChunkData)
  QByteArray location_;
  QByteArray body_;
};

}  // namespace wk
