// The response handlers on their own: what the screen is told, what is converted and stored.
#include <gmock/gmock.h>

#include "convert_test_support.h"
#include "model_from_answer.h"
#include "platform/core/console.h"
#include "shared/globals.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

// In the fixture's Los Angeles zone this is 05:20 on the same day, so the date does not change
// with the zone.
constexpr double kNow = 1718108400.0;  // 2024-06-11 12:20 UTC

Bytes bytes(const std::string& s) {
  return Bytes{{s.begin(), s.end()}};
}

// What one or more callbacks delivered. The count tells a callback without bytes from no callback
// at all; data and info hold the latest call only.
struct Outcome {
  int calls = 0;
  std::optional<Bytes> data;
  Dictionary info;
};

// The callback keeps a reference to the outcome, so the outcome must outlive each use of the
// callback.
WeatherCallback recorder(Outcome& o) {
  return [&o](std::optional<Bytes> data, Dictionary info) {
    ++o.calls;
    o.data = std::move(data);
    o.info = std::move(info);
  };
}

// Every test gets its own screen, surroundings and console capture. The screen starts with one
// foreign entry, so a report added behind it instead of replacing it would fail the checks on row
// 0.
class HandlersTest : public ::testing::Test {
 protected:
  Value stored(const std::string& code) { return env.store.objectForKey(weatherReportKey(code)); }
  ArrayController screen{std::make_shared<Array>(Array{Value("shown before")})};
  testing::ConvertSurroundings env{testing::pinnedTime("America/Los_Angeles", kNow)};
  ScopedConsoleCapture console;
};

