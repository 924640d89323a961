#include <gmock/gmock.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <QNetworkReply>

#include "fixture_server.h"
#include "log_capture.h"
#include "misbehaving_server.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler_qt.h"
#include "platform/net/url.h"
#include "platform/net/url_session.h"
#include "test_proxy.h"
#include "test_support.h"
#include "tls_server.h"

namespace wk {
namespace {

using testing::FixtureServer;
using testing::MisbehavingServer;
using testing::TestProxy;
using testing::TlsServer;
using Mode = MisbehavingServer::Mode;

TEST(Url, TextsThatAreNoUrl) {
  struct Case {
    const char* text;
    bool valid;      // an absolute URL with scheme and host
    bool reference;  // any URL, relative ones too
  } cases[] = {
      {"https://api.example.com/a/b?q=New,York&k=1", true, true},
      {"http://127.0.0.1:8080/forecast/k/1.5,2.5", true, true},
      {"https://host/a%20b", true, true},
      {"https://host/New York", false, false},
      {"https://host/q=Z\xC3\xBCrich", false, false},
      {"https://host/a%2", false, false},
      {"https://host/a%zz", false, false},
      {"https://host/a\"b", false, false},
      {"/premium/v1/weather.ashx?key=k", false, true},  // no scheme or host: an unconfigured base
      {"tel:12345", false, true},
      {"345", false, true},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(urlFromText(c.text).has_value(), c.valid);
    EXPECT_EQ(urlReferenceFromText(c.text).has_value(), c.reference);
  }
}

TEST(Url, PercentEncodingKeepsWhatTemplatesNeed) {
  EXPECT_EQ(percentEncoded("a b/c:d,e&f"), "a%20b/c:d,e%26f");
  EXPECT_EQ(percentEncoded("Z\xC3\xBCrich#1?x=y%"), "Z%C3%BCrich%231%3Fx%3Dy%25");
  EXPECT_EQ(percentEncoded("-._~AZaz09"), "-._~AZaz09");
}

// Collects completions and the threads they ran on.
struct Results {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<DataTaskResult> results;
  std::vector<std::thread::id> threads;
  void add(DataTaskResult r) {
    std::lock_guard lock(mu);
    results.push_back(std::move(r));
    threads.push_back(std::this_thread::get_id());
    cv.notify_all();
  }
  bool wait(std::size_t n) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, testing::kWaitLimit, [&] { return results.size() >= n; });
  }
  std::vector<DataTaskResult> all() {
    std::lock_guard lock(mu);
    return results;
  }
};

std::string text(const Bytes& b) {
  return std::string(b.data.begin(), b.data.end());
}

