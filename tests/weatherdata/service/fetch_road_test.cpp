// The fetch road: one completion at most, on the main queue, none for an owner that has gone,
// and the attempt policy's count and waits, on the manual scheduler with scripted attempts;
// then one place's weather against the fixture server, whose provider is read once.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <fstream>
#include <sstream>
#include <thread>

#include <future>

#include "fixture_server.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/core/scheduler_qt.h"
#include "test_support.h"
#include "tls_server.h"
#include "weatherdata/service/fetch_road.h"
#include "weatherdata/service/service_link.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather_report.h"
#include "weatherdata/service/weather_store.h"

namespace wk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr FetchOutcome kAnswered = FetchOutcome::Answered;
constexpr FetchOutcome kRefused = FetchOutcome::ProviderError;
constexpr FetchOutcome kUnreachable = FetchOutcome::Unreachable;
constexpr FetchOutcome kUnreadable = FetchOutcome::Unreadable;

// Attempts that report as the test says, each keeping its `done` for later reports.
struct ScriptedAttempts {
  std::vector<int> started;
  std::vector<FetchRoad::AttemptDone> dones;
  FetchRoad::StartAttempt start() {
    return [this](int attempt, FetchRoad::AttemptDone done) {
      started.push_back(attempt);
      dones.push_back(std::move(done));
    };
  }
};

class FetchRoadTest : public ::testing::Test {
 protected:
  void run(AttemptPolicy policy, FetchRoad::Owner owner) {
    FetchRoad::run(
        FetchRoad::on(scheduler), std::move(owner), std::move(policy), attempts.start(),
        [this](FetchOutcome o) {
          outcomes.push_back(o);
          threads.push_back(std::this_thread::get_id());
        },
        [this](FetchOutcome o) { gone.push_back(o); });
  }
  FetchRoad::Owner ownedBy(QObject* o) { return {o, nullptr}; }

  ManualScheduler scheduler;
  QObject owner;
  ScriptedAttempts attempts;
  std::vector<FetchOutcome> outcomes, gone;
  std::vector<std::thread::id> threads;
};

