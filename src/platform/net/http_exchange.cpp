/*
 * Carries out one HTTP/1.1 request on a Qt socket, follows the redirects its check allows, and
 * hands a Result to a callback. start() sets the deadline and connectTo() opens a connection; once
 * that is up sendRequest() writes, and arriving data goes into in_ and through parse(), a state
 * machine over stage_. A redirect leads back to connectTo() with fresh parsing state. Every ending
 * passes through report(), which sets ended_, stops the timers and closes the socket before
 * calling back. Socket and timers work by signals, so a running event loop is needed.
 */
#include "platform/net/http_exchange.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace wk {
namespace {

// What one read takes from the connection, and so what the exchange holds unparsed at most.
constexpr qint64 kReadBuffer = 256 * 1024;
// Counts the newline too, and applies both to a chunk's size line and to the line end after its
// data.
constexpr qsizetype kMaxChunkLine = 1024;

// 304 is left out because it has no target to follow; headersComplete() ends it as an answer
// without a body.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSecure(const QUrl& url) {
  return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QByteArray requestTarget(const QUrl& url) {
  QByteArray target =
      url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (!target.startsWith('/')) target.prepend('/');
  return target;
}

// The proxy the desktop names for the URL, as Qt's own HTTP client asks for it; a proxy that
// only forwards web requests is used as a tunnel.
QNetworkProxy proxyFor(const QUrl& url) {
  for (QNetworkProxy proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
    switch (proxy.type()) {
      case QNetworkProxy::NoProxy:
      case QNetworkProxy::Socks5Proxy:
      case QNetworkProxy::HttpProxy:
        return proxy;
      case QNetworkProxy::HttpCachingProxy:
        proxy.setType(QNetworkProxy::HttpProxy);
        return proxy;
      // Other proxy types cannot carry this connection, so the next candidate is tried; with none
      // left the connection is direct.
      default:
        break;
    }
  }
  return QNetworkProxy(QNetworkProxy::NoProxy);
}

}  // namespace

HttpExchange::HttpExchange(QUrl url, QByteArray method, Limits limits, RedirectCheck check,
                           QObject* parent)
    : QObject(parent),
      url_(std::move(url)),
      method_(std::move(method)),
      limits_(limits),
      check_(std::move(check)),
      stall_(new QTimer(this)),
      deadline_(new QTimer(this)) {
  // Two separate clocks: the stall timer is started again with each connection and each arrival of
  // data, the deadline only once in start(), so it spans all redirects.
  stall_->setSingleShot(true);
  deadline_->setSingleShot(true);
  connect(stall_, &QTimer::timeout, this, [this] { fail(Failure::Stalled); });
  connect(deadline_, &QTimer::timeout, this, [this] { fail(Failure::Deadline); });
}

HttpExchange::~HttpExchange() {
  // Set first so that nothing can be reported from here on: destroying an unfinished exchange
  // drops its callback uncalled.
  ended_ = true;
  closeSocket();
}

void HttpExchange::start() {
  // A limit of zero or less becomes 1 ms; it does not switch the timer off.
  deadline_->start(std::max(limits_.deadlineMs, 1));
  connectTo(url_);
}

void HttpExchange::fail(Failure failure) {
  Result result;
  result.failure = failure;
  report(std::move(result));
}