TEST(UrlSession, AnswersArriveOnTheSerialQueueWithStatusAndBody) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  FixtureServer server;
  server.answer("POST", "/ok", {200, "fine"});
  server.answer("GET", "/missing", {404, "nope"});
  server.answer("GET", "/drop", {200, "", "text/plain", true});
  UrlSession session;
  Results results;
  auto url = [&](const char* path) {
    return QUrl(QString::fromStdString(server.baseUrl() + path));
  };
  session.dataTask({url("/ok"), "POST", "/ok"}, [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(1));
  session.dataTask({url("/missing"), "GET", "/missing"}, [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(2));
  session.dataTask({url("/drop"), "GET", "/drop"}, [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(3));

  EXPECT_EQ(results.results[0].response->statusCode, 200);
  EXPECT_EQ(text(*results.results[0].data), "fine");
  EXPECT_FALSE(results.results[1].error);  // a status is an answer, not an error
  EXPECT_EQ(results.results[1].response->statusCode, 404);
  EXPECT_EQ(text(*results.results[1].data), "nope");
  EXPECT_TRUE(results.results[2].error);
  EXPECT_FALSE(results.results[2].response);
  EXPECT_NE(results.threads[0], std::this_thread::get_id());
  EXPECT_EQ(results.threads[0], results.threads[1]);
  EXPECT_EQ(results.threads[1], results.threads[2]);

  auto requests = server.requests();
  ASSERT_GE(requests.size(), 3u);  // Qt sends a request once more when a connection drops
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/ok");
}

TEST(UrlSession, SynchronousDownloadGivesTheBodyOrNothing) {
  FixtureServer server;
  server.answer("GET", "/a", {200, "body"}, 1);
  server.answer("GET", "/a", {500, "error page"}, 2);
  UrlSession session;
  QUrl url(QString::fromStdString(server.baseUrl() + "/a?x=1"));
  auto first = session.contentsOfUrl(url);
  ASSERT_TRUE(first);
  EXPECT_EQ(text(*first), "body");
  EXPECT_FALSE(session.contentsOfUrl(url));
  EXPECT_FALSE(session.contentsOfUrl(QUrl("http://127.0.0.1:1/refused")));
  EXPECT_EQ(server.requests().at(0).target, "/a?x=1");
}

TEST(UrlSession, RequestLimitsTimeOutSizeAndSchemes) {
  FixtureServer server;
  server.answer("GET", "/big", {200, std::string(100, 'x'), "text/plain"});
  server.answer("GET", "/to-file", {302, "", "text/plain", false, "file:///etc/hostname"});
  server.answer("GET", "/to-big", {302, "", "text/plain", false, "/big"});
  // The same server by another name is another host.
  const std::string otherHost =
      "http://localhost:" + server.baseUrl().substr(server.baseUrl().rfind(':') + 1);
  server.answer("GET", "/to-other-host", {302, "", "text/plain", false, otherHost + "/big"});
  // "/slow" answers only once the request has given up.
  auto late = std::make_shared<testing::AnswerGate>(false);
  server.setHandler(
      [late](const FixtureServer::Request& r) -> std::optional<FixtureServer::Answer> {
        if (r.path != "/slow") return std::nullopt;
        late->pass();
        return FixtureServer::Answer{200, "late", "text/plain"};
      });
  UrlSession session;
  auto request = [&](const std::string& path, std::size_t maxBytes = 0) {
    UrlRequest r;
    r.url = QUrl(QString::fromStdString(
        path.find(':') == std::string::npos ? server.baseUrl() + path : path));
    r.maxBytes = maxBytes;
    r.webOnly = true;
    return r;
  };
  EXPECT_TRUE(session.contentsOfUrl(request("/big", 100)));
  EXPECT_FALSE(session.contentsOfUrl(request("/big", 99)));
  EXPECT_TRUE(session.contentsOfUrl(request("/to-big")));
  EXPECT_TRUE(session.contentsOfUrl(request("/to-other-host")));
  UrlRequest keyed = request("/to-other-host");
  keyed.sameOriginRedirects = true;
  EXPECT_FALSE(session.contentsOfUrl(keyed));
  keyed.url.setPath("/to-big");
  EXPECT_TRUE(session.contentsOfUrl(keyed));
  EXPECT_FALSE(session.contentsOfUrl(request("/to-file")));
  EXPECT_FALSE(session.contentsOfUrl(request("file:///etc/hostname")));
  UrlRequest slow = request("/slow");
  slow.timeoutInterval = 0.2;
  EXPECT_FALSE(session.contentsOfUrl(slow));
  late->set(true);
}

TEST(UrlSession, DataTaskOverTheByteLimitOrOffTheWebIsAnError) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  FixtureServer server;
  server.answer("GET", "/big", {200, std::string(100, 'x'), "text/plain"});
  UrlSession session;
  Results results;
  UrlRequest big{QUrl(QString::fromStdString(server.baseUrl() + "/big")), "GET", "/big"};
  big.maxBytes = 10;
  session.dataTask(big, [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(1));
  UrlRequest file{QUrl("file:///etc/hostname"), "GET", "file"};
  file.webOnly = true;
  session.dataTask(file, [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(2));
  EXPECT_TRUE(results.results[0].error);
  EXPECT_FALSE(results.results[0].data);
  EXPECT_TRUE(results.results[1].error);
}

UrlRequest limitedGet(const std::string& base, const std::string& path) {
  UrlRequest r{QUrl(QString::fromStdString(base + path)), "GET", path};
  r.maxBytes = 1024 * 1024;
  r.webOnly = true;
  r.sameOriginRedirects = true;
  return r;
}

// Each bad server fails its request, by the whole-request deadline, a bound on the answer or the
// redirect rule, while a request to a sound server completes meanwhile; a bound that trips
// closes the connection at once (the server stops long before its filler runs out), and Qt has
// nothing to complain about on the way.
TEST(UrlSession, MisbehavingServersEndInErrorsAndHoldNothingElse) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  testing::ScopedLogCapture log;
  FixtureServer good;
  good.answer("GET", "/ok", {200, "fine"});
  UrlSession session(Queue::serial("test.net.misbehaving"), 1.0);
  struct Case {
    Mode mode;
    int code;
  } cases[] = {
      {Mode::Trickle, QNetworkReply::TimeoutError},
      {Mode::Silent, QNetworkReply::TimeoutError},
      {Mode::Endless, QNetworkReply::UnknownContentError},
      {Mode::Huge, QNetworkReply::UnknownContentError},
      {Mode::LongHeader, QNetworkReply::ProtocolFailure},
      {Mode::ManyHeaders, QNetworkReply::ProtocolFailure},
      {Mode::RedirectToFile, QNetworkReply::ProtocolUnknownError},
      {Mode::RedirectToOtherHost, QNetworkReply::InsecureRedirectError},
      {Mode::RedirectLoop, QNetworkReply::TooManyRedirectsError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MisbehavingServer::name(c.mode));
    MisbehavingServer bad(c.mode);
    Results badResult, goodResult;
    session.dataTask(limitedGet(bad.baseUrl(), "/x"), [&](DataTaskResult r) { badResult.add(r); });
    ASSERT_TRUE(bad.waitForGets(1));
    session.dataTask(limitedGet(good.baseUrl(), "/ok"),
                     [&](DataTaskResult r) { goodResult.add(r); });
    ASSERT_TRUE(goodResult.wait(1));
    EXPECT_EQ(goodResult.all()[0].response->statusCode, 200);
    ASSERT_TRUE(badResult.wait(1));
    const DataTaskResult r = badResult.all()[0];
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code, c.code) << r.error->description;
    EXPECT_FALSE(r.data);
    ASSERT_TRUE(bad.waitForNoConnection());
    EXPECT_LT(bad.fillerSent(), 24 * 1024 * 1024);
  }
  EXPECT_EQ(log.text(), "");
}

// Requests beyond what one host may run at once wait, and their deadline starts only when they
// are sent: six trickling answers do not make the seventh request fail.
TEST(UrlSession, RequestsBeyondTheHostLimitWaitAndComplete) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  MisbehavingServer server(Mode::Trickle, UrlSession::kMaxRequestsPerHost);
  UrlSession session(Queue::serial("test.net.host"), 1.0);
  Results results;
  for (int i = 0; i <= UrlSession::kMaxRequestsPerHost; ++i)
    session.dataTask(limitedGet(server.baseUrl(), "/x"), [&](DataTaskResult r) { results.add(r); });
  ASSERT_TRUE(results.wait(UrlSession::kMaxRequestsPerHost + 1));
  int timedOut = 0, answered = 0;
  for (const DataTaskResult& r : results.all()) {
    if (r.error && r.error->code == QNetworkReply::TimeoutError) ++timedOut;
    if (r.response && r.response->statusCode == 200 && text(*r.data) == "{}") ++answered;
  }
  EXPECT_EQ(timedOut, UrlSession::kMaxRequestsPerHost);
  EXPECT_EQ(answered, 1);
}