// Runs each answer through the handler for one place and checks three things: what the callback
// got, what was stored and what the screen holds.
TEST_F(HandlersTest, BytesRoadTellsTheScreenSuccessErrorOrNothing) {
  const std::string full = testing::readFixture("wu/full.json");
  const std::string error = testing::readFixture("wu/error.json");
  struct Case {
    const char* description;
    std::optional<std::string> body;
    std::int64_t resultType;
    int calls;
    bool bytesBack;
    bool stored;
  } cases[] = {
      {"a good answer is converted", full, 0, 1, true, true},
      {"the user's own key converts like the built-in one", full, 1, 1, true, true},
      {"an unknown provider number converts too", full, 7, 1, true, true},
      {"an error answer asks for the next attempt", error, 0, 1, false, false},
      {"an error answer with the user's key too", error, 1, 1, false, false},
      {"World Weather Online bytes are handed on", error, 2, 1, true, false},
      {"the forecast service is handed on", full, 3, 1, true, false},
      {"OpenWeatherMap is handed on", full, 4, 1, true, false},
      {"an unreadable answer ends the chain", std::string("<html>"), 0, 0, false, false},
      {"no bytes end the chain", std::nullopt, 0, 0, false, false},
      {"a null description is no error",
       std::string(R"({"response":{"error":{"description":null}}})"), 0, 1, true, true},
      {"any description is an error", std::string(R"({"response":{"error":{"description":5}}})"), 0,
       1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The store lasts through the whole loop, so the report of an earlier row has to go first, or
    // the rows that expect nothing stored would find it.
    env.store.removeObjectForKey(weatherReportKey("SFO"));
    Outcome o;
    std::optional<Bytes> data = c.body ? std::optional(bytes(*c.body)) : std::nullopt;
    // The provider number and the feed type 5 differ in every row, which shows where each one ends
    // up: 5 goes back to the callback, the provider number into the stored report.
    handleJSONWeatherResponse(data, c.resultType, 5, recorder(o), "SFO", screen, env.weather);
    EXPECT_EQ(o.calls, c.calls);
    // With no call the outcome still has its initial empty members, so there is nothing to
    // compare.
    if (c.calls) {
      EXPECT_EQ(o.data.has_value(), c.bytesBack);
      if (c.bytesBack) {
        EXPECT_EQ(*o.data, *data);
      }
      EXPECT_EQ(o.info, (Dictionary{{"FeedType", Value(5)}}));
    }
    Value report = stored("SFO");
    EXPECT_EQ(!report.isAbsent(), c.stored);
    if (c.stored) {
      EXPECT_EQ(report, Value(screen.arrangedObjects()));
      EXPECT_EQ(report.asArray()->at(0)["FeedType"], Value(c.resultType));
    }
  }
}

TEST_F(HandlersTest, AnswerWithoutCurrentConditionsKeepsTheStoredReport) {
  Outcome o;
  handleJSONWeatherResponse(bytes(testing::readFixture("wu/full.json")), 0, 0, recorder(o), "SFO",
                            screen, env.weather);
  Value good = stored("SFO");
  // Without this stop, the later comparison could pass with both sides absent.
  ASSERT_FALSE(good.isAbsent());
  handleJSONWeatherResponse(bytes(testing::readFixture("wu/no_current.json")), 0, 0, recorder(o),
                            "SFO", screen, env.weather);
  EXPECT_EQ(o.calls, 2);
  // The bytes still reach the callback although the stored report is not replaced.
  EXPECT_TRUE(o.data);
  EXPECT_EQ(stored("SFO"), good);
  EXPECT_EQ(Value(screen.arrangedObjects()), good);
  // A place with nothing stored yet takes what there is.
  handleJSONWeatherResponse(bytes(testing::readFixture("wu/no_current.json")), 0, 0, recorder(o),
                            "NYC", screen, env.weather);
  // Missing name parts are written as the word "null", joined by commas.
  EXPECT_EQ(stored("NYC").asArray()->at(0)["LocationDisplay"], Value("null, null, null"));
}

TEST_F(HandlersTest, ModelRoadStoresAndClearsTheSharedModel) {
  // A reference to the handler's shared model, not a copy, so the checks further down see it
  // emptied.
  WeatherModel& shared = SearchHandler::shared().objWeatherModel();
  shared = testing::modelFromAnswer(testing::readFixture("wwo/weather_5day.json"));
  Outcome o;
  handleModelWeatherResponse(2, "LON", screen, recorder(o), "Zürich", 0, env.weather);
  ASSERT_EQ(o.calls, 1);
  // "Zürich" in UTF-16 with a byte-order mark, in the machine's order (little-endian here).
  const std::vector<std::uint8_t> expected = {0xFF, 0xFE, 'Z', 0,   0xFC, 0,   'r',
                                              0,    'i',  0,   'c', 0,    'h', 0};
  ASSERT_TRUE(o.data);
  // Fourteen bytes: two for the mark and two for each of the six letters, with ü as FC 00.
  EXPECT_EQ(o.data->data, expected);
  EXPECT_EQ(o.info, (Dictionary{{"FeedType", Value(0)}}));
  Value report = stored("LON");
  EXPECT_EQ(report, Value(screen.arrangedObjects()));
  // The stored report carries provider number 2, while the callback's info carried feed type 0.
  EXPECT_EQ(report.asArray()->at(0)["FeedType"], Value(2));
  EXPECT_EQ(report.asArray()->size(), 5u);
  EXPECT_TRUE(shared.weatherCureentData.empty());
  EXPECT_TRUE(shared.dayWiseWeatherData.empty());

  // The next answer carries no weather (an error answer): the screen is told to try again and
  // nothing is stored for it, although the model held London's weather a moment ago.
  Outcome second;
  handleModelWeatherResponse(2, "OSL", screen, recorder(second), "Oslo", 2, env.weather);
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(second.data);
  EXPECT_TRUE(stored("OSL").isAbsent());
  EXPECT_EQ(stored("LON"), report);
  // The screen is emptied rather than left on London's report, which stays in the store.
  EXPECT_TRUE(screen.arrangedObjects().empty());
}

}  // namespace
}  // namespace wk
