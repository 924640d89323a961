#include "platform/net/url_session.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <mutex>

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace wk {
namespace {

Q_LOGGING_CATEGORY(lcNet, "wk.net", QtInfoMsg)

// Why the session itself ended a reply; kept on the reply, read when it finishes.
enum class Cause { None, Deadline, TooLarge, LeftTheWeb, Cancelled };
constexpr const char* kCause = "wkCause";

Cause causeOf(const QNetworkReply* reply) {
  return static_cast<Cause>(reply->property(kCause).toInt());
}

void endReply(QNetworkReply* reply, Cause cause) {
  if (causeOf(reply) == Cause::None) reply->setProperty(kCause, static_cast<int>(cause));
  reply->abort();
}

NetError errorFor(Cause cause) {
  switch (cause) {
    case Cause::Deadline:
      return {"wk.net", QNetworkReply::TimeoutError, "The request took too long."};
    case Cause::TooLarge:
      return {"wk.net", QNetworkReply::UnknownContentError, "The answer is larger than allowed."};
    case Cause::LeftTheWeb:
      return {"wk.net", QNetworkReply::ProtocolUnknownError, "The address is not a web address."};
    case Cause::Cancelled:
    case Cause::None:
      break;
  }
  return {"wk.net", QNetworkReply::OperationCanceledError, "The session was cancelled."};
}

DataTaskResult failure(NetError error) {
  DataTaskResult result;
  result.error = std::move(error);
  return result;
}

Bytes toBytes(const QByteArray& a) {
  return Bytes{std::vector<std::uint8_t>(a.begin(), a.end())};
}

// A small body can arrive whole before any progress report, so the end checks it too.
bool withinLimit(const QByteArray& body, std::size_t limit) {
  return limit == 0 || static_cast<std::size_t>(body.size()) <= limit;
}

bool isWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Errors below the HTTP layer: the answer, if any began, is not whole.
bool isTransportError(QNetworkReply::NetworkError e) {
  return (e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied) ||
         e == QNetworkReply::ProtocolUnknownError || e == QNetworkReply::ProtocolFailure;
}

int milliseconds(double seconds) {
  const double ms = std::clamp(seconds * 1000.0, 1.0, 2147483647.0);
  return std::isnan(ms) ? 60000 : static_cast<int>(ms);
}

QNetworkRequest makeRequest(const UrlRequest& r) {
  QNetworkRequest request(r.url);
  request.setTransferTimeout(milliseconds(r.timeoutInterval));
  if (r.webOnly) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
  }
  return request;
}

// Enforces the deadline, the byte limit and the scheme rule on a running reply; a breach aborts
// it, which ends it as a transport failure.
void guardReply(QNetworkReply* reply, const UrlRequest& r, double deadline) {
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply, [reply] { endReply(reply, Cause::Deadline); });
  timer->start(milliseconds(deadline));
  if (r.maxBytes > 0) {
    const auto limit = static_cast<qint64>(std::min<std::size_t>(r.maxBytes, INT64_MAX));
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 received, qint64 total) {
                       if (received > limit || total > limit) endReply(reply, Cause::TooLarge);
                     });
  }
  if (r.webOnly) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
      if (isWebScheme(to))
        emit reply->redirectAllowed();
      else
        endReply(reply, Cause::LeftTheWeb);
    });
  }
}

DataTaskResult resultOf(QNetworkReply* reply, std::size_t limit) {
  if (Cause cause = causeOf(reply); cause != Cause::None) return failure(errorFor(cause));
  const QNetworkReply::NetworkError error = reply->error();
  // Qt ends a reply that made no progress for its transfer time-out this way.
  if (error == QNetworkReply::OperationCanceledError)
    return failure({"wk.net", QNetworkReply::TimeoutError, "The request made no progress."});
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid() || isTransportError(error))
    return failure({"wk.net", static_cast<int>(error), "The request failed."});
  // An aborted reply is closed, and reading it only makes Qt complain.
  const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
  if (!withinLimit(body, limit)) return failure(errorFor(Cause::TooLarge));
  DataTaskResult result;
  result.response = HttpResponse{status.toInt()};
  result.data = toBytes(body);
  return result;
}

std::atomic<UrlSession*> sharedSession{nullptr};

}  // namespace

struct UrlSession::Task {
  UrlRequest request;
  QByteArray method;
  Finish finish;
  bool finishOnCancel = false;
  double deadline = 60.0;
};

struct UrlSession::State {
  struct Host {
    int running = 0;
    std::deque<Task> waiting;
  };
  QNetworkAccessManager manager;
  std::map<QString, Host> hosts;
  bool invalid = false;