// Cancelling (the program's quit) ends running requests at once: a blocked download returns
// nothing, no completion runs afterwards, and later requests are refused.
TEST(UrlSession, CancelEndsEveryRequestAndRefusesNewOnes) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  MisbehavingServer server(Mode::Trickle);
  const Queue queue = Queue::serial("test.net.cancel");
  UrlSession session(queue);  // the default deadline: only cancelling ends these requests
  Results results;
  session.dataTask(limitedGet(server.baseUrl(), "/a"), [&](DataTaskResult r) { results.add(r); });
  std::optional<Bytes> blocked = Bytes{};
  std::thread waiter([&] { blocked = session.contentsOfUrl(limitedGet(server.baseUrl(), "/b")); });
  ASSERT_TRUE(server.waitForGets(2));
  session.invalidateAndCancel();
  waiter.join();
  EXPECT_FALSE(blocked);
  EXPECT_FALSE(session.contentsOfUrl(limitedGet(server.baseUrl(), "/c")));
  session.dataTask(limitedGet(server.baseUrl(), "/d"), [&](DataTaskResult r) { results.add(r); });
  // Whatever was scheduled on the queue before this marker has run when it runs.
  Results marker;
  Scheduler::shared().schedule(queue, Nanos(0), [&] { marker.add({}); });
  ASSERT_TRUE(marker.wait(1));
  EXPECT_TRUE(results.all().empty());
}

