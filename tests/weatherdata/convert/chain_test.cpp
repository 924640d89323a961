// A screen's attempt chain end to end against the fixture server: the request, its answer, the
// handler, the stored report and what the screen is told, for every provider setting.
#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "convert_test_support.h"
#include "fixture_server.h"
#include "log_capture.h"
#include "misbehaving_server.h"
#include "platform/core/console.h"
#include "platform/core/scheduler_qt.h"
#include "platform/net/url_session.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using testing::FixtureServer;

// Plays a weather screen: attempt 0; on "nothing" (no bytes) the next attempt, up to 2; the
// chain ends on success or when no call comes at all.
class ScreenChain {
 public:
  ScreenChain(WeatherStore& store, ServiceLink link, std::string code, std::string query,
              std::int64_t provider)
      : store_(store),
        link_(std::move(link)),
        code_(std::move(code)),
        query_(std::move(query)),
        provider_(provider) {}

  void start() { attempt(0); }

  // The attempts that got an answer, each true for success; waits for the chain to stop.
  std::vector<bool> outcomes(std::chrono::milliseconds limit = testing::kWaitLimit) {
    std::unique_lock lock(mu_);
    cv_.wait_for(lock, limit, [&] { return done_; });
    return outcomes_;
  }
  std::vector<Dictionary> infos() {
    std::lock_guard lock(mu_);
    return infos_;
  }
  ArrayController controller{std::make_shared<Array>()};

 private:
  void attempt(int n) {
    auto callback = [this, n](std::optional<Bytes> data, Dictionary info) {
      bool success = data.has_value();
      {
        std::lock_guard lock(mu_);
        outcomes_.push_back(success);
        infos_.push_back(std::move(info));
      }
      if (!success && n < 2) return attempt(n + 1);
      std::lock_guard lock(mu_);
      done_ = true;
      cv_.notify_all();
    };
    if (provider_ == kWorldWeatherOnlineResult) {
      Feeds::fetchWorlvUveraraOnlineForecast(
          query_, link_, [this, callback](std::optional<Dictionary> answer, std::int64_t type) {
            handleModelWeatherResponse(type, code_, controller, callback, query_, provider_, store_,
                                       answer);
          });
    } else {
      Feeds::fetchForecast(
          query_, n, link_, [this, callback](std::optional<Bytes> data, std::int64_t type) {
            handleJSONWeatherResponse(data, type, provider_, callback, code_, controller, store_);
          });
    }
  }

  WeatherStore& store_;
  ServiceLink link_;
  std::string code_, query_;
  std::int64_t provider_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool done_ = false;
  std::vector<bool> outcomes_;
  std::vector<Dictionary> infos_;
};

constexpr const char* kUserKey = "userkey0userkey0";

class ChainTest : public ::testing::Test {
 protected:
  ChainTest() {
    UserKeys::setBackend(nullptr);
    std::ofstream(configFile) << R"({"weatherUnderground": {"base": ")" << server.baseUrl()
                              << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                              << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0wwo0wwo0ww"},
      "forecastService": {"base": ")"
                              << server.baseUrl()
                              << R"(", "key": "fs00fs00fs00fs00fs00fs00fs00fs00"},
      "openWeatherMap": {"base": ")"
                              << server.baseUrl()
                              << R"(", "key": "owm0owm0owm0owm0owm0owm0owm0owm0"}})";
  }
  ~ChainTest() override { UserKeys::resetBackend(); }

  // Answers by service: Weather Underground by the key in the path, World Weather Online by
  // the number of the attempt (each attempt downloads the answer twice).
  void serve(std::map<std::string, FixtureServer::Answer> wu,
             std::vector<FixtureServer::Answer> wwo = {}) {
    server.setHandler(
        [wu = std::move(wu), wwo = std::move(wwo), wwoCount = std::make_shared<int>(0)](
            const FixtureServer::Request& r) -> std::optional<FixtureServer::Answer> {
          if (r.path.rfind("/api/", 0) == 0) {
            for (const auto& [key, answer] : wu)
              if (r.path.rfind("/api/" + key + "/", 0) == 0) return answer;
            return std::nullopt;
          }
          if (r.path == "/premium/v1/weather.ashx" && !wwo.empty()) {
            std::size_t n = static_cast<std::size_t>((*wwoCount)++ / 2);
            return wwo[std::min(n, wwo.size() - 1)];
          }
          if (r.path.rfind("/forecast/", 0) == 0 || r.path == "/data/2.5/weather")
            return FixtureServer::Answer{200, R"({"currently": {}})"};
          return std::nullopt;
        });
  }

  // The screen reads the provider setting and asks; the chain runs on from there.
  std::unique_ptr<ScreenChain> play(const std::string& code, const std::string& query,
                                    std::int64_t provider) {
    env.store.setInteger("UVUveraraFeed", provider);
    auto screen = std::make_unique<ScreenChain>(env.weather, link, code, query, provider);
    screen->start();
    return screen;
  }

  Value stored(const std::string& code) { return env.store.objectForKey(weatherReportKey(code)); }
  std::int64_t storedFeedType(const std::string& code) {
    return *stored(code).asArray()->at(0)["FeedType"].asInteger();
  }

  QtScheduler scheduler;
  ScopedScheduler scopedScheduler{scheduler};
  std::shared_ptr<UrlSession> session = std::make_shared<UrlSession>();
  ServiceLink link{session, &scheduler};
  testing::ConvertSurroundings env{testing::pinnedTime("Europe/London", 1718108400.0)};
  FixtureServer server;
  std::filesystem::path configFile = env.dir.path() / "services.json";
  testing::ScopedEnv servicesFile{"WELKINARY_SERVICES_FILE", configFile.string()};
  ScopedConsoleCapture console;
  const FixtureServer::Answer wuFull{200, testing::readFixture("wu/full.json")};
  const FixtureServer::Answer wuError{200, testing::readFixture("wu/error.json")};
  const FixtureServer::Answer wwoFull{200, testing::readFixture("wwo/weather_5day.json")};
  const FixtureServer::Answer wwoError{200, testing::readFixture("wwo/error.json")};
};

