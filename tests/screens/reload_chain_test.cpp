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

}  // namespace
}  // namespace wk