// One request through the session, waited for.
DataTaskResult fetch(UrlSession& session, UrlRequest request) {
  Results results;
  session.dataTask(std::move(request), [&](DataTaskResult r) { results.add(std::move(r)); });
  EXPECT_TRUE(results.wait(1));
  return results.all().at(0);
}

// Every framing HTTP/1.1 allows gives its body, and a broken one its cause.
TEST(UrlSession, AnswersOfEveryFramingGiveTheirBodyOrCause) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  UrlSession session(Queue::serial("test.net.framing"), 2.0);
  struct Case {
    Mode mode;
    int status;  // 0: an error with `code`
    const char* body;
    int code;
  } cases[] = {
      {Mode::Chunked, 200, "Wikipedia", 0},
      {Mode::Interim, 200, "Wikipedia", 0},
      {Mode::NoContent, 204, "", 0},
      {Mode::NotModified, 304, "", 0},
      {Mode::ZeroLength, 200, "", 0},
      {Mode::MalformedChunk, 0, "", QNetworkReply::ProtocolFailure},
      {Mode::TwoLengths, 0, "", QNetworkReply::ProtocolFailure},
      {Mode::OverflowingLength, 0, "", QNetworkReply::UnknownContentError},
      {Mode::NulInHeader, 0, "", QNetworkReply::ProtocolFailure},
      // Lines end only with a line feed: the header never ends.
      {Mode::BareCr, 0, "", QNetworkReply::TimeoutError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MisbehavingServer::name(c.mode));
    MisbehavingServer server(c.mode);
    const DataTaskResult r = fetch(session, limitedGet(server.baseUrl(), "/x"));
    if (c.status == 0) {
      ASSERT_TRUE(r.error);
      EXPECT_EQ(r.error->code, c.code) << r.error->description;
      EXPECT_FALSE(r.data);
      continue;
    }
    ASSERT_FALSE(r.error) << r.error->description;
    EXPECT_EQ(r.response->statusCode, c.status);
    EXPECT_EQ(text(*r.data), c.body);
  }
}

// Requests one after the other to one host go over one connection, kept open between them.
TEST(UrlSession, ConnectionsAreReusedPerHost) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  MisbehavingServer server(Mode::Chunked);
  UrlSession session(Queue::serial("test.net.reuse"), 10.0);
  for (int i = 0; i < 3; ++i) {
    const DataTaskResult r = fetch(session, limitedGet(server.baseUrl(), "/x"));
    ASSERT_FALSE(r.error) << r.error->description;
    EXPECT_EQ(text(*r.data), "Wikipedia");
  }
  EXPECT_TRUE(server.waitForGets(3));
  EXPECT_EQ(server.openConnections(), 1);
}