TEST_F(ChainTest, WeatherUndergroundErrorMovesToTheNextKey) {
  serve({{"bbbbbbbbbbbbbbbb", wuError}, {"aaaaaaaaaaaaaaaa", wuFull}});
  auto screen = play("SFO", "San Francisco", 0);
  EXPECT_THAT(screen->outcomes(), ::testing::ElementsAre(false, true));
  ASSERT_FALSE(stored("SFO").isAbsent());
  EXPECT_EQ(storedFeedType("SFO"), 0);
  EXPECT_EQ(stored("SFO"), Value(screen->controller.arrangedObjects()));
  for (const Dictionary& info : screen->infos()) EXPECT_EQ(info.at("FeedType"), Value(0));
}

TEST_F(ChainTest, ThirdAttemptGoesToWorldWeatherOnlineAndIsHandedOn) {
  serve({{"bbbbbbbbbbbbbbbb", wuError}, {"aaaaaaaaaaaaaaaa", wuError}}, {wwoFull});
  auto screen = play("SFO", "San Francisco", 0);
  EXPECT_THAT(screen->outcomes(), ::testing::ElementsAre(false, false, true));
  EXPECT_TRUE(stored("SFO").isAbsent());
  EXPECT_EQ(screen->infos().back().at("FeedType"), Value(0));  // the setting, not the service
}

TEST_F(ChainTest, UsersOwnKeyIsConvertedAndStored) {
  env.store.setString(UserKeys::settingName(1), kUserKey);
  serve({{kUserKey, wuFull}});
  auto screen = play("SFO", "San Francisco", 1);
  EXPECT_THAT(screen->outcomes(), ::testing::ElementsAre(true));
  EXPECT_EQ(storedFeedType("SFO"), 1);
}

TEST_F(ChainTest, OtherServicesAreHandedOnUnconverted) {
  for (std::int64_t provider : {3, 4}) {
    SCOPED_TRACE(provider);
    serve({});
    auto screen = play("SFO", "San Francisco", provider);
    EXPECT_THAT(screen->outcomes(), ::testing::ElementsAre(true));
    EXPECT_TRUE(stored("SFO").isAbsent());
  }
}

TEST_F(ChainTest, FailedRequestCallsNothingBack) {
  serve({{"bbbbbbbbbbbbbbbb", FixtureServer::Answer{500, "busy"}}});
  auto screen = play("SFO", "San Francisco", 0);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(screen->outcomes(std::chrono::milliseconds(400)).empty());
  EXPECT_TRUE(stored("SFO").isAbsent());
}

TEST_F(ChainTest, DefaultProviderStoresTheReport) {
  serve({}, {wwoError, wwoFull});
  auto screen = play("LON", "London", 2);
  EXPECT_THAT(screen->outcomes(), ::testing::ElementsAre(false, true));
  EXPECT_EQ(storedFeedType("LON"), 2);
  EXPECT_EQ(stored("LON").asArray()->size(), 5u);
}

