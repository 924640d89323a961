/*
 * Answers HTTP requests on a separate thread, from a table or a handler that the test supplies.
 * The constructor starts the thread and builds Impl on it; each request then goes from
 * handleRequest() to respond(), which picks the answer and logs the request, and back to the
 * socket. Table, counts, log and handler are shared by both threads and touched only under mu_.
 */
#include "fixture_server.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QThread>

namespace wk::testing {

struct FixtureServer::Impl : QAbstractHttpServer {
  explicit Impl(FixtureServer* owner) : owner_(owner) {}

  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    QUrl url = request.url();
    Request r;
    r.method = methodText(request.method());
    r.path = url.path(QUrl::FullyEncoded).toStdString();
    r.target = r.path;
    if (url.hasQuery()) r.target += "?" + url.query(QUrl::FullyEncoded).toStdString();
    Answer a = owner_->respond(r);
    if (a.closeConnection) {
      socket->abort();
      return true;
    }
    auto responder = makeResponder(request, socket);
    if (!a.location.empty()) {
      responder.write(QByteArray::fromStdString(a.body),
                      {{"Content-Type", QByteArray::fromStdString(a.contentType)},
                       {"Location", QByteArray::fromStdString(a.location)}},
                      static_cast<QHttpServerResponder::StatusCode>(a.status));
      return true;
    }
    responder.write(QByteArray::fromStdString(a.body), QByteArray::fromStdString(a.contentType),
                    static_cast<QHttpServerResponder::StatusCode>(a.status));
    return true;
  }
  // Has nothing to do, since handleRequest() returns true on every path.
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

  static std::string methodText(QHttpServerRequest::Method m) {
    switch (m) {
      case QHttpServerRequest::Method::Get:
        return "GET";
      case QHttpServerRequest::Method::Post:
        return "POST";
      case QHttpServerRequest::Method::Put:
        return "PUT";
      case QHttpServerRequest::Method::Delete:
        return "DELETE";
      case QHttpServerRequest::Method::Head:
        return "HEAD";
      default:
        return "OTHER";
    }
  }

  FixtureServer* owner_;
};

FixtureServer::FixtureServer() : thread_(new QThread), context_(new QObject) {
  context_->moveToThread(thread_);
  thread_->start();
  // Blocks until the server has been told to listen, so port_ is set before baseUrl() can be
  // called. Port 0 lets the system pick a free one.
  QMetaObject::invokeMethod(
      context_,
      [this] {
        impl_ = new Impl(this);
        port_ = impl_->listen(QHostAddress::LocalHost, 0);
      },
      Qt::BlockingQueuedConnection);
}

FixtureServer::~FixtureServer() {
  // Impl has to be deleted on the thread it lives on, while that event loop still runs: after
  // quit() this blocking call would not return.
  QMetaObject::invokeMethod(
      context_, [this] { delete impl_; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  delete context_;
  delete thread_;
}

std::string FixtureServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void FixtureServer::answer(const std::string& method, const std::string& path, Answer a,
                           int number) {
  std::lock_guard lock(mu_);
  answers_[{method, path, number}] = std::move(a);
}

void FixtureServer::setHandler(Handler handler) {
  std::lock_guard lock(mu_);
  handler_ = std::move(handler);
}

std::vector<FixtureServer::Request> FixtureServer::requests() const {
  std::lock_guard lock(mu_);
  return log_;
}

bool FixtureServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return log_.size() >= n; });
}

FixtureServer::Answer FixtureServer::respond(const Request& request) {
  Answer result{404, "{}"};
  Handler handler;
  {
    // The handler is copied and then called without the lock, so it may block, or call requests(),
    // while the test goes on using the server.
    std::lock_guard lock(mu_);
    handler = handler_;
  }
  std::optional<Answer> handled = handler ? handler(request) : std::nullopt;
  {
    std::lock_guard lock(mu_);
    // Logged only once the handler has returned, so a request it holds back does not yet count for
    // waitForRequests().
    log_.push_back(request);
    // Requests the handler answered count too: if it takes the first GET of a path, the second
    // looks for answer number 2, then for number 0. The query is not part of the key.
    int n = ++counts_[{request.method, request.path}];
    if (handled) {
      result = *handled;
    } else if (auto it = answers_.find({request.method, request.path, n}); it != answers_.end()) {
      result = it->second;
    } else if (auto all = answers_.find({request.method, request.path, 0}); all != answers_.end()) {
      result = all->second;
    }
  }
  cv_.notify_all();
  return result;
}

}  // namespace wk::testing