// Certificates are checked against the CA the session is given (the system's store in the
// program), and a refusal says why; an answer that ends with close_notify on a connection kept
// open is whole at once.
TEST(UrlSession, CertificatesAreCheckedAndARefusalSaysWhy) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  using Certificate = TlsServer::Certificate;
  struct Case {
    Certificate certificate;
    bool closeNotify;
    const char* description;  // nullptr: "200 secure body"
  } cases[] = {
      {Certificate::Good, false, nullptr},
      {Certificate::Good, true, nullptr},
      {Certificate::Expired, false, "The server's certificate has expired."},
      {Certificate::OtherName, false, "The server's certificate is for another name."},
      {Certificate::SelfSigned, false, "The server's certificate is self-signed."},
      {Certificate::UnknownIssuer, false,
       "The server's certificate is not signed by a known authority."},
  };
  // A deadline far beyond the time an answer takes: an answer that waits for it fails.
  UrlSession session(Queue::serial("test.net.tls"), 30.0);
  session.setCaFile(TlsServer::caFile());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(TlsServer::name(c.certificate)) +
                 (c.closeNotify ? ", close_notify held open" : ""));
    TlsServer server(c.certificate, c.closeNotify);
    const DataTaskResult r = fetch(session, limitedGet(server.baseUrl(), "/x"));
    if (!c.description) {
      ASSERT_FALSE(r.error) << r.error->description;
      EXPECT_EQ(r.response->statusCode, 200);
      EXPECT_EQ(text(*r.data), "secure body");
      continue;
    }
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code, QNetworkReply::SslHandshakeFailedError);
    EXPECT_EQ(r.error->description, c.description);
  }
}

// No request follows a redirect from https to http, whatever its own redirect rule.
TEST(UrlSession, NoRedirectGoesFromHttpsToHttp) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  FixtureServer plain;
  plain.answer("GET", "/x", {200, "plain"});
  TlsServer secure(TlsServer::Certificate::Good, false, plain.baseUrl() + "/x");
  UrlSession session;
  session.setCaFile(TlsServer::caFile());
  const DataTaskResult r =
      fetch(session, {QUrl(QString::fromStdString(secure.baseUrl() + "/image")), "GET", "image"});
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code, QNetworkReply::InsecureRedirectError) << r.error->description;
  EXPECT_TRUE(plain.requests().empty());
}

// Every variable a proxy is read from, set for the guard's lifetime (unset when not given).
struct ProxyEnv {
  testing::ScopedEnv http, https, httpsUpper, httpUpper, all, allUpper, no, noUpper;
  struct Values {
    std::optional<std::string> http, https, httpsUpper, httpUpper, all, allUpper, no, noUpper;
  };
  explicit ProxyEnv(const Values& v)
      : http("http_proxy", v.http),
        https("https_proxy", v.https),
        httpsUpper("HTTPS_PROXY", v.httpsUpper),
        httpUpper("HTTP_PROXY", v.httpUpper),
        all("all_proxy", v.all),
        allUpper("ALL_PROXY", v.allUpper),
        no("no_proxy", v.no),
        noUpper("NO_PROXY", v.noUpper) {}
};

