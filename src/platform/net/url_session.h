// UrlSession: HTTP data tasks over libcurl. Tasks may be started from any thread; the network
// work runs on the session's own thread ("wk.net"), one libcurl multi handle driven there (so
// connections are kept and reused per host, both address families are raced, and the proxies
// the environment names are used), and every completion runs on the one serial callback queue
// through the shared Scheduler, one after the other. Each task's completion fires exactly once,
// unless the session is cancelled first. An HTTP answer of any status is a response, not an
// error; only transport failures (refused, closed, no host, a body cut short, headers beyond
// their bounds, a certificate refused, a proxy that asks for credentials) come back as errors,
// and so do a request that makes no progress for its time-out, one that outlives the session's
// whole-request deadline, a body beyond its byte limit, and any address or redirect that leaves
// http and https (the session speaks nothing else), goes from https to http, or, for requests
// that ask for it, goes to another scheme, host or port than the request's. A breach closes its
// connection at once, so one bad server holds nothing else. At most `kMaxRequestsPerHost`
// requests run against one host at a time; later ones wait in order and their clocks start
// when they are sent, so answers that trickle cannot make later requests time out in a queue.
// Request texts are logged only in their redacted form, which the caller supplies.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <QUrl>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"

namespace wk {

struct UrlRequest {
  QUrl url;
  std::string method = "GET";  // "POST" is sent without a body
  std::string redactedText;    // what a log may show of the URL (keys replaced)
  // The protocol's own caching rules (0).
  int cachePolicy = 0;
  // Seconds without progress before the request fails (the whole request is bounded by the
  // session's deadline besides).
  double timeoutInterval = 60.0;
  // A body larger than this fails the request; 0 means no limit.
  std::size_t maxBytes = 0;
  // Only http and https, for the request and every redirect it follows (the session fails any
  // other scheme either way).
  bool webOnly = false;
  // Redirects only to the request's own scheme, host and port (a key in the URL goes nowhere
  // else).
  bool sameOriginRedirects = false;
};

struct HttpResponse {
  int statusCode = 0;
};

struct NetError {
  std::string domain;  // "wk.net" for transport errors
  int code = 0;        // QNetworkReply::NetworkError for transport errors
  // A sentence for the user: "The request took too long.", "The server's certificate has
  // expired." and the like; never the URL.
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

  static constexpr int kMaxRequestsPerHost = 6;
  // Bounds on every answer, a proxy's included.
  static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;  // status lines and headers
  static constexpr int kMaxHeaderLines = 256;
  static constexpr int kMaxRedirects = 10;

  explicit UrlSession(Queue callbackQueue = Queue::serial("wk.net.callbacks"),
                      double deadline = 60.0);
  // Cancels what is still running (no completion runs) and ends the session's thread.
  ~UrlSession();
  UrlSession(const UrlSession&) = delete;
  UrlSession& operator=(const UrlSession&) = delete;

  const Queue& callbackQueue() const { return queue_; }

  // Seconds from sending to the end of the answer, for requests started afterwards.
  void setDeadline(double seconds);
  double deadline() const;
  // Tests only: certificates are checked against this CA file instead of the system's store,
  // for requests started afterwards.
  void setCaFile(std::string path);

  // Aborts every running request, drops the waiting ones and refuses new ones; no completion is
  // scheduled once it returns, and blocked contentsOfUrl callers get nullopt. Ends the
  // session's thread. Safe to call more than once; never on the session's thread.
  void invalidateAndCancel();

  // Starts the request now and returns. The completion runs on the callback queue of the
  // scheduler the source gives when the answer is in (without one, the process-wide scheduler).
  void dataTask(UrlRequest request, Completion completion, SchedulerSource deliverOn = {});

  // A plain GET that blocks the calling thread until it ends: the body of a successful answer,
  // nullopt on a transport error or an HTTP error status. Never call it on the session thread
  // nor on the callback queue (it would hold every other completion).
  std::optional<Bytes> contentsOfUrl(const QUrl& url);
  // The same with the request's time-out, byte limit and scheme rule (its method is ignored).
  std::optional<Bytes> contentsOfUrl(const UrlRequest& request);

 private:
  struct Task;
  struct Loop;                                         // the multi handle and its thread
  using Finish = std::function<void(DataTaskResult)>;  // runs on the session's thread

  // Queues or sends the request on the session thread; `finish` runs there exactly once, unless
  // the session is cancelled first (then it never runs for dataTask, and with an error for
  // contentsOfUrl).
  void start(UrlRequest request, std::string method, Finish finish, bool finishOnCancel);

  Queue queue_;
  std::atomic<double> deadline_;
  std::unique_ptr<Loop> loop_;
};

}  // namespace wk