// Reports of one attempt in every order: only the first counts, and the completion comes on a
// later main-queue turn, never inside the report.
TEST_F(FetchRoadTest, AnAttemptCountsOnceAndTheScreenHearsOnceOnTheMainQueue) {
  struct Case {
    const char* what;
    std::vector<FetchOutcome> reports;  // of attempt 0, in order
    std::vector<int> started;
    std::vector<FetchOutcome> outcomes;
  } cases[] = {
      {"answer twice", {kAnswered, kAnswered}, {0}, {kAnswered}},
      {"answer, then an error", {kAnswered, kRefused}, {0}, {kAnswered}},
      {"an error, then an answer", {kRefused, kAnswered}, {0, 1}, {}},
      {"unreachable, then an answer", {kUnreachable, kAnswered}, {0, 1}, {}},
      {"no report", {}, {0}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attempts = {};
    outcomes.clear();
    run({3, {}, 0}, ownedBy(&owner));
    for (FetchOutcome report : k.reports) attempts.dones.at(0)(report);
    EXPECT_THAT(outcomes, IsEmpty());  // not inside the report
    scheduler.advanceSeconds(1);
    EXPECT_EQ(attempts.started, k.started);
    EXPECT_EQ(outcomes, k.outcomes);
  }
}

TEST_F(FetchRoadTest, AReportFromAnotherThreadIsHeardOnTheMainQueue) {
  run({1, {}, 0}, ownedBy(&owner));
  std::thread([done = attempts.dones.at(0)] { done(kAnswered); }).join();
  EXPECT_THAT(outcomes, IsEmpty());
  scheduler.runPending();
  ASSERT_THAT(outcomes, ElementsAre(FetchOutcome::Answered));
  EXPECT_EQ(threads.at(0), std::this_thread::get_id());
}

// The policy's count and waits: each retry starts after its wait on the main queue, the answer
// after answerDelay, and errors on every attempt end with one ProviderError.
TEST_F(FetchRoadTest, ThePolicyCountsAttemptsAndWaitsBetweenThem) {
  run({3, {0.5, 1.0}, 0.3}, ownedBy(&owner));
  attempts.dones.at(0)(kRefused);
  scheduler.advanceSeconds(0.49);
  EXPECT_EQ(attempts.started, std::vector<int>{0});
  scheduler.advanceSeconds(0.02);
  EXPECT_EQ(attempts.started, (std::vector<int>{0, 1}));
  attempts.dones.at(1)(kRefused);
  scheduler.advanceSeconds(0.99);
  EXPECT_EQ(attempts.started.size(), 2u);
  scheduler.advanceSeconds(0.02);
  EXPECT_EQ(attempts.started, (std::vector<int>{0, 1, 2}));
  attempts.dones.at(2)(kRefused);
  scheduler.advanceSeconds(5);
  EXPECT_THAT(outcomes, ElementsAre(FetchOutcome::ProviderError));
  EXPECT_EQ(attempts.started.size(), 3u);

  // An answer waits answerDelay before the completion.
  attempts = {};
  outcomes.clear();
  run({3, {}, 0.3}, ownedBy(&owner));
  attempts.dones.at(0)(kAnswered);
  scheduler.advanceSeconds(0.29);
  EXPECT_THAT(outcomes, IsEmpty());
  scheduler.advanceSeconds(0.02);
  EXPECT_THAT(outcomes, ElementsAre(FetchOutcome::Answered));
}

// Each attempt that fails asks the next; the road ends with how the last one ended, so a
// service that could not be reached is not told as a refusal, nor the other way round. An answer
// that could not be read ends the road at once: asking again would only keep the screen waiting.
TEST_F(FetchRoadTest, TheRoadEndsWithHowTheLastAttemptEnded) {
  struct Case {
    const char* what;
    std::vector<FetchOutcome> reports;  // attempt by attempt
    FetchOutcome outcome;
  } cases[] = {
      {"refused, then unreachable", {kRefused, kUnreachable}, kUnreachable},
      {"unreachable, then refused", {kUnreachable, kRefused}, kRefused},
      {"unreachable, then answered", {kUnreachable, kAnswered}, kAnswered},
      {"unreadable", {kUnreadable}, kUnreadable},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attempts = {};
    outcomes.clear();
    run({2, {}, 0}, ownedBy(&owner));
    for (std::size_t i = 0; i < k.reports.size(); ++i) {
      ASSERT_EQ(attempts.dones.size(), i + 1);
      attempts.dones[i](k.reports[i]);
      scheduler.runPending();
    }
    scheduler.advanceSeconds(1);
    EXPECT_THAT(outcomes, ElementsAre(k.outcome));
    EXPECT_EQ(attempts.started.size(), k.reports.size()) << "an attempt after the last report";
  }
}

// An owner that goes (or stops wanting the answer) between a report and its main-queue step, or
// during a retry's wait, hears nothing; only ownerGone runs, and no further attempt starts.
TEST_F(FetchRoadTest, AnOwnerThatHasGoneHearsNothingAndNoFurtherAttemptStarts) {
  enum class When { BeforeTheAnswerIsHeard, BeforeTheRetry, StopsWanting };
  struct Case {
    const char* what;
    When when;
    bool answered;
    FetchOutcome goneWith;
  } cases[] = {
      {"gone before its answer is heard", When::BeforeTheAnswerIsHeard, true,
       FetchOutcome::Answered},
      {"gone during the retry's wait", When::BeforeTheRetry, false, FetchOutcome::ProviderError},
      {"a newer load wants the answers", When::StopsWanting, true, FetchOutcome::Answered},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attempts = {};
    outcomes.clear();
    gone.clear();
    auto screen = std::make_unique<QObject>();
    bool wanted = true;
    run({3, {1.0}, 0}, {screen.get(), [&wanted] { return wanted; }});
    attempts.dones.at(0)(k.answered ? kAnswered : kRefused);
    if (k.when == When::BeforeTheRetry) scheduler.advanceSeconds(0.5);
    if (k.when == When::StopsWanting) {
      wanted = false;
    } else {
      screen.reset();
    }
    scheduler.advanceSeconds(2);
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_THAT(gone, ElementsAre(k.goneWith));
    EXPECT_EQ(attempts.started, std::vector<int>{0});
  }
}

// One place's road on the event loop, with a settings file of its own and no keyring.
class FetchPlaceWeather : public ::testing::Test {
 protected:
  FetchPlaceWeather() { UserKeys::setBackend(nullptr); }
  ~FetchPlaceWeather() override { UserKeys::resetBackend(); }

  // Runs one road for "SFO" with three attempts until the screen hears a cause, and a little
  // longer (any other attempt would come within it): what the screen heard.
  struct RoadEnd {
    int answers = 0;
    std::vector<std::string> causes;
  };
  RoadEnd runRoadUntilItsCause(const ServiceLink& link) {
    QObject screen;
    RoadEnd end;
    fetchPlaceWeather(
        FetchRoad::on(scheduler), std::make_shared<WeatherStore>(store), link, {&screen, nullptr},
        "SFO", AttemptPolicy{3, {}, 0}, [&](const Array&) { ++end.answers; },
        [&](const std::string& cause) { end.causes.push_back(cause); });
    const auto until = std::chrono::steady_clock::now() + testing::kWaitLimit;
    while (end.causes.empty() && std::chrono::steady_clock::now() < until)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto after = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < after)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return end;
  }

  QtScheduler scheduler;
  ScopedScheduler scoped{scheduler};
  testing::TempDir dir;
  DefaultsStore store{dir.path() / "settings.json"};
  ScopedStandardDefaults standard{store};
};