// The proxies the environment names: plain http is forwarded as an absolute-form request, https
// goes through a CONNECT tunnel, and a proxy that asks for credentials, answers garbage, closes
// or never ends its header fails the request with words of its own.
TEST(UrlSession, ProxiesFromTheEnvironment) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  using ProxyMode = TestProxy::Mode;
  FixtureServer plain;
  plain.answer("GET", "/ok", {200, "fine"});
  TlsServer secure(TlsServer::Certificate::Good);
  const std::string plainAuthority = plain.baseUrl().substr(7);
  const std::string secureAuthority = secure.baseUrl().substr(8);
  struct Case {
    ProxyMode mode;
    bool https;
    std::string requestLine;  // what the proxy reads first
    const char* description;  // nullptr: the server's answer
  } cases[] = {
      {ProxyMode::Relay, false, "GET http://" + plainAuthority + "/ok HTTP/1.1", nullptr},
      {ProxyMode::Relay, true, "CONNECT " + secureAuthority + " HTTP/1.1", nullptr},
      {ProxyMode::AuthRequired, false, "", "The proxy asks for credentials."},
      {ProxyMode::AuthRequired, true, "", "The proxy asks for credentials."},
      {ProxyMode::Garbage, true, "", "The proxy's answer is not HTTP."},
      {ProxyMode::Close, true, "", "The proxy closed the connection."},
      {ProxyMode::EndlessHeader, false, "", "The answer's headers are larger than allowed."},
      {ProxyMode::EndlessHeader, true, "", "The proxy's answer is larger than allowed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(TestProxy::name(c.mode)) + (c.https ? ", https" : ", http"));
    TestProxy proxy(c.mode);
    ProxyEnv env({.http = proxy.url(), .https = proxy.url()});
    UrlSession session(Queue::serial("test.net.proxy"), 30.0);
    session.setCaFile(TlsServer::caFile());
    const DataTaskResult r = fetch(
        session, c.https ? limitedGet(secure.baseUrl(), "/x") : limitedGet(plain.baseUrl(), "/ok"));
    if (!c.requestLine.empty()) {
      ASSERT_FALSE(proxy.requestLines().empty());
      EXPECT_EQ(proxy.requestLines()[0], c.requestLine);
    }
    if (!c.description) {
      ASSERT_FALSE(r.error) << r.error->description;
      EXPECT_EQ(text(*r.data), c.https ? "secure body" : "fine");
      continue;
    }
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->description, c.description);
    // A header without end is given up within libcurl's bound on one line.
    EXPECT_LT(proxy.fillerSent(), 8 * 1024 * 1024);
  }
}

