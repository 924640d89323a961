// The reload road against the fixture server: the stored copy first, the request only for a
// stale or missing copy, the attempts moving on after a provider error, and a screen that goes
// while its request runs.
#include <gmock/gmock.h>

#include <QLabel>
#include <fstream>
#include <sstream>

#include "fixture_server.h"
#include "main_view_fixture.h"
#include "platform/core/console.h"
#include "tls_server.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using testing::FixtureServer;

class ReloadChainTest : public testing::MainViewTest {
 protected:
  ReloadChainTest() {}

  // Answers by attempt (each attempt downloads twice); the last repeats. Nothing is answered
  // while the gate is shut.
  void serveWeatherUnderground(std::vector<FixtureServer::Answer> answers) {
    server.setHandler([answers, n = std::make_shared<std::size_t>(0), gate = gate](
                          const FixtureServer::Request& r) -> std::optional<FixtureServer::Answer> {
      if (r.path.rfind("/api/", 0) != 0 && r.path != "/premium/v1/weather.ashx") return {};
      gate->pass();
      const std::size_t attempt = (*n)++ / 2;
      return answers[std::min(attempt, answers.size() - 1)];
    });
  }
  std::size_t attempts() const { return server.requests().size() / 2; }
  std::string temperature(const WeatherController& c) const {
    return c.ui.lblWeatherTemp->text().toStdString();
  }

  std::shared_ptr<testing::AnswerGate> gate = std::make_shared<testing::AnswerGate>();
  testing::ServicesAtFixtureServer services{dir.path()};
  testing::FixtureServer& server = services.server;
  ScopedConsoleCapture console;
  const FixtureServer::Answer wuFull{200, testing::readFixture("wu/full.json")};
  const FixtureServer::Answer wuError{200, testing::readFixture("wu/error.json")};
  const FixtureServer::Answer wwoFull{200, testing::readFixture("wwo/weather_5day.json")};
};

TEST_F(ReloadChainTest, FreshStoredCopyIsShownWithoutARequestAndTheSceneStillReloads) {
  serveWeatherUnderground({wuFull});
  store.setInteger("UVUveraraFeed", 0);
  WeatherController& c = open();
  setHome("SFO", "San Francisco");
  storeReport("SFO", testing::weatherRecord("12"));
  c.reloavUverara();
  settle(3);
  EXPECT_EQ(temperature(c), "12°");
  EXPECT_NE(c.sceneView()->scene(), nullptr);
  EXPECT_TRUE(c.sceneView()->flag);
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ReloadChainTest, StaleCopyShowsFirstThenTheAnswerOfTheSecondAttempt) {
  gate->set(false);
  serveWeatherUnderground({wuError, wuFull});
  store.setInteger("UVUveraraFeed", 0);
  store.setInteger("UDScaleCF", 1);
  WeatherController& c = open();
  setHome("SFO", "San Francisco");
  storeReport("SFO", testing::weatherRecord("12"), /*fresh=*/false);
  c.reloavUverara();
  settle(3);
  EXPECT_EQ(temperature(c), "12°");  // the stored copy, while the request runs
  gate->set(true);
  ASSERT_TRUE(pumpUntil([&] { return temperature(c) == "21.3°"; })) << temperature(c);
  EXPECT_EQ(attempts(), 2u);
  EXPECT_EQ(c.ui.lblWeatherPlace->text(), "San Francisco, California, US");
  EXPECT_EQ(store.stringForKey("UDCurrentWeatherURL"),
            "http://www.wunderground.com/cgi-bin/findweather/getForecast?query=37.77,-122.42");
  EXPECT_EQ(Value(c.arrWeatherController->arrangedObjects()),
            store.objectForKey(weatherReportKey("SFO")));
}

TEST_F(ReloadChainTest, ThreeErrorAnswersEndTheChainAndKeepTheStoredCopy) {
  serveWeatherUnderground({wuError, wuError, wuError});
  store.setInteger("UVUveraraFeed", 0);
  WeatherController& c = open();
  setHome("SFO", "San Francisco");
  storeReport("SFO", testing::weatherRecord("12"), /*fresh=*/false);
  c.reloavUverara();
  ASSERT_TRUE(pumpUntil([&] { return attempts() == 3; }));
  pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(attempts(), 3u);
  EXPECT_EQ(temperature(c), "12°");
}

TEST_F(ReloadChainTest, WorldWeatherOnlineAnswersOnceWithoutAStoredCopy) {
  serveWeatherUnderground({wwoFull});
  store.setInteger("UVUveraraFeed", 2);
  store.setInteger("UDScaleCF", 1);
  WeatherController& c = open();
  setHome("LON", "London");
  c.reloavUverara();
  ASSERT_TRUE(pumpUntil([&] { return !store.objectForKey(weatherReportKey("LON")).isAbsent(); }));
  ASSERT_TRUE(pumpUntil([&] { return c.ui.lblWeatherDesc->text().startsWith("it's "); }));
  EXPECT_EQ(attempts(), 1u);
}

