// UrlSession: HTTP data tasks on Qt Network. Tasks may be started from any thread; the network
// work runs on the session's own thread (a QNetworkAccessManager needs an event loop), and every
// completion runs on the one serial callback queue through the shared Scheduler, one after the
// other. Each task's completion fires exactly once. An HTTP answer of any status is a response,
// not an error; only transport failures (refused, closed, no host) come back as errors, and so
// do a request that outlives its time-out, a body beyond its byte limit and, for web-only
// requests, any address or redirect that leaves http and https. Request texts are logged only in
// their redacted form, which the caller supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QUrl>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"

class QThread;
class QObject;
class QNetworkAccessManager;

namespace wk {

struct UrlRequest {
  QUrl url;
  std::string method = "GET";  // "POST" is sent without a body
  std::string redactedText;    // what a log may show of the URL (keys replaced)
  // The protocol's own caching rules (0).
  int cachePolicy = 0;
  // Seconds without progress before the request fails.
  double timeoutInterval = 60.0;
  // A body larger than this fails the request; 0 means no limit.
  std::size_t maxBytes = 0;
  // Only http and https, for the request and every redirect it follows.
  bool webOnly = false;
};

struct HttpResponse {
  int statusCode = 0;
};

struct NetError {
  std::string domain;  // "wk.net" for transport errors
  int code = 0;        // QNetworkReply::NetworkError for transport errors
  std::string description;
};

struct DataTaskResult {
  std::optional<Bytes> data;             // absent on a transport error
  std::optional<HttpResponse> response;  // absent on a transport error
  std::optional<NetError> error;
};

class UrlSession {
 public:
  using Completion = std::function<void(DataTaskResult)>;

  explicit UrlSession(Queue callbackQueue = Queue::serial("wk.net.callbacks"));
  ~UrlSession();
  UrlSession(const UrlSession&) = delete;
  UrlSession& operator=(const UrlSession&) = delete;

  // The process-wide session. It lives until the process ends.
  static UrlSession& shared();

  const Queue& callbackQueue() const { return queue_; }

  // Starts the request now and returns.
  void dataTask(UrlRequest request, Completion completion);

  // A plain GET that blocks the calling thread until it ends: the body of a successful answer,
  // nullopt on a transport error or an HTTP error status. Never call it on the session thread.
  std::optional<Bytes> contentsOfUrl(const QUrl& url);
  // The same with the request's time-out, byte limit and scheme rule (its method is ignored).
  std::optional<Bytes> contentsOfUrl(const UrlRequest& request);

 private:
  void finishRefused(Completion completion);

  Queue queue_;
  QThread* thread_;
  QObject* context_;  // lives on thread_
  QNetworkAccessManager* manager_ = nullptr;
};

}  // namespace wk