void HttpExchange::connectTo(const QUrl& url) {
  // Clears what belongs to one connection. redirects_ and method_ are left alone, as they carry
  // over from hop to hop. url has to equal url_, because sendRequest() builds the request from
  // url_.
  closeSocket();
  stage_ = Stage::Status;
  framing_ = Framing::UntilClose;
  in_.clear();
  body_.clear();
  location_.clear();
  headerBytes_ = 0;
  headerLines_ = 0;
  status_ = 0;
  remaining_ = 0;
  stall_->start(std::max(limits_.stallMs, 1));
  const bool secure = isSecure(url);
  QTcpSocket* socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
  socket_ = socket;
  socket->setReadBufferSize(kReadBuffer);
  connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadable);
  connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::onClosed);
  connect(socket, &QTcpSocket::errorOccurred, this,
          [this](QAbstractSocket::SocketError e) { onSocketError(e); });
  socket->setProxy(proxyFor(url));
  const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
  if (secure) {
    auto* ssl = static_cast<QSslSocket*>(socket);
    // Waits for encrypted, not connected, so the request is written only after the TLS handshake.
    connect(ssl, &QSslSocket::encrypted, this, &HttpExchange::sendRequest);
    ssl->connectToHostEncrypted(url.host(), port);
  } else {
    connect(socket, &QTcpSocket::connected, this, &HttpExchange::sendRequest);
    socket->connectToHost(url.host(), port);
  }
}

void HttpExchange::sendRequest() {
  if (ended_ || !socket_) return;
  // The Host value keeps an explicit port but drops user info. "Connection: close" makes the
  // server end the connection after the answer, which marks the end of a body sent without a
  // length.
  QByteArray request = method_ + ' ' + requestTarget(url_) + " HTTP/1.1\r\nHost: " +
                       url_.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1() +
                       "\r\nUser-Agent: Mozilla/5.0\r\nAccept: */*\r\nConnection: close\r\n";
  // No request body is ever sent, and for these methods that is stated with a zero length.
  if (method_ == "POST" || method_ == "PUT") request += "Content-Length: 0\r\n";
  request += "\r\n";
  socket_->write(request);
}

void HttpExchange::onReadable() {
  if (ended_ || !socket_) return;
  stall_->start(std::max(limits_.stallMs, 1));
  in_.append(socket_->readAll());
  parse();
}

void HttpExchange::onClosed() {
  if (ended_ || !socket_) return;
  in_.append(socket_->readAll());
  // False means the result is out or a redirect has opened a new connection; going on would then
  // report the old socket's close against the new one.
  if (!parse()) return;
  if (stage_ == Stage::Body && framing_ == Framing::UntilClose) {
    finishAnswer();
    return;
  }
  // The connection closed in the middle of the headers, of a body with a known length or of a
  // chunked one, so the partial answer is not passed on.
  Result result;
  result.failure = Failure::Connection;
  result.socketError = QAbstractSocket::RemoteHostClosedError;
  report(std::move(result));
}

void HttpExchange::onSocketError(int error) {
  if (ended_ || !socket_) return;
  // A close is read as the end of the answer or as an answer cut short (onClosed).
  if (error == QAbstractSocket::RemoteHostClosedError) return;
  Result result;
  result.failure = error == QAbstractSocket::SslHandshakeFailedError ||
                           error == QAbstractSocket::SslInternalError ||
                           error == QAbstractSocket::SslInvalidUserDataError
                       ? Failure::Tls
                       : Failure::Connection;
  result.socketError = error;
  report(std::move(result));
}

// False means either no full line yet or a failure already reported; callers tell them apart by
// ended_. The limit includes the newline and also applies to an unfinished line, so in_ cannot
// grow without end while waiting for one. A bare "\n" is accepted as line end.
bool HttpExchange::takeLine(QByteArray& line, qsizetype limit, Failure tooLong) {
  const qsizetype end = in_.indexOf('\n');
  if (end < 0 ? in_.size() > limit : end + 1 > limit) {
    fail(tooLong);
    return false;
  }
  if (end < 0) return false;
  line = in_.left(end);
  if (line.endsWith('\r')) line.chop(1);
  in_.remove(0, end + 1);
  if (stage_ == Stage::Status || stage_ == Stage::Headers || stage_ == Stage::Trailers)
    headerBytes_ += end + 1;
  return true;
}

