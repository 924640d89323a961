#include "platform/net/url_session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace wk {
namespace {

Q_LOGGING_CATEGORY(lcNet, "wk.net", QtInfoMsg)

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

QNetworkRequest makeRequest(const UrlRequest& r) {
  QNetworkRequest request(r.url);
  const double ms = std::clamp(r.timeoutInterval * 1000.0, 1.0, 2147483647.0);
  request.setTransferTimeout(std::isnan(ms) ? 60000 : static_cast<int>(ms));
  if (r.webOnly) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
  }
  return request;
}

// Enforces the byte limit and the scheme rule on a running reply; a breach aborts it, which
// ends it as a transport failure.
void guardReply(QNetworkReply* reply, const UrlRequest& r) {
  if (r.maxBytes > 0) {
    const auto limit = static_cast<qint64>(std::min<std::size_t>(r.maxBytes, INT64_MAX));
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 received, qint64 total) {
                       if (received > limit || total > limit) reply->abort();
                     });
  }
  if (r.webOnly) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
      if (isWebScheme(to))
        emit reply->redirectAllowed();
      else
        reply->abort();
    });
  }
}

QNetworkReply* send(QNetworkAccessManager* manager, const UrlRequest& r, const QByteArray& method) {
  QNetworkReply* reply = manager->sendCustomRequest(makeRequest(r), method);
  guardReply(reply, r);
  return reply;
}

}  // namespace

UrlSession::UrlSession(Queue callbackQueue)
    : queue_(std::move(callbackQueue)), thread_(new QThread), context_(new QObject) {
  thread_->setObjectName(QStringLiteral("wk.net"));
  context_->moveToThread(thread_);
  thread_->start();
  QMetaObject::invokeMethod(
      context_, [this] { manager_ = new QNetworkAccessManager; }, Qt::BlockingQueuedConnection);
}

UrlSession::~UrlSession() {
  QMetaObject::invokeMethod(
      context_, [this] { delete manager_; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  delete context_;
  delete thread_;
}

UrlSession& UrlSession::shared() {
  // Deliberately never destroyed: its thread may still be answering while the process ends.
  static auto* session = new UrlSession();
  return *session;
}

void UrlSession::finishRefused(Completion completion) {
  DataTaskResult result;
  result.error = NetError{"wk.net", static_cast<int>(QNetworkReply::ProtocolUnknownError),
                          "The address is not a web address."};
  Scheduler::shared().schedule(
      queue_, Nanos(0), [completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
      });
}

void UrlSession::dataTask(UrlRequest request, Completion completion) {
  qCDebug(lcNet) << request.method.c_str() << request.redactedText.c_str();
  QMetaObject::invokeMethod(
      context_, [this, request = std::move(request), completion = std::move(completion)]() mutable {
        if (request.webOnly && !isWebScheme(request.url)) {
          finishRefused(std::move(completion));
          return;
        }
        QNetworkReply* reply = send(manager_, request, QByteArray::fromStdString(request.method));
        QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [this, reply, limit = request.maxBytes, completion = std::move(completion)]() mutable {
              DataTaskResult result;
              QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
              QByteArray body = reply->readAll();
              if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError &&
                  withinLimit(body, limit)) {
                result.response = HttpResponse{status.toInt()};
                result.data = toBytes(body);
              } else {
                result.error =
                    NetError{"wk.net", static_cast<int>(reply->error()), "The request failed."};
              }
              reply->deleteLater();
              Scheduler::shared().schedule(
                  queue_, Nanos(0),
                  [completion = std::move(completion), result = std::move(result)]() mutable {
                    completion(std::move(result));
                  });
            });
      });
}

std::optional<Bytes> UrlSession::contentsOfUrl(const QUrl& url) {
  UrlRequest request;
  request.url = url;
  return contentsOfUrl(request);
}

std::optional<Bytes> UrlSession::contentsOfUrl(const UrlRequest& request) {
  if (request.webOnly && !isWebScheme(request.url)) return std::nullopt;
  auto promise = std::make_shared<std::promise<std::optional<Bytes>>>();
  auto future = promise->get_future();
  QMetaObject::invokeMethod(context_, [this, request, promise] {
    QNetworkReply* reply = send(manager_, request, QByteArrayLiteral("GET"));
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, promise, limit = request.maxBytes] {
                       QByteArray body = reply->readAll();
                       if (reply->error() == QNetworkReply::NoError && withinLimit(body, limit))
                         promise->set_value(toBytes(body));
                       else
                         promise->set_value(std::nullopt);
                       reply->deleteLater();
                     });
  });
  return future.get();
}

}  // namespace wk
