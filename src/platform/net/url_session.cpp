#include "platform/net/url_session.h"

#include <curl/curl.h>
#include <pthread.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QRegularExpression>

namespace wk {
namespace {

Q_LOGGING_CATEGORY(lcNet, "wk.net", QtInfoMsg)

using Clock = std::chrono::steady_clock;

// Why a request failed; the callbacks that end a transfer say which bound it broke.
enum class Failure {
  None,
  HeaderTooLarge,  // status lines and headers beyond their bounds
  TooLarge,        // a body beyond the byte limit
  Stalled,         // no byte for the transfer time-out
  Deadline,        // the whole request outlived its deadline
  NotWeb,          // an address or redirect off http and https
  OtherHost,       // a redirect off the request's origin, for requests that ask for it
  Downgrade,       // a redirect from https to http
  TooManyRedirects,
  Malformed,      // framing HTTP does not allow
  ProxyAuth,      // the proxy asks for credentials
  ProxyTooLarge,  // a proxy's answer to CONNECT beyond the header bounds
  Cancelled,
};

NetError errorFor(Failure failure) {
  switch (failure) {
    case Failure::HeaderTooLarge:
      return {"wk.net", QNetworkReply::ProtocolFailure,
              "The answer's headers are larger than allowed."};
    case Failure::TooLarge:
      return {"wk.net", QNetworkReply::UnknownContentError, "The answer is larger than allowed."};
    case Failure::Stalled:
      return {"wk.net", QNetworkReply::TimeoutError, "The request made no progress."};
    case Failure::Deadline:
      return {"wk.net", QNetworkReply::TimeoutError, "The request took too long."};
    case Failure::NotWeb:
      return {"wk.net", QNetworkReply::ProtocolUnknownError, "The address is not a web address."};
    case Failure::OtherHost:
      return {"wk.net", QNetworkReply::InsecureRedirectError,
              "The answer redirects to another host."};
    case Failure::Downgrade:
      return {"wk.net", QNetworkReply::InsecureRedirectError,
              "The answer redirects from a secure address to an insecure one."};
    case Failure::TooManyRedirects:
      return {"wk.net", QNetworkReply::TooManyRedirectsError, "The answer redirects too often."};
    case Failure::Malformed:
      return {"wk.net", QNetworkReply::ProtocolFailure, "The answer is not HTTP."};
    case Failure::ProxyAuth:
      return {"wk.net", QNetworkReply::ProxyAuthenticationRequiredError,
              "The proxy asks for credentials."};
    case Failure::ProxyTooLarge:
      return {"wk.net", QNetworkReply::UnknownProxyError,
              "The proxy's answer is larger than allowed."};
    case Failure::Cancelled:
    case Failure::None:
      break;
  }
  return {"wk.net", QNetworkReply::OperationCanceledError, "The session was cancelled."};
}

// What libcurl and the transfer tell of a failure. Never libcurl's message: its words change
// between releases.
struct CurlFailure {
  CURLcode code = CURLE_OK;
  long verifyResult = 0;  // CURLINFO_SSL_VERIFYRESULT
  long connectCode = 0;   // CURLINFO_HTTP_CONNECTCODE: the proxy's status for CONNECT
  long proxyCode = 0;     // CURLINFO_PROXY_ERROR: a SOCKS proxy's cause
  long osErrno = 0;       // CURLINFO_OS_ERRNO: the socket's error, if one failed
  bool proxied = false;   // the request goes through a proxy
  // An https request through an HTTP proxy whose CONNECT has not been answered with a 2xx.
  bool tunnelPending = false;
  bool proxySpoke = false;  // the proxy sent a line in answer to CONNECT
  bool inHeaders = true;    // before an answer's headers had ended
  bool chunked = false;     // the answer's body is sent in chunks
};

// OpenSSL's certificate verification results (X509_V_ERR_*) that a user can act on.
NetError certificateError(const CurlFailure& f) {
  const char* description = "The secure connection failed.";
  switch (f.verifyResult) {
    // The chain passed, so a refusal is libcurl's own name check (which runs before libcurl
    // stores the chain's result: until then it reads X509_V_ERR_UNSPECIFIED).
    case 0:  // X509_V_OK
    case 1:  // X509_V_ERR_UNSPECIFIED
      if (f.code == CURLE_PEER_FAILED_VERIFICATION)
        description = "The server's certificate is for another name.";
      break;
    case 9:  // X509_V_ERR_CERT_NOT_YET_VALID
      description = "The server's certificate is not valid yet.";
      break;
    case 10:  // X509_V_ERR_CERT_HAS_EXPIRED
      description = "The server's certificate has expired.";
      break;
    case 18:  // X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
    case 19:  // X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN
      description = "The server's certificate is self-signed.";
      break;
    case 2:   // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT
    case 20:  // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
    case 21:  // X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE
      description = "The server's certificate is not signed by a known authority.";
      break;
    case 23:  // X509_V_ERR_CERT_REVOKED
      description = "The server's certificate has been revoked.";
      break;
    case 62:  // X509_V_ERR_HOSTNAME_MISMATCH
    case 64:  // X509_V_ERR_IP_ADDRESS_MISMATCH
      description = "The server's certificate is for another name.";
      break;
    default:
      if (f.code == CURLE_PEER_FAILED_VERIFICATION)
        description = "The server's certificate was refused.";
      break;
  }
  return {"wk.net", QNetworkReply::SslHandshakeFailedError, description};
}

NetError proxyRefused() {
  return {"wk.net", QNetworkReply::ProxyConnectionRefusedError,
          "The proxy refused the connection."};
}

NetError proxyClosed() {
  return {"wk.net", QNetworkReply::ProxyConnectionClosedError, "The proxy closed the connection."};
}

// A tunnel the proxy did not make, told by its answer to CONNECT.
NetError tunnelError(const CurlFailure& f) {
  if (f.connectCode == 407) return errorFor(Failure::ProxyAuth);
  if (f.connectCode >= 300) return proxyRefused();
#if LIBCURL_VERSION_NUM >= 0x080600
  if (f.code == CURLE_TOO_LARGE) return errorFor(Failure::ProxyTooLarge);
#endif
  if (!f.proxySpoke) return proxyClosed();
  if (f.connectCode == 0)
    return {"wk.net", QNetworkReply::UnknownProxyError, "The proxy's answer is not HTTP."};
    // A 2xx whose headers never ended: before 8.6 libcurl gives up a line beyond its bound with
    // the same code as a close, and the bound is what a proxy that keeps talking meets.
#if LIBCURL_VERSION_NUM >= 0x080600
  return proxyClosed();
#else
  return errorFor(Failure::ProxyTooLarge);
#endif
}

// A SOCKS proxy's cause.
NetError socksError(long proxyCode) {
  switch (proxyCode) {
    case CURLPX_RESOLVE_HOST:
      return {"wk.net", QNetworkReply::HostNotFoundError, "The host was not found."};
    case CURLPX_NO_AUTH:
      return errorFor(Failure::ProxyAuth);
    default:
      return proxyRefused();
  }
}

NetError errorFor(const CurlFailure& f) {
  const CURLcode code = f.code;
  if (f.proxied) {
    if (code == CURLE_COULDNT_RESOLVE_PROXY)
      return {"wk.net", QNetworkReply::ProxyNotFoundError, "The proxy was not found."};
    // No connection to the proxy: every other connection goes through it.
    if (code == CURLE_COULDNT_CONNECT && f.connectCode == 0 && !f.proxySpoke) return proxyRefused();
    if (f.tunnelPending) return tunnelError(f);
    if (code == CURLE_PROXY) return socksError(f.proxyCode);
  }
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return {"wk.net", QNetworkReply::HostNotFoundError, "The host was not found."};
    case CURLE_COULDNT_CONNECT:
      return {"wk.net", QNetworkReply::ConnectionRefusedError, "The connection was refused."};
    case CURLE_BAD_FUNCTION_ARGUMENT:  // libcurl 7.88's chunk parser on a size such as "0x5"
    case CURLE_RECV_ERROR:
      // libcurl's chunk parser fails with no socket error; a reset connection has one.
      if (!f.inHeaders && f.chunked && f.osErrno == 0)
        return {"wk.net", QNetworkReply::ProtocolFailure, "The answer's body is malformed."};
      if (code == CURLE_BAD_FUNCTION_ARGUMENT) break;
      [[fallthrough]];
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
      return {"wk.net", QNetworkReply::RemoteHostClosedError,
              "The connection closed before the answer ended."};
    case CURLE_OUT_OF_MEMORY:  // libcurl's own bound on one header line
#if LIBCURL_VERSION_NUM >= 0x080600
    case CURLE_TOO_LARGE:
#endif
      if (f.inHeaders) return errorFor(Failure::HeaderTooLarge);
      break;
    case CURLE_FILESIZE_EXCEEDED:  // an announced length beyond the limit
      return errorFor(Failure::TooLarge);
    case CURLE_OPERATION_TIMEDOUT:
      return errorFor(Failure::Deadline);
    case CURLE_UNSUPPORTED_PROTOCOL:  // HTTP/0.9 among others
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return {"wk.net", QNetworkReply::ProtocolFailure, "The answer is not HTTP."};
    case CURLE_URL_MALFORMAT:
      return errorFor(Failure::NotWeb);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return certificateError(f);
    default:
      break;
  }
  return {"wk.net", QNetworkReply::UnknownNetworkError, "The request failed."};
}

DataTaskResult failure(NetError error) {
  DataTaskResult result;
  result.error = std::move(error);
  return result;
}

bool isWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isSecure(const QUrl& url) {
  return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

int defaultPort(const QUrl& url) {
  return url.port(isSecure(url) ? 443 : 80);
}

bool isSameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::chrono::milliseconds milliseconds(double seconds) {
  const double ms = std::clamp(seconds * 1000.0, 1.0, 2147483647.0);
  return std::chrono::milliseconds(std::isnan(ms) ? 60000 : static_cast<long long>(ms));
}

std::string hostKey(const QUrl& url) {
  return (url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
          QString::number(url.port(-1)))
      .toStdString();
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// An environment variable as libcurl reads one: set but empty is unset.
const char* env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Whether a `no_proxy` list names the host: "*" names every host; a name names itself and the
// names under it (a leading dot changes nothing); an address, or an address with a prefix
// length, names the addresses it covers.
bool noProxyNames(const char* list, const QString& host) {
  if (!list) return false;
  if (std::string_view(list) == "*") return true;
  const QHostAddress address(host);
  QString name = host;
  if (name.endsWith(QLatin1Char('.'))) name.chop(1);
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  for (QString token : QString::fromLocal8Bit(list).split(separators, Qt::SkipEmptyParts)) {
    if (!address.isNull()) {
      if (token.startsWith(QLatin1Char('[')) && token.endsWith(QLatin1Char(']')))
        token = token.mid(1, token.size() - 2);
      if (token.contains(QLatin1Char('/'))) {
        const auto subnet = QHostAddress::parseSubnet(token);
        if (!subnet.first.isNull() && address.isInSubnet(subnet)) return true;
      } else if (QHostAddress(token) == address) {
        return true;
      }
      continue;
    }
    if (token.startsWith(QLatin1Char('.'))) token.remove(0, 1);
    if (token.isEmpty()) continue;
    if (name.compare(token, Qt::CaseInsensitive) == 0) return true;
    if (name.size() > token.size() && name.endsWith(token, Qt::CaseInsensitive) &&
        name[name.size() - token.size() - 1] == QLatin1Char('.'))
      return true;
  }
  return false;
}

// The proxy a request goes through, read from the environment as libcurl reads it: `http_proxy`
// (lower case only) for http, `https_proxy` or `HTTPS_PROXY` for https, else `all_proxy` or
// `ALL_PROXY`; none for a host `no_proxy` (or `NO_PROXY`) names. Empty: none. The session hands
// libcurl exactly this, so a failure's cause can tell the proxy's part from the server's.
std::string proxyFor(const QUrl& url) {
  const char* noProxy = env("no_proxy");
  if (!noProxy) noProxy = env("NO_PROXY");
  if (noProxyNames(noProxy, url.host())) return {};
  const char* proxy = isSecure(url) ? env("https_proxy") : env("http_proxy");
  if (!proxy && isSecure(url)) proxy = env("HTTPS_PROXY");
  if (!proxy) proxy = env("all_proxy");
  if (!proxy) proxy = env("ALL_PROXY");
  return proxy ? proxy : "";
}

// Whether a proxy speaks HTTP (the rest are SOCKS): https goes through it in a CONNECT tunnel.
bool isHttpProxy(const std::string& proxy) {
  const std::size_t colon = proxy.find("://");
  if (colon == std::string::npos) return true;  // libcurl's default scheme for a proxy
  const QString scheme = QString::fromStdString(proxy.substr(0, colon)).toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

struct UrlSession::Task {
  UrlRequest request;
  std::string method;
  Finish finish;
  bool finishOnCancel = false;
  double deadline = 60.0;
  std::string caFile;
};

struct UrlSession::Loop {
  // One request on its way: an easy handle that is sent again for each redirect it follows.
  struct Transfer {
    Task* task = nullptr;  // owned by the loop's map entry
    CURL* easy = nullptr;
    QUrl url;  // of the current hop
    std::string method;
    int redirects = 0;
    std::string proxy;  // the current hop's, empty without one
    // The current hop is https through an HTTP proxy, and its CONNECT was answered with a 2xx.
    bool tunnel = false;
    bool tunnelled = false;
    Clock::time_point deadlineAt;
    Clock::time_point lastProgress;
    std::chrono::milliseconds stall{60000};
    Failure failure = Failure::None;
    // The current hop's answer.
    std::vector<std::uint8_t> body;
    std::size_t headerBytes = 0;
    int headerLines = 0;
    bool inHeaders = true;  // until an answer's headers have ended
    long status = 0;
    std::string location;
    std::string length;  // the answer's Content-Length, as sent
    bool chunked = false;
    QUrl next;  // where a redirect that may be followed goes
    char errorText[CURL_ERROR_SIZE] = {};

    // One line of a status line or headers, of a proxy's, an interim and the final answer alike.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
      auto* t = static_cast<Transfer*>(self);
      const size_t n = size * count;
      t->lastProgress = Clock::now();
      t->headerBytes += n;
      std::string_view line(data, n);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
      const bool statusLine = line.size() >= 5 && line.substr(0, 5) == "HTTP/";
      if (!statusLine && !line.empty()) ++t->headerLines;
      if (t->headerBytes > kMaxHeaderBytes || t->headerLines > kMaxHeaderLines) {
        t->failure = t->tunnel && !t->tunnelled ? Failure::ProxyTooLarge : Failure::HeaderTooLarge;
        return 0;
      }
      if (statusLine) {
        const size_t space = line.find(' ');
        t->status = space == std::string_view::npos
                        ? 0
                        : std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
        t->location.clear();
        t->length.clear();
        t->chunked = false;
        t->inHeaders = true;
      } else if (line.size() > 15 && strncasecmp(line.data(), "content-length:", 15) == 0) {
        // Two lengths that disagree leave the answer's end open to either reading (and the
        // connection to another answer's bytes).
        const std::string value = trimmed(line.substr(15));
        if (!t->length.empty() && t->length != value) {
          t->failure = Failure::Malformed;
          return 0;
        }
        t->length = value;
      } else if (line.size() > 9 && strncasecmp(line.data(), "location:", 9) == 0) {
        t->location = trimmed(line.substr(9));
      } else if (line.size() > 18 && strncasecmp(line.data(), "transfer-encoding:", 18) == 0) {
        t->chunked = strcasestr(std::string(line.substr(18)).c_str(), "chunked") != nullptr;
      } else if (line.empty() && t->status >= 200) {
        return t->tunnelAnswered() || t->headersEnded() ? n : 0;
      }
      return n;
    }

    // Whether the headers that just ended are the proxy's answer to CONNECT (a connection kept
    // from an earlier request has its tunnel already, and no such answer); libcurl itself fails
    // the request when the answer is no 2xx.
    bool tunnelAnswered() {
      if (!tunnel || tunnelled) return false;
      long connectCode = 0;
      curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
      if (connectCode == 0) return false;
      tunnelled = connectCode / 100 == 2;
      status = 0;
      return true;
    }

    // A redirect is judged once its headers are in: a refused one ends at once, closing its
    // connection, and a followed one is read to its end, so its connection can serve again.
    bool headersEnded() {
      inHeaders = false;
      // Only a proxy that forwards the request can have answered it; a server's own 407 is an
      // answer like any other.
      if (status == 407 && !proxy.empty() && !tunnel && isHttpProxy(proxy)) {
        failure = Failure::ProxyAuth;
        return false;
      }
      if (!isRedirect(status) || location.empty()) return true;
      if (++redirects > kMaxRedirects) {
        failure = Failure::TooManyRedirects;
        return false;
      }
      char* resolved = nullptr;
      curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &resolved);
      const QUrl target =
          resolved ? QUrl::fromEncoded(QByteArray(resolved))
                   : url.resolved(QUrl::fromEncoded(QByteArray::fromStdString(location)));
      if (!target.isValid() || !isWebScheme(target)) {
        failure = Failure::NotWeb;
      } else if (isSecure(url) && !isSecure(target)) {
        failure = Failure::Downgrade;
      } else if (task->request.sameOriginRedirects && !isSameOrigin(url, target)) {
        failure = Failure::OtherHost;
      } else {
        next = target;
        return true;
      }
      return false;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
      auto* t = static_cast<Transfer*>(self);
      const size_t n = size * count;
      t->lastProgress = Clock::now();
      const std::size_t limit = t->task->request.maxBytes;
      if (limit > 0 && t->body.size() + n > limit) {
        t->failure = Failure::TooLarge;
        return 0;
      }
      t->body.insert(t->body.end(), data, data + n);
      return n;
    }
  };

  std::mutex mu;
  std::deque<Task> incoming;  // guarded by mu
  bool stopping = false;      // guarded by mu
  std::string caFile;         // guarded by mu
  CURLM* multi = nullptr;
  std::thread thread;

  // The session thread's own.
  struct Host {
    int running = 0;
    std::deque<Task> waiting;
  };
  std::map<std::string, Host> hosts;
  std::map<Transfer*, std::pair<std::unique_ptr<Task>, std::unique_ptr<Transfer>>> running;

  Loop() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
    pthread_setname_np(thread.native_handle(), "wk.net");
  }

  ~Loop() {
    stop();
    curl_multi_cleanup(multi);
  }

  // Ends the thread, which cancels what it holds; every start posted before the flag was set is
  // cancelled there. Safe to call again.
  void stop() {
    {
      std::lock_guard lock(mu);
      if (stopping) return;
      stopping = true;
    }
    curl_multi_wakeup(multi);
    if (thread.joinable()) thread.join();
  }

  void post(Task task) {
    {
      std::lock_guard lock(mu);
      incoming.push_back(std::move(task));
    }
    curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<Task> arrived;
      {
        std::lock_guard lock(mu);
        if (stopping) break;
        arrived.swap(incoming);
      }
      for (Task& task : arrived) enqueue(std::move(task));
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        done(t, msg->data.result);
      }
      const Clock::time_point now = Clock::now();
      // With nothing running the thread sleeps until a request or a cancel wakes it (libcurl
      // shortens the wait for timers of its own): no wake-up at idle.
      Clock::time_point wake = now + std::chrono::hours(24);
      std::vector<Transfer*> late;
      for (auto& [t, entry] : running) {
        const Clock::time_point stallAt = t->lastProgress + t->stall;
        if (now >= t->deadlineAt || now >= stallAt) {
          t->failure = now >= t->deadlineAt ? Failure::Deadline : Failure::Stalled;
          late.push_back(t);
        } else {
          wake = std::min({wake, t->deadlineAt, stallAt});
        }
      }
      for (Transfer* t : late) end(t, failure(errorFor(t->failure)));
      if (!late.empty()) continue;
      const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
      curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max<long long>(waitMs, 0)), nullptr);
    }
    cancelAll();
  }

  void enqueue(Task task) {
    if (!isWebScheme(task.request.url)) {
      task.finish(failure(errorFor(Failure::NotWeb)));
      return;
    }
    Host& host = hosts[hostKey(task.request.url)];
    if (host.running >= kMaxRequestsPerHost) {
      host.waiting.push_back(std::move(task));
      return;
    }
    send(std::move(task));
  }

  void send(Task task) {
    ++hosts[hostKey(task.request.url)].running;
    auto owned = std::make_unique<Task>(std::move(task));
    auto transfer = std::make_unique<Transfer>();
    Transfer* t = transfer.get();
    t->task = owned.get();
    t->url = owned->request.url;
    t->method = owned->method;
    t->stall = milliseconds(owned->request.timeoutInterval);
    t->deadlineAt = Clock::now() + milliseconds(owned->deadline);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Ending a session never waits for a name lookup.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are judged and followed here (headersEnded).
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // The proxy is chosen here for each hop (sendHop), no_proxy included.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "");
    curl_easy_setopt(e, CURLOPT_HAPPY_EYEBALLS_TIMEOUT_MS, 200L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Mozilla/5.0");
    // The proxy's answer to CONNECT passes the header bounds too.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 0L);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    if (owned->request.maxBytes > 0)
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(owned->request.maxBytes));
    if (!owned->caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, owned->caFile.c_str());
    running.emplace(t, std::make_pair(std::move(owned), std::move(transfer)));
    sendHop(t);
    curl_multi_add_handle(multi, e);
  }

  static void sendHop(Transfer* t) {
    CURL* e = t->easy;
    t->body.clear();
    t->headerBytes = 0;
    t->headerLines = 0;
    t->inHeaders = true;
    t->status = 0;
    t->location.clear();
    t->chunked = false;
    t->next = QUrl();
    t->lastProgress = Clock::now();
    t->proxy = proxyFor(t->url);
    t->tunnel = !t->proxy.empty() && isHttpProxy(t->proxy) && isSecure(t->url);
    t->tunnelled = false;
    curl_easy_setopt(e, CURLOPT_PROXY, t->proxy.c_str());
    curl_easy_setopt(e, CURLOPT_URL, t->url.toEncoded(QUrl::RemoveFragment).constData());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, nullptr);
    if (t->method == "POST") {  // sent without a body
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    } else if (t->method == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (t->method != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
    }
  }

  void done(Transfer* t, CURLcode code) {
    if (code == CURLE_OK && t->next.isValid()) {
      // A redirect that may be followed: the same handle goes on to the target.
      curl_multi_remove_handle(multi, t->easy);
      if (t->status == 303 || (t->method == "POST" && (t->status == 301 || t->status == 302)))
        t->method = "GET";
      t->url = t->next;
      sendHop(t);
      curl_multi_add_handle(multi, t->easy);
      return;
    }
    if (code == CURLE_OK) {
      DataTaskResult result;
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      result.response = HttpResponse{static_cast<int>(status)};
      result.data = Bytes{std::move(t->body)};
      end(t, std::move(result));
      return;
    }
    if (t->failure != Failure::None) {
      end(t, failure(errorFor(t->failure)));
      return;
    }
    CurlFailure f;
    f.code = code;
    curl_easy_getinfo(t->easy, CURLINFO_SSL_VERIFYRESULT, &f.verifyResult);
    curl_easy_getinfo(t->easy, CURLINFO_HTTP_CONNECTCODE, &f.connectCode);
    curl_easy_getinfo(t->easy, CURLINFO_PROXY_ERROR, &f.proxyCode);
    curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &f.osErrno);
    long connects = 0;  // 0: a kept connection, whose tunnel (if any) was made before
    curl_easy_getinfo(t->easy, CURLINFO_NUM_CONNECTS, &connects);
    f.proxied = !t->proxy.empty();
    f.tunnelPending = t->tunnel && !t->tunnelled && connects > 0;
    f.proxySpoke = f.tunnelPending && t->headerBytes > 0;
    f.inHeaders = t->inHeaders;
    f.chunked = t->chunked;
    NetError error = errorFor(f);
    if (error.code == QNetworkReply::SslHandshakeFailedError)
      qCInfo(lcNet) << "secure connection refused:" << error.description.c_str();
    qCDebug(lcNet) << "libcurl:" << curl_easy_strerror(code) << t->errorText;
    end(t, failure(std::move(error)));
  }

  // Finishes the request, closes its connection unless its answer ended whole, and sends the
  // next one waiting for its host.
  void end(Transfer* t, DataTaskResult result) {
    auto node = running.extract(t);
    std::unique_ptr<Task> task = std::move(node.mapped().first);
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    task->finish(std::move(result));
    const std::string key = hostKey(task->request.url);
    Host& host = hosts[key];
    --host.running;
    if (!host.waiting.empty() && host.running < kMaxRequestsPerHost) {
      Task next = std::move(host.waiting.front());
      host.waiting.pop_front();
      send(std::move(next));
    }
    if (host.running == 0 && host.waiting.empty()) hosts.erase(key);
  }

  // At the end of the session: nothing more runs, and blocked downloads hear that.
  void cancelAll() {
    std::vector<std::unique_ptr<Task>> cancelled;
    for (auto& [t, entry] : running) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      cancelled.push_back(std::move(entry.first));
    }
    running.clear();
    for (auto& [key, host] : hosts)
      for (Task& task : host.waiting) cancelled.push_back(std::make_unique<Task>(std::move(task)));
    hosts.clear();
    std::deque<Task> arrived;
    {
      std::lock_guard lock(mu);
      arrived.swap(incoming);
    }
    for (Task& task : arrived) cancelled.push_back(std::make_unique<Task>(std::move(task)));
    for (auto& task : cancelled)
      if (task->finishOnCancel) task->finish(failure(errorFor(Failure::Cancelled)));
  }
};