// Works through in_ until it runs dry. True means more data is wanted; false means the exchange
// has ended or moved to a new connection, and the caller must not go on with the old one.
bool HttpExchange::parse() {
  QByteArray line;
  while (!ended_) {
    switch (stage_) {
      case Stage::Status:
      case Stage::Headers:
      case Stage::Trailers: {
        if (!takeLine(line, kMaxHeaderBytes - headerBytes_, Failure::HeaderTooLarge))
          return !ended_;
        if (stage_ == Stage::Status) {
          // "HTTP/1.1 200 OK"
          bool ok = line.startsWith("HTTP/1.") && line.size() >= 12 && line.at(8) == ' ';
          // The code is the 3 characters from index 9, as in "HTTP/1.1 200", which is also the
          // shortest line let through at 12 characters. The range check catches what toInt() takes
          // but is no status, such as "-10".
          status_ = ok ? line.mid(9, 3).toInt(&ok) : 0;
          if (!ok || status_ < 100 || status_ > 999) {
            fail(Failure::Malformed);
            return false;
          }
          stage_ = Stage::Headers;
          break;
        }
        if (!line.isEmpty()) {
          if (++headerLines_ > kMaxHeaderLines) {
            fail(Failure::HeaderTooLarge);
            return false;
          }
          if (stage_ == Stage::Trailers) break;
          const qsizetype colon = line.indexOf(':');
          if (colon <= 0) continue;  // a folded or broken line carries nothing we read
          const QByteArray name = line.left(colon).trimmed().toLower();
          const QByteArray value = line.mid(colon + 1).trimmed();
          if (name == "content-length") {
            bool ok = false;
            remaining_ = value.toLongLong(&ok);
            if (!ok || remaining_ < 0) {
              fail(Failure::Malformed);
              return false;
            }
            // Chunked framing wins whichever of the two headers comes first; the length is then
            // ignored.
            framing_ = framing_ == Framing::Chunked ? framing_ : Framing::Length;
          } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
            framing_ = Framing::Chunked;
          } else if (name == "location") {
            location_ = value;
          }
          break;
        }
        if (stage_ == Stage::Trailers) {
          finishAnswer();
          return false;
        }
        if (!headersComplete()) return false;
        break;
      }
      case Stage::Body: {
        if (in_.isEmpty()) return true;
        const qsizetype take =
            framing_ == Framing::Length ? std::min<qint64>(in_.size(), remaining_) : in_.size();
        if (!appendBody(in_.constData(), take)) return false;
        in_.remove(0, take);
        // remaining_ is counted down only under Length framing; a body that runs until close has
        // no count and is ended by onClosed().
        if (framing_ == Framing::Length && (remaining_ -= take) == 0) {
          finishAnswer();
          return false;
        }
        break;
      }
      case Stage::ChunkSize: {
        if (!takeLine(line, kMaxChunkLine, Failure::Malformed)) return !ended_;
        const qsizetype semicolon = line.indexOf(';');
        bool ok = false;
        // The size is hexadecimal and anything after ";" is ignored: "1a;x=y" gives 26.
        // toLongLong() accepts a minus sign, hence the test for negatives.
        remaining_ = (semicolon < 0 ? line : line.left(semicolon)).trimmed().toLongLong(&ok, 16);
        if (!ok || remaining_ < 0) {
          fail(Failure::Malformed);
          return false;
        }
        // Refuses a chunk by its announced size before its data is read: with a limit of 100 and
        // 90 bytes held, a chunk of 11 fails. The subtraction cannot wrap, as appendBody() keeps
        // the body within the limit. A limit of 0 means none.
        if (limits_.maxBodyBytes > 0 &&
            static_cast<std::size_t>(remaining_) > limits_.maxBodyBytes - body_.size()) {
          fail(Failure::TooLarge);
          return false;
        }
        stage_ = remaining_ == 0 ? Stage::Trailers : Stage::ChunkData;
        break;
      }
      case Stage::ChunkData: {
        if (in_.isEmpty()) return true;
        const qsizetype take = std::min<qint64>(in_.size(), remaining_);
        if (!appendBody(in_.constData(), take)) return false;
        in_.remove(0, take);
        if ((remaining_ -= take) == 0) stage_ = Stage::ChunkEnd;
        break;
      }
      case Stage::ChunkEnd:
        if (!takeLine(line, kMaxChunkLine, Failure::Malformed)) return !ended_;
        if (!line.isEmpty()) {
          fail(Failure::Malformed);
          return false;
        }
        stage_ = Stage::ChunkSize;
        break;
    }
  }
  return false;
}