  static QString hostKey(const QUrl& url) {
    return url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(-1));
  }

  void enqueue(Task task) {
    Host& host = hosts[hostKey(task.request.url)];
    if (host.running >= kMaxRequestsPerHost) {
      host.waiting.push_back(std::move(task));
      return;
    }
    send(std::move(task));
  }

  void send(Task task) {
    const QString key = hostKey(task.request.url);
    ++hosts[key].running;
    QNetworkReply* reply = manager.sendCustomRequest(makeRequest(task.request), task.method);
    guardReply(reply, task.request, task.deadline);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, key, task = std::move(task)]() mutable {
                       DataTaskResult result = resultOf(reply, task.request.maxBytes);
                       reply->deleteLater();
                       if (invalid) {
                         if (task.finishOnCancel) task.finish(failure(errorFor(Cause::Cancelled)));
                         return;
                       }
                       task.finish(std::move(result));
                       Host& host = hosts[key];
                       --host.running;
                       if (!host.waiting.empty() && host.running < kMaxRequestsPerHost) {
                         Task next = std::move(host.waiting.front());
                         host.waiting.pop_front();
                         send(std::move(next));
                       }
                     });
  }

  void cancel() {
    invalid = true;
    for (QNetworkReply* reply : manager.findChildren<QNetworkReply*>()) {
      if (reply->isRunning()) endReply(reply, Cause::Cancelled);
    }
    for (auto& [key, host] : hosts) {
      for (Task& task : host.waiting)
        if (task.finishOnCancel) task.finish(failure(errorFor(Cause::Cancelled)));
    }
    hosts.clear();
  }
};

UrlSession::UrlSession(Queue callbackQueue, double deadline)
    : queue_(std::move(callbackQueue)),
      deadline_(deadline),
      thread_(new QThread),
      context_(new QObject) {
  thread_->setObjectName(QStringLiteral("wk.net"));
  context_->moveToThread(thread_);
  thread_->start();
  QMetaObject::invokeMethod(
      context_, [this] { state_ = new State; }, Qt::BlockingQueuedConnection);
}

UrlSession::~UrlSession() {
  invalidateAndCancel();
  UrlSession* self = this;
  sharedSession.compare_exchange_strong(self, nullptr);
  delete context_;
  delete thread_;
}

UrlSession& UrlSession::shared() {
  // Deliberately never destroyed: the program cancels it at quit (cancelShared).
  static auto* session = [] {
    auto* s = new UrlSession();
    sharedSession.store(s);
    // A process that ends without cancelling it (a test, an early return) still stops its
    // thread before the statics it uses go.
    if (QCoreApplication::instance()) qAddPostRoutine(&UrlSession::cancelShared);
    return s;
  }();
  return *session;
}

void UrlSession::cancelShared() {
  if (UrlSession* s = sharedSession.load()) s->invalidateAndCancel();
}

void UrlSession::setDeadline(double seconds) {
  deadline_.store(seconds);
}

double UrlSession::deadline() const {
  return deadline_.load();
}

void UrlSession::invalidateAndCancel() {
  {
    std::lock_guard lock(startMu_);
    if (invalid_) return;
    invalid_ = true;
  }
  // Runs after every start posted before the flag was set.
  QMetaObject::invokeMethod(
      context_,
      [this] {
        state_->cancel();
        delete state_;
        state_ = nullptr;
      },
      Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

void UrlSession::start(UrlRequest request, QByteArray method, Finish finish, bool finishOnCancel) {
  std::lock_guard lock(startMu_);
  if (invalid_) {
    if (finishOnCancel) finish(failure(errorFor(Cause::Cancelled)));
    return;
  }
  Task task{std::move(request), std::move(method), std::move(finish), finishOnCancel,
            deadline_.load()};
  QMetaObject::invokeMethod(context_, [this, task = std::move(task)]() mutable {
    if (task.request.webOnly && !isWebScheme(task.request.url)) {
      task.finish(failure(errorFor(Cause::LeftTheWeb)));
      return;
    }
    state_->enqueue(std::move(task));
  });
}

void UrlSession::dataTask(UrlRequest request, Completion completion) {
  qCDebug(lcNet) << request.method.c_str() << request.redactedText.c_str();
  QByteArray method = QByteArray::fromStdString(request.method);
  start(
      std::move(request), std::move(method),
      [queue = queue_, completion = std::move(completion)](DataTaskResult result) mutable {
        if (result.error)
          qCDebug(lcNet) << "request ended:" << result.error->description.c_str()
                         << result.error->code;
        Scheduler::shared().schedule(
            queue, Nanos(0),
            [completion = std::move(completion), result = std::move(result)]() mutable {
              completion(std::move(result));
            });
      },
      false);
}

std::optional<Bytes> UrlSession::contentsOfUrl(const QUrl& url) {
  UrlRequest request;
  request.url = url;
  return contentsOfUrl(request);
}

std::optional<Bytes> UrlSession::contentsOfUrl(const UrlRequest& request) {
  auto promise = std::make_shared<std::promise<std::optional<Bytes>>>();
  auto future = promise->get_future();
  start(
      request, QByteArrayLiteral("GET"),
      [promise](DataTaskResult result) {
        const bool ok = !result.error && result.response && result.response->statusCode >= 200 &&
                        result.response->statusCode < 300;
        promise->set_value(ok ? std::move(result.data) : std::nullopt);
      },
      true);
  return future.get();
}

}  // namespace wk
