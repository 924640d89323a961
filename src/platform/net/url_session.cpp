#include "platform/net/url_session.h"

#include <future>

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace wk {
namespace {

Q_LOGGING_CATEGORY(lcNet, "wk.net", QtInfoMsg)

constexpr int kRequestTimeoutMs = 60000;

Bytes toBytes(const QByteArray& a) {
  return Bytes{std::vector<std::uint8_t>(a.begin(), a.end())};
}

QNetworkRequest makeRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setTransferTimeout(kRequestTimeoutMs);
  return request;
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

void UrlSession::dataTask(UrlRequest request, Completion completion) {
  qCDebug(lcNet) << request.method.c_str() << request.redactedText.c_str();
  QMetaObject::invokeMethod(
      context_, [this, request = std::move(request), completion = std::move(completion)]() mutable {
        QNetworkReply* reply = manager_->sendCustomRequest(
            makeRequest(request.url), QByteArray::fromStdString(request.method));
        QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [this, reply, completion = std::move(completion)]() mutable {
              DataTaskResult result;
              QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
              if (status.isValid()) {
                result.response = HttpResponse{status.toInt()};
                result.data = toBytes(reply->readAll());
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
  auto promise = std::make_shared<std::promise<std::optional<Bytes>>>();
  auto future = promise->get_future();
  QMetaObject::invokeMethod(context_, [this, url, promise] {
    QNetworkReply* reply = manager_->get(makeRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise] {
      if (reply->error() == QNetworkReply::NoError)
        promise->set_value(toBytes(reply->readAll()));
      else
        promise->set_value(std::nullopt);
      reply->deleteLater();
    });
  });
  return future.get();
}

}  // namespace wk