// True lets parse() carry on with the same connection; false means a result was reported or a
// redirect followed.
bool HttpExchange::headersComplete() {
  if (status_ < 200) {  // an interim answer; the real one follows
    // The header counters are not reset here, so a run of interim answers still meets the header
    // limits.
    stage_ = Stage::Status;
    framing_ = Framing::UntilClose;
    location_.clear();
    return true;
  }
  // A redirect status without a Location is treated as an ordinary answer.
  if (isRedirect(status_) && !location_.isEmpty()) {
    const QUrl target = url_.resolved(QUrl::fromEncoded(location_));
    if (++redirects_ > kMaxRedirects) {
      fail(Failure::TooManyRedirects);
      return false;
    }
    // Each hop is checked against the URL just before it, not the first one. Without a check
    // function every redirect is refused.
    if (!target.isValid() || !check_ || !check_(url_, target)) {
      Result result;
      result.failure = Failure::RedirectRefused;
      result.refusedTarget = target;
      report(std::move(result));
      return false;
    }
    // 301 and 302 turn only POST into GET, 303 turns whatever method there was, and 307 and 308
    // repeat it.
    if (status_ == 303 || (method_ == "POST" && (status_ == 301 || status_ == 302)))
      method_ = "GET";
    url_ = target;
    connectTo(url_);
    return false;
  }
  // These answers have no body bytes to wait for, whatever length a HEAD answer announces;
  // entering the body stage would only run into a timeout or a close.
  if (method_ == "HEAD" || status_ == 204 || status_ == 304 ||
      (framing_ == Framing::Length && remaining_ == 0)) {
    finishAnswer();
    return false;
  }
  if (framing_ == Framing::Chunked) {
    stage_ = Stage::ChunkSize;
    return true;
  }
  // An announced length beyond the limit fails before a byte of it is read.
  if (framing_ == Framing::Length && limits_.maxBodyBytes > 0 &&
      static_cast<std::size_t>(remaining_) > limits_.maxBodyBytes) {
    fail(Failure::TooLarge);
    return false;
  }
  stage_ = Stage::Body;
  return true;
}

bool HttpExchange::appendBody(const char* data, qsizetype size) {
  // Both framings and the body that runs until close pass through here, so the limit holds even
  // where no length was announced. A piece that would cross it is not added at all.
  if (limits_.maxBodyBytes > 0 &&
      static_cast<std::size_t>(body_.size() + size) > limits_.maxBodyBytes) {
    fail(Failure::TooLarge);
    return false;
  }
  body_.append(data, size);
  return true;
}

void HttpExchange::finishAnswer() {
  // Error statuses such as 404 arrive here too and are reported with their body.
  Result result;
  result.status = status_;
  result.body = std::move(body_);
  report(std::move(result));
}

void HttpExchange::closeSocket() {
  if (!socket_) return;
  // Cleared before abort(), which emits signals itself. deleteLater() is needed because this often
  // runs inside a slot called by the same socket.
  QTcpSocket* socket = std::exchange(socket_, nullptr);
  // No signal of a connection being closed reaches the exchange any more.
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void HttpExchange::report(Result result) {
  // The first outcome wins; a later timeout or socket error finds ended_ set and changes nothing.
  if (ended_) return;
  ended_ = true;
  stall_->stop();
  deadline_->stop();
  closeSocket();
  // parse() still reads ended_ after the callback returns, so the exchange has to outlive this
  // call: a callback may use deleteLater() on it, not delete.
  Done done = std::move(done_);
  if (done) done(std::move(result));
}

}  // namespace wk