TEST_F(ReloadChainTest, ScreenThatGoesWhileItsRequestRunsIsLeftAlone) {
  gate->set(false);
  serveWeatherUnderground({wuFull});
  store.setInteger("UVUveraraFeed", 0);
  WeatherController& c = open();
  setHome("SFO", "San Francisco");
  c.reloavUverara();
  ASSERT_TRUE(pumpUntil([&] { return gate->arrived() > 0; })) << "no request was sent";
  window.reset();  // the window and its view go while the request runs
  gate->set(true);
  // The answer is stored, and its step on the main queue has run and found the screen gone:
  // nothing was shown or published for it.
  ASSERT_TRUE(pumpUntil([&] {
    return !store.objectForKey(weatherReportKey("SFO")).isAbsent() && scheduler.idle();
  })) << "the answer's steps did not all run";
  EXPECT_EQ(attempts(), 1u);
  EXPECT_TRUE(published.empty()) << published.front();
}

// A fetch that fails while nothing is shown says so on screen, with its cause: the session's
// own words for a refused certificate or connection, the status for a refusal; never empty
// labels with 0 degrees. An answer later takes the note away; a shown copy stays as it was.
TEST_F(ReloadChainTest, AFailureWithNothingShownIsSaidWithItsCause) {
  testing::TlsServer tls(testing::TlsServer::Certificate::SelfSigned);
  const std::string closed = testing::refusedBaseUrl();
  serveWeatherUnderground({{503, "busy"}});
  store.setInteger("UVUveraraFeed", 0);
  auto pointAt = [&](const std::string& base) {
    std::ofstream(dir.path() / "services.json")
        << R"({"weatherUnderground": {"base": ")" << base
        << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"}})";
  };
  // What the session says of an address.
  auto sessionWords = [&](const std::string& base) {
    std::optional<std::string> words;
    UrlRequest request;
    request.url = QUrl(QString::fromStdString(base + "/"));
    serviceLinkOf(screenServices.get().get()).dataTask(request, [&words](DataTaskResult r) {
      words = r.error ? r.error->description : "";
    });
    EXPECT_TRUE(pumpUntil([&] { return words.has_value(); }));
    return words.value_or("");
  };
  struct Case {
    const char* what;
    std::string base;
    std::string cause;  // "" for the session's words
  } cases[] = {{"a self-signed certificate", tls.baseUrl(), ""},
               {"a refused connection", closed, "The connection was refused."},
               {"a refusing service", server.baseUrl(), "The service answered with status 503."}};
  setHome("SFO", "San Francisco");
  WeatherController& c = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string cause = k.cause.empty() ? sessionWords(k.base) : k.cause;
    ASSERT_FALSE(cause.empty());
    pointAt(k.base);
    c.reloavUverara();
    // Each row's cause differs from the last one's.
    auto said = [&] {
      auto* why =
          c.fetchFailure() ? c.fetchFailure()->findChild<QLabel*>("fetchFailureCause") : nullptr;
      return why && c.fetchFailure()->isVisible() ? why->text().toStdString() : std::string();
    };
    EXPECT_TRUE(pumpUntil([&] { return said() == cause; })) << said();
    auto* words = c.fetchFailure()->findChild<QLabel*>("fetchFailureText");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text(), "The weather could not be fetched.");
    EXPECT_FALSE(c.labelPanel()->isVisible());
  }
  // An answer takes the note away and shows the weather.
  serveWeatherUnderground({wuFull});
  pointAt(server.baseUrl());
  c.reloavUverara();
  ASSERT_TRUE(pumpUntil([&] { return !c.fetchFailure()->isVisible(); }));
  EXPECT_TRUE(c.labelPanel()->isVisible());
  EXPECT_EQ(c.ui.lblWeatherPlace->text(), "San Francisco, California, US");
  // A shown copy stays when the next fetch fails.
  const std::size_t asked = server.requests().size();
  storeReport("SFO", testing::weatherRecord("12"), /*fresh=*/false);
  pointAt(tls.baseUrl());
  const int handshakes = tls.handshakes();
  c.reloavUverara();
  ASSERT_TRUE(pumpUntil([&] { return tls.handshakes() > handshakes; }));
  settle(3);
  EXPECT_FALSE(c.fetchFailure()->isVisible());
  EXPECT_TRUE(c.labelPanel()->isVisible());
  EXPECT_EQ(temperature(c), "12°");
  EXPECT_EQ(server.requests().size(), asked);
}