UrlSession::UrlSession(Queue callbackQueue, double deadline)
    : queue_(std::move(callbackQueue)), deadline_(deadline), loop_(std::make_unique<Loop>()) {}

UrlSession::~UrlSession() {
  invalidateAndCancel();
}

void UrlSession::setDeadline(double seconds) {
  deadline_.store(seconds);
}

double UrlSession::deadline() const {
  return deadline_.load();
}

void UrlSession::setCaFile(std::string path) {
  std::lock_guard lock(loop_->mu);
  loop_->caFile = std::move(path);
}

void UrlSession::invalidateAndCancel() {
  loop_->stop();
}

void UrlSession::start(UrlRequest request, std::string method, Finish finish, bool finishOnCancel) {
  {
    std::lock_guard lock(loop_->mu);
    if (!loop_->stopping) {
      loop_->incoming.push_back(Task{std::move(request), std::move(method), std::move(finish),
                                     finishOnCancel, deadline_.load(), loop_->caFile});
      finish = nullptr;
    }
  }
  if (!finish) {
    curl_multi_wakeup(loop_->multi);
    return;
  }
  if (finishOnCancel) finish(failure(errorFor(Failure::Cancelled)));
}

void UrlSession::dataTask(UrlRequest request, Completion completion, SchedulerSource deliverOn) {
  qCDebug(lcNet) << request.method.c_str() << request.redactedText.c_str();
  std::string method = request.method;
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
      request, "GET",
      [promise](DataTaskResult result) {
        const bool ok = !result.error && result.response && result.response->statusCode >= 200 &&
                        result.response->statusCode < 300;
        promise->set_value(ok ? std::move(result.data) : std::nullopt);
      },
      true);
  return future.get();
}

}  // namespace wk
