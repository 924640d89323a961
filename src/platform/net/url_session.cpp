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
#include <QNetworkReply>
#include <QThread>

#include "platform/net/http_exchange.h"

namespace wk {
namespace {

Q_LOGGING_CATEGORY(lcNet, "wk.net", QtInfoMsg)

using Failure = HttpExchange::Failure;

bool isWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Why a request failed, as its caller hears it. A redirect that leaves http and https is told
// as an address that is not a web address, one to another host as such.
NetError errorFor(const HttpExchange::Result& r) {
  switch (r.failure) {
    case Failure::Deadline:
      return {"wk.net", QNetworkReply::TimeoutError, "The request took too long."};
    case Failure::Stalled:
      return {"wk.net", QNetworkReply::TimeoutError, "The request made no progress."};
    case Failure::TooLarge:
      return {"wk.net", QNetworkReply::UnknownContentError, "The answer is larger than allowed."};
    case Failure::HeaderTooLarge:
      return {"wk.net", QNetworkReply::ProtocolFailure,
              "The answer's headers are larger than allowed."};
    case Failure::Malformed:
      return {"wk.net", QNetworkReply::ProtocolFailure, "The answer is not HTTP."};
    case Failure::RedirectRefused:
      if (!isWebScheme(r.refusedTarget))
        return {"wk.net", QNetworkReply::ProtocolUnknownError, "The address is not a web address."};
      return {"wk.net", QNetworkReply::InsecureRedirectError,
              "The answer redirects to another host."};
    case Failure::TooManyRedirects:
      return {"wk.net", QNetworkReply::TooManyRedirectsError, "The answer redirects too often."};
    case Failure::Tls:
      return {"wk.net", QNetworkReply::SslHandshakeFailedError, "The secure connection failed."};
    case Failure::Connection:
      switch (r.socketError) {
        case QAbstractSocket::ConnectionRefusedError:
          return {"wk.net", QNetworkReply::ConnectionRefusedError, "The connection was refused."};
        case QAbstractSocket::HostNotFoundError:
          return {"wk.net", QNetworkReply::HostNotFoundError, "The host was not found."};
        case QAbstractSocket::RemoteHostClosedError:
          return {"wk.net", QNetworkReply::RemoteHostClosedError,
                  "The connection closed before the answer ended."};
        default:
          return {"wk.net", QNetworkReply::UnknownNetworkError, "The request failed."};
      }
    case Failure::Cancelled:
    case Failure::None:
      break;
  }
  return {"wk.net", QNetworkReply::OperationCanceledError, "The session was cancelled."};
}

NetError errorFor(Failure failure) {
  HttpExchange::Result r;
  r.failure = failure;
  return errorFor(r);
}

DataTaskResult failure(NetError error) {
  DataTaskResult result;
  result.error = std::move(error);
  return result;
}

Bytes toBytes(const QByteArray& a) {
  return Bytes{std::vector<std::uint8_t>(a.begin(), a.end())};
}

int milliseconds(double seconds) {
  const double ms = std::clamp(seconds * 1000.0, 1.0, 2147483647.0);
  return std::isnan(ms) ? 60000 : static_cast<int>(ms);
}

int defaultPort(const QUrl& url) {
  return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443
                                                                                         : 80);
}

bool isSameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

DataTaskResult resultOf(HttpExchange::Result r) {
  if (r.failure != Failure::None) return failure(errorFor(r));
  DataTaskResult result;
  result.response = HttpResponse{r.status};
  result.data = toBytes(r.body);
  return result;
}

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
  QObject context;  // parent of the running exchanges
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
    const UrlRequest& r = task.request;
    HttpExchange::Limits limits;
    limits.maxBodyBytes = r.maxBytes;
    limits.stallMs = milliseconds(r.timeoutInterval);
    limits.deadlineMs = milliseconds(task.deadline);
    const bool sameOrigin = r.sameOriginRedirects;
    auto check = [sameOrigin](const QUrl& from, const QUrl& to) {
      return isWebScheme(to) && (!sameOrigin || isSameOrigin(from, to));
    };
    auto* exchange = new HttpExchange(r.url, task.method, limits, std::move(check), &context);
    exchange->setDone(
        [this, exchange, key, task = std::move(task)](HttpExchange::Result answer) mutable {
          exchange->deleteLater();
          if (invalid) {
            if (task.finishOnCancel) task.finish(failure(errorFor(Failure::Cancelled)));
            return;
          }
          task.finish(resultOf(std::move(answer)));
          Host& host = hosts[key];
          --host.running;
          if (!host.waiting.empty() && host.running < kMaxRequestsPerHost) {
            Task next = std::move(host.waiting.front());
            host.waiting.pop_front();
            send(std::move(next));
          }
        });
    exchange->start();
  }

  void cancel() {
    invalid = true;
    for (HttpExchange* exchange : context.findChildren<HttpExchange*>(Qt::FindDirectChildrenOnly))
      exchange->fail(Failure::Cancelled);
    for (auto& [key, host] : hosts) {
      for (Task& task : host.waiting)
        if (task.finishOnCancel) task.finish(failure(errorFor(Failure::Cancelled)));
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
  delete context_;
  delete thread_;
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
    if (finishOnCancel) finish(failure(errorFor(Failure::Cancelled)));
    return;
  }
  Task task{std::move(request), std::move(method), std::move(finish), finishOnCancel,
            deadline_.load()};
  QMetaObject::invokeMethod(context_, [this, task = std::move(task)]() mutable {
    if (!isWebScheme(task.request.url)) {
      HttpExchange::Result refused;
      refused.failure = Failure::RedirectRefused;
      refused.refusedTarget = task.request.url;
      task.finish(failure(errorFor(refused)));
      return;
    }
    state_->enqueue(std::move(task));
  });
}

void UrlSession::dataTask(UrlRequest request, Completion completion, SchedulerSource deliverOn) {
  qCDebug(lcNet) << request.method.c_str() << request.redactedText.c_str();
  QByteArray method = QByteArray::fromStdString(request.method);
  start(
      std::move(request), std::move(method),
      [queue = queue_, completion = std::move(completion),
       deliverOn = std::move(deliverOn)](DataTaskResult result) mutable {
        if (result.error)
          qCDebug(lcNet) << "request ended:" << result.error->description.c_str()
                         << result.error->code;
        Scheduler& scheduler = deliverOn ? deliverOn() : Scheduler::shared();
        scheduler.schedule(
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