// The main view shows a temperature only from a report. Services whose answers are not shown
// (3 and 4, and World Weather Online's answer as the last attempt of 1) keep a stored report as
// it is, and without one the view says so; an answer that cannot be read is said as such. The
// view tells either a temperature or its note, never both, never "0°".
TEST_F(ReloadChainTest, NoTemperatureIsShownWithoutAReport) {
  std::ofstream(dir.path() / "services.json")
      << R"({"weatherUnderground": {"base": ")" << server.baseUrl()
      << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
      << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0ww"},
      "forecastService": {"base": ")"
      << server.baseUrl() << R"(", "key": "fs0fs0fs0fs0"},
      "openWeatherMap": {"base": ")"
      << server.baseUrl() << R"(", "key": "owm0owm0owm0"}})";
  const FixtureServer::Answer forecastService{
      200, testing::readFixture("services/forecast_service.json")};
  const FixtureServer::Answer openWeather{200,
                                          testing::readFixture("services/openweathermap.json")};
  const FixtureServer::Answer portal{200, "<html>Sign in to the network</html>", "text/html"};
  const std::string notShown =
      "There is no weather to show. / This service's answers are not shown.";
  const std::string unreadable =
      "The weather could not be fetched. / The service's answer could not be read.";
  struct Case {
    const char* what;
    int feed;
    bool stored;
    FixtureServer::Answer underground, worldWeather, other;
    std::size_t requests;
    std::string shown;
  } cases[] = {
      {"provider 3", 3, false, wuFull, wwoFull, forecastService, 2, notShown},
      {"provider 3 with a stored report", 3, true, wuFull, wwoFull, forecastService, 2, "12°"},
      {"provider 4", 4, false, wuFull, wwoFull, openWeather, 2, notShown},
      {"provider 4 with a stored report", 4, true, wuFull, wwoFull, openWeather, 2, "12°"},
      {"provider 1", 1, false, wuFull, wwoFull, portal, 2, "21.3°"},
      {"provider 1 refused, then World Weather Online", 1, false, wuError, wwoFull, portal, 6,
       notShown},
      {"provider 1 refused, with a stored report", 1, true, wuError, wwoFull, portal, 6, "12°"},
      {"a captive portal's page", 0, false, portal, portal, portal, 2, unreadable},
      {"World Weather Online answering {}", 2, false, wuFull, {200, "{}"}, portal, 2, unreadable},
  };
  setHome("SFO", "San Francisco");
  store.setInteger("UDScaleCF", 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    server.setHandler([k](const FixtureServer::Request& r) {
      if (r.path.rfind("/api/", 0) == 0) return k.underground;
      if (r.path.rfind("/premium/", 0) == 0) return k.worldWeather;
      return k.other;
    });
    const std::size_t before = server.requests().size();
    store.setInteger("UVUveraraFeed", k.feed);
    store.removeObjectForKey(weatherReportKey("SFO"));
    if (k.stored) storeReport("SFO", testing::weatherRecord("12"), /*fresh=*/false);
    WeatherController& c = open();
    // The temperature while the labels show, the note's two lines while it shows.
    std::vector<std::string> seen;
    auto shown = [&] {
      std::string now;
      if (c.labelPanel()->isVisible()) now = temperature(c);
      if (c.fetchFailure() && c.fetchFailure()->isVisible()) {
        now += (now.empty() ? "" : " and ") +
               c.fetchFailure()->findChild<QLabel*>("fetchFailureText")->text().toStdString() +
               " / " +
               c.fetchFailure()->findChild<QLabel*>("fetchFailureCause")->text().toStdString();
      }
      if (seen.empty() || seen.back() != now) seen.push_back(now);
      return now;
    };
    c.reloavUverara();
    EXPECT_TRUE(pumpUntil([&] {
      return server.requests().size() - before >= k.requests && shown() == k.shown;
    })) << shown();
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(shown(), k.shown);
    EXPECT_EQ(server.requests().size() - before, k.requests);
    // Nothing but the end, or the stored report all along.
    EXPECT_THAT(seen, ::testing::AnyOf(::testing::ElementsAre("", k.shown),
                                       ::testing::ElementsAre(k.shown)));
  }
}

// The services own the session: when they go, a transfer still running is cancelled, and
// neither its answer nor its failure reaches anything.
TEST_F(ReloadChainTest, ServicesThatGoCancelTheirTransfers) {
  gate->set(false);
  serveWeatherUnderground({wuFull});
  store.setInteger("UVUveraraFeed", 0);
  setHome("SFO", "San Francisco");
  UsesScreenServices kept;
  QObject owner;
  int heard = 0;
  {
    ScopedScreenServices scoped{
        delegate,  delegate.savedPlaces,        store,
        scheduler, render::nullSceneSurfaces(), std::make_shared<UrlSession>()};
    kept.setScreenServices(scoped.get());
    kept.fetchPlaceWeather(
        {&owner, nullptr}, "SFO", AttemptPolicy{}, [&](const Array&) { ++heard; },
        [&](const std::string&) { ++heard; });
    ASSERT_TRUE(pumpUntil([&] { return gate->arrived() > 0; })) << "no request was sent";
  }
  gate->set(true);
  pumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(store.objectForKey(weatherReportKey("SFO")).isAbsent());
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace wk