TEST_F(ChainTest, WorldWeatherErrorAnswerAfterAnotherPlaceStoresNothing) {
  serve({}, {wwoFull});
  auto london = play("LON", "London", 2);
  ASSERT_THAT(london->outcomes(), ::testing::ElementsAre(true));
  Value londonReport = stored("LON");

  serve({}, {wwoError});
  auto oslo = play("OSL", "Oslo", 2);
  EXPECT_THAT(oslo->outcomes(), ::testing::ElementsAre(false, false, false));
  EXPECT_TRUE(stored("OSL").isAbsent());
  EXPECT_EQ(stored("LON"), londonReport);
}

// A Weather Underground host that answers its POST and then misbehaves on the second download
// ends that request as a logged failure (its cause, never its key, query or host), and the
// place keeps the report it had; meanwhile a forecast of another place on the same host, a World
// Weather Online forecast and a location search all complete. The deadline is one second here.
// While a bad server holds one forecast request, the same host, another service and a search
// complete; only then does the held connection end. The session's deadline plays no part: it is
// the session's default, far beyond the test.
TEST_F(ChainTest, MisbehavingServerFailsOneRequestAndHoldsNoOther) {
  using testing::MisbehavingServer;
  using Mode = MisbehavingServer::Mode;
  struct Case {
    Mode mode;
    const char* cause;
    bool holds;  // the bad connection stays open until the server closes it
  } cases[] = {
      {Mode::Trickle, "The connection closed before the answer ended. (error 2)", true},
      {Mode::Silent, "The connection closed before the answer ended. (error 2)", true},
      {Mode::Endless, "The answer is larger than allowed. (error 299)", false},
      {Mode::Huge, "The answer is larger than allowed. (error 299)", false},
      {Mode::LongHeader, "The answer's headers are larger than allowed. (error 399)", false},
      {Mode::ManyHeaders, "The answer's headers are larger than allowed. (error 399)", false},
      {Mode::InvalidUtf8, "the answer is not JSON", false},
      {Mode::RedirectToFile, "The address is not a web address. (error 301)", false},
      {Mode::RedirectToOtherHost, "The answer redirects to another host. (error 11)", false},
      {Mode::RedirectLoop, "The answer redirects too often. (error 10)", false},
  };
  serve({}, {wwoFull});
  server.answer("POST", "/premium/v1/search.ashx", {200, "{}"});
  server.answer("GET", "/premium/v1/search.ashx", {200, R"({"search_api": {"result": []}})"});
  const Value kept(Array{Value(Dictionary{{"Temp", Value("kept")}})});
  for (const Case& c : cases) {
    SCOPED_TRACE(MisbehavingServer::name(c.mode));
    MisbehavingServer bad(c.mode, 1);
    std::ofstream(configFile) << R"({"weatherUnderground": {"base": ")" << bad.baseUrl()
                              << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                              << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0wwo0ww"}})";
    env.store.setObject(weatherReportKey("SFO"), kept);
    testing::ScopedLogCapture log;

    auto failing = play("SFO", "San Francisco", 0);
    ASSERT_TRUE(bad.waitForGets(1));
    auto sameHost = play("OAK", "Oakland", 0);
    EXPECT_THAT(sameHost->outcomes(), ::testing::ElementsAre(true));
    auto otherService = play("LON", "London", 2);
    EXPECT_THAT(otherService->outcomes(), ::testing::ElementsAre(true));
    // The completion owns what it touches: the body may have returned when it runs.
    auto searched = std::make_shared<std::promise<bool>>();
    Feeds::searchLocations("Oslo", 2, link, [searched](std::optional<Bytes> data, std::int64_t) {
      searched->set_value(data.has_value());
    });
    auto found = searched->get_future();
    ASSERT_EQ(found.wait_for(testing::kWaitLimit), std::future_status::ready);
    EXPECT_TRUE(found.get());
    if (c.holds) {
      EXPECT_EQ(bad.openConnections(), 1);
      EXPECT_TRUE(failing->outcomes(std::chrono::milliseconds(0)).empty());
      bad.closeConnections();
    }

    EXPECT_TRUE(
        log.waitFor(std::string("wk.weather: Weather Underground forecast request failed: ")))
        << log.text();
    EXPECT_THAT(log.text(), ::testing::HasSubstr(c.cause));
    EXPECT_TRUE(failing->outcomes(std::chrono::milliseconds(0)).empty());
    EXPECT_EQ(stored("SFO"), kept);
    for (const char* secret : {"bbbbbbbb", "San", "127.0.0.1", "QIODevice"})
      EXPECT_THAT(log.text(), ::testing::Not(::testing::HasSubstr(secret)));
    // A success after the failure: the next row's cause is logged even when it is the same.
    EXPECT_THAT(play("OAK", "Oakland", 0)->outcomes(), ::testing::ElementsAre(true));
  }
}

}  // namespace
}  // namespace wk