// One place's weather through the road against the fixture server: Weather Underground error
// answers move on through the attempts; the provider changed while the road runs is not read
// again (attempt 1 still asks Weather Underground; attempt 2 is World Weather Online's by plan,
// and its answer is handed to the screen unconverted).
TEST_F(FetchPlaceWeather, TheProviderIsReadOnceAndErrorsUseEveryAttempt) {
  testing::FixtureServer server;
  const auto config = dir.path() / "services.json";
  std::ofstream(config) << R"({"weatherUnderground": {"base": ")" << server.baseUrl()
                        << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                        << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0ww"}})";
  testing::ScopedEnv env{"WELKINARY_SERVICES_FILE", config.string()};
  std::stringstream error;
  error << std::ifstream(testing::fixture("wu/error.json"), std::ios::binary).rdbuf();
  std::stringstream wwoError;
  wwoError << std::ifstream(testing::fixture("wwo/error.json"), std::ios::binary).rdbuf();
  server.setHandler([&](const testing::FixtureServer::Request& r)
                        -> std::optional<testing::FixtureServer::Answer> {
    // The user switches providers as soon as the first request arrives.
    store.setInteger("UVUveraraFeed", 2);
    if (r.path.rfind("/api/", 0) == 0) return testing::FixtureServer::Answer{200, error.str()};
    return testing::FixtureServer::Answer{200, wwoError.str()};
  });
  store.setInteger("UVUveraraFeed", 0);
  store.setString(weatherQueryKey("SFO"), "San Francisco");
  QObject screen;
  int answers = 0;
  auto session = std::make_shared<UrlSession>();
  fetchPlaceWeather(FetchRoad::on(scheduler), std::make_shared<WeatherStore>(store),
                    ServiceLink{session, &scheduler}, {&screen, nullptr}, "SFO",
                    AttemptPolicy{3, {}, 0}, [&](const Array&) { ++answers; });
  const auto until = std::chrono::steady_clock::now() + testing::kWaitLimit;
  auto paths = [&] {
    std::vector<std::string> p;
    for (const auto& r : server.requests()) p.push_back(r.path);
    return p;
  };
  while (answers == 0 && std::chrono::steady_clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Each attempt posts and then downloads the same address.
  EXPECT_THAT(paths(),
              ElementsAre(::testing::StartsWith("/api/bbbb"), ::testing::StartsWith("/api/bbbb"),
                          ::testing::StartsWith("/api/aaaa"), ::testing::StartsWith("/api/aaaa"),
                          "/premium/v1/weather.ashx", "/premium/v1/weather.ashx"));
  // The last attempt's World Weather Online answer is handed on unconverted: an answer.
  EXPECT_EQ(answers, 1);
}