// Which requests go through the proxy the environment names, as libcurl reads it: localhost
// too, unless no_proxy names it; the upper-case HTTP_PROXY never.
TEST(UrlSession, WhichRequestsGoThroughAProxy) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  FixtureServer plain;
  plain.answer("GET", "/ok", {200, "fine"});
  TlsServer secure(TlsServer::Certificate::Good);
  TestProxy proxy(TestProxy::Mode::Relay);
  const std::string port = plain.baseUrl().substr(plain.baseUrl().rfind(':'));
  struct Case {
    const char* name;
    ProxyEnv::Values env;
    std::string url;
    bool proxied;
  } cases[] = {
      {"http_proxy, 127.0.0.1", {.http = proxy.url()}, plain.baseUrl(), true},
      {"http_proxy, localhost", {.http = proxy.url()}, "http://localhost" + port, true},
      {"HTTP_PROXY only", {.httpUpper = proxy.url()}, plain.baseUrl(), false},
      {"https_proxy, http", {.https = proxy.url()}, plain.baseUrl(), false},
      {"HTTPS_PROXY, https", {.httpsUpper = proxy.url()}, secure.baseUrl(), true},
      {"all_proxy, https_proxy empty", {.https = "", .all = proxy.url()}, secure.baseUrl(), true},
      {"no_proxy names the address",
       {.http = proxy.url(), .no = "example.com, 127.0.0.1"},
       plain.baseUrl(),
       false},
      {"no_proxy names the network",
       {.http = proxy.url(), .no = "127.0.0.0/8"},
       plain.baseUrl(),
       false},
      {"no_proxy names localhost",
       {.http = proxy.url(), .no = ".localhost"},
       "http://localhost" + port,
       false},
      {"no_proxy names another host",
       {.http = proxy.url(), .no = "host.localhost"},
       "http://localhost" + port,
       true},
      {"NO_PROXY *", {.http = proxy.url(), .noUpper = "*"}, plain.baseUrl(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyEnv env(c.env);
    // A session of its own: a kept connection to the proxy would carry no new first line.
    UrlSession session(Queue::serial("test.net.which-proxy"), 30.0);
    session.setCaFile(TlsServer::caFile());
    const std::size_t before = proxy.requestLines().size();
    const bool https = c.url.starts_with("https:");
    const DataTaskResult r = fetch(session, limitedGet(c.url, https ? "/x" : "/ok"));
    ASSERT_FALSE(r.error) << r.error->description;
    EXPECT_EQ(text(*r.data), https ? "secure body" : "fine");
    EXPECT_EQ(proxy.requestLines().size() > before, c.proxied);
  }
}

// What the user reads of each failure, told by libcurl's codes and the request's own proxy, never
// by libcurl's message: a closed port, with or without a proxy, is not a proxy's bad answer.
TEST(UrlSession, EachFailureSaysItsCause) {
  QtScheduler scheduler;
  ScopedScheduler scoped(scheduler);
  using Certificate = TlsServer::Certificate;
  using ProxyMode = TestProxy::Mode;
  const std::string refused = testing::refusedBaseUrl();  // "http://127.0.0.1:PORT"
  const std::string refusedSecure = "https" + refused.substr(4);
  const std::string refusedSocks = "socks5" + refused.substr(4);
  TlsServer good(Certificate::Good);
  TlsServer cut(Certificate::None);
  TestProxy garbage(ProxyMode::Garbage);
  TestProxy auth(ProxyMode::AuthRequired);
  FixtureServer service;
  service.answer("GET", "/x", {407, "the service's own"});
  MisbehavingServer hexChunk(Mode::HexChunkSize);
  MisbehavingServer badChunk(Mode::MalformedChunk);
  struct Case {
    const char* name;
    std::string url;
    ProxyEnv::Values env;
    int code;                 // QNetworkReply's; NoError: an answer with `status`
    const char* description;  // the status for an answer
  } cases[] = {
      {"closed port, http",
       refused,
       {},
       QNetworkReply::ConnectionRefusedError,
       "The connection was refused."},
      {"closed port, https",
       refusedSecure,
       {},
       QNetworkReply::ConnectionRefusedError,
       "The connection was refused."},
      {"server closes during the TLS handshake",
       cut.baseUrl(),
       {},
       QNetworkReply::SslHandshakeFailedError,
       "The secure connection failed."},
      {"unknown host",
       "https://weather.invalid",
       {},
       QNetworkReply::HostNotFoundError,
       "The host was not found."},
      {"chunk size 0x5",
       hexChunk.baseUrl(),
       {},
       QNetworkReply::ProtocolFailure,
       "The answer's body is malformed."},
      {"chunk size zz",
       badChunk.baseUrl(),
       {},
       QNetworkReply::ProtocolFailure,
       "The answer's body is malformed."},
      {"the service's 407", service.baseUrl(), {}, QNetworkReply::NoError, "407"},
      {"refused http proxy, http",
       service.baseUrl(),
       {.http = refused},
       QNetworkReply::ProxyConnectionRefusedError,
       "The proxy refused the connection."},
      {"refused http proxy, https",
       good.baseUrl(),
       {.https = refused},
       QNetworkReply::ProxyConnectionRefusedError,
       "The proxy refused the connection."},
      {"refused SOCKS proxy",
       good.baseUrl(),
       {.all = refusedSocks},
       QNetworkReply::ProxyConnectionRefusedError,
       "The proxy refused the connection."},
      {"unknown proxy name",
       good.baseUrl(),
       {.https = "http://proxy.invalid:3128"},
       QNetworkReply::ProxyNotFoundError,
       "The proxy was not found."},
      {"CONNECT answered with garbage",
       good.baseUrl(),
       {.https = garbage.url()},
       QNetworkReply::UnknownProxyError,
       "The proxy's answer is not HTTP."},
      {"the proxy's 407, http",
       service.baseUrl(),
       {.http = auth.url()},
       QNetworkReply::ProxyAuthenticationRequiredError,
       "The proxy asks for credentials."},
      {"the proxy's 407, https",
       good.baseUrl(),
       {.https = auth.url()},
       QNetworkReply::ProxyAuthenticationRequiredError,
       "The proxy asks for credentials."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyEnv env(c.env);
    UrlSession session(Queue::serial("test.net.causes"), 30.0);
    session.setCaFile(TlsServer::caFile());
    const DataTaskResult r = fetch(session, limitedGet(c.url, "/x"));
    if (c.code == QNetworkReply::NoError) {
      ASSERT_FALSE(r.error) << r.error->description;
      EXPECT_EQ(std::to_string(r.response->statusCode), c.description);
      continue;
    }
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->description, c.description);
    EXPECT_EQ(r.error->code, c.code);
  }
}

}  // namespace
}  // namespace wk