// A service that cannot be reached (its certificate refused, or nothing listening) ends the
// road at once, after one request, and the screen hears why in the session's own words; nothing
// is answered or stored.
TEST_F(FetchPlaceWeather, AServiceThatCannotBeReachedEndsTheRoadWithItsCause) {
  testing::TlsServer tls(testing::TlsServer::Certificate::SelfSigned);
  const std::string closed = testing::refusedBaseUrl();
  const auto config = dir.path() / "services.json";
  testing::ScopedEnv env{"WELKINARY_SERVICES_FILE", config.string()};
  store.setInteger("UVUveraraFeed", 0);
  store.setString(weatherQueryKey("SFO"), "San Francisco");
  auto session = std::make_shared<UrlSession>();
  const ServiceLink link{session, &scheduler};

  struct Case {
    const char* what;
    std::string base;
  } cases[] = {{"a self-signed certificate", tls.baseUrl()}, {"nothing listening", closed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the session says of the same address.
    auto direct = std::make_shared<std::promise<std::string>>();
    UrlRequest request;
    request.url = QUrl(QString::fromStdString(c.base + "/"));
    link.dataTask(request, [direct](DataTaskResult r) {
      direct->set_value(r.error ? r.error->description : "no error");
    });
    auto said = direct->get_future();
    ASSERT_EQ(said.wait_for(testing::kWaitLimit), std::future_status::ready);
    const std::string words = said.get();
    ASSERT_NE(words, "no error");
    const int handshakes = tls.handshakes();

    std::ofstream(config) << R"({"weatherUnderground": {"base": ")" << c.base
                          << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"}})";
    const RoadEnd end = runRoadUntilItsCause(link);
    EXPECT_EQ(end.causes, std::vector<std::string>{words});
    EXPECT_EQ(end.answers, 0);
    EXPECT_TRUE(store.objectForKey(weatherReportKey("SFO")).isAbsent());
    if (c.base == tls.baseUrl()) {
      EXPECT_EQ(tls.handshakes(), handshakes + 1);
    }
  }
}

// An answer that is no report ends the road at once with why, on either road: an error page as
// its status, a 200 that is no JSON (a captive portal's page) or World Weather Online JSON
// without its weather ("{}") as unreadable; no further request is made and nothing is stored.
TEST_F(FetchPlaceWeather, AnAnswerThatIsNoReportEndsTheRoadWithWhy) {
  testing::FixtureServer server;
  const auto config = dir.path() / "services.json";
  std::ofstream(config) << R"({"weatherUnderground": {"base": ")" << server.baseUrl()
                        << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                        << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0ww"}})";
  testing::ScopedEnv env{"WELKINARY_SERVICES_FILE", config.string()};
  store.setString(weatherQueryKey("SFO"), "San Francisco");
  auto session = std::make_shared<UrlSession>();
  const ServiceLink link{session, &scheduler};
  constexpr const char* kUnreadable = "The service's answer could not be read.";
  const struct Case {
    const char* what;
    int feed;
    testing::FixtureServer::Answer answer;
    const char* said;
    std::size_t requests;
  } cases[] = {
      {"an error page",
       2,
       {503, "<html>busy</html>", "text/html"},
       "The service answered with status 503.",
       1},
      {"a web page", 2, {200, "<html>hello</html>", "text/html"}, kUnreadable, 1},
      {"an empty body", 2, {200, "", "application/json"}, kUnreadable, 1},
      {"JSON cut short", 2, {200, R"({"data": {"current_condition": [)"}, kUnreadable, 1},
      {"JSON without weather", 2, {200, "{}"}, kUnreadable, 2},
      {"JSON whose data is no object", 2, {200, R"({"data": []})"}, kUnreadable, 2},
      {"a captive portal's page to Weather Underground",
       0,
       {200, "<html>Sign in to the network</html>", "text/html"},
       kUnreadable,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInteger("UVUveraraFeed", c.feed);
    const std::size_t before = server.requests().size();
    server.setHandler([&](const testing::FixtureServer::Request&) { return c.answer; });
    const RoadEnd end = runRoadUntilItsCause(link);
    EXPECT_EQ(end.causes, std::vector<std::string>{c.said});
    EXPECT_EQ(end.answers, 0);
    EXPECT_EQ(server.requests().size() - before, c.requests);
    EXPECT_TRUE(store.objectForKey(weatherReportKey("SFO")).isAbsent());
  }
}

}  // namespace
}  // namespace wk
