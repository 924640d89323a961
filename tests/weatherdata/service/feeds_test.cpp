/*
 * Runs the weather requests against a local HTTP server and compares what the server received with
 * what the caller got back. The fixture writes a services file that points every provider at that
 * server, and supplies the settings, session and scheduler that the requests use. Completions
 * arrive on another thread and are recorded under a lock, so tests wait for a number of calls
 * before they look. Where nothing should arrive, they wait a short time and then check that
 * nothing did. The last tests build request plans from plain inputs and need neither server nor
 * settings.
 */
#include <gmock/gmock.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "fixture_server.h"
#include "log_capture.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/core/notification_center.h"
#include "platform/core/scheduler_qt.h"
#include "test_support.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/search_handler.h"
#include "weatherdata/service/user_keys.h"

namespace wk {
namespace {

using testing::FixtureServer;

std::string text(const Bytes& b) {
  return std::string(b.data.begin(), b.data.end());
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, because it would match at every
// position and the loop would not end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
  return s;
}

// One completion as it was received. The data and dictionary completions each fill their own
// field, and a completion called with nothing is still recorded as a call.
struct Call {
  std::optional<std::string> data;
  std::optional<Dictionary> answer;
  std::int64_t resultType = -1;
  std::thread::id thread;
};

// Collects completions from the scheduler's thread for the test's thread. The functions it hands
// out keep a pointer to it, so it must live until the last request that uses them is over.
class Calls {
 public:
  Feeds::DataCompletion data() {
    return [this](std::optional<Bytes> d, std::int64_t type) {
      add({d ? std::optional(text(*d)) : std::nullopt, std::nullopt, type});
    };
  }
  Feeds::DictionaryCompletion dictionary() {
    return [this](std::optional<Dictionary> a, std::int64_t type) {
      add({std::nullopt, std::move(a), type});
    };
  }
  // The number is the total since this object was made, not the number of new calls. A call that
  // came before the wait counts as well, and the result is false when the time limit passes first.
  bool wait(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, testing::kWaitLimit, [&] { return calls_.size() >= n; });
  }
  // Returns a copy, so the caller can go through it while further calls are being added.
  std::vector<Call> calls() {
    std::lock_guard lock(mu_);
    return calls_;
  }

 private:
  // The thread is noted here because this runs on whichever thread the completion was called on.
  void add(Call c) {
    c.thread = std::this_thread::get_id();
    std::lock_guard lock(mu_);
    calls_.push_back(std::move(c));
    // The lock is still held, so a waiting test cannot go on and destroy the condition variable
    // before this call has finished.
    cv_.notify_all();
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Call> calls_;
};

// Every service points at the fixture server; built-in keys are recognisable texts.
class FeedsTest : public ::testing::Test {
 protected:
  // The members are all built before this body runs, so the server has its address and the file
  // path is known when the configuration is written. The registered default of 2 is what a
  // provider number outside the known ones falls back to.
  FeedsTest() {
    UserKeys::setBackend(nullptr);
    writeConfig(server.baseUrl());
    store.registerDefaults({{"UVUveraraFeed", Value(2)}});
  }
  // The backend is shared by the whole process and must not stay changed for later tests.
  ~FeedsTest() override { UserKeys::resetBackend(); }

  // Replaces the whole file, with one base address for all four services. Tests call it again in
  // the middle of a run, and the next request must then use the new address. An empty base leaves
  // the requests without a host.
  void writeConfig(const std::string& base) {
    std::ofstream(configFile) << R"({"weatherUnderground": {"base": ")" << base
                              << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                              << base << R"(", "key": "wwo0wwo0wwo0wwo0wwo0wwo0wwo0ww"},
      "forecastService": {"base": ")"
                              << base << R"(", "key": "fs00fs00fs00fs00fs00fs00fs00fs00"},
      "openWeatherMap": {"base": ")"
                              << base << R"(", "key": "owm0owm0owm0owm0owm0owm0owm0owm0"}})";
  }

  // Waits until the server saw n requests and then a little longer for any that should not come.
  void settle(std::size_t n) {
    server.waitForRequests(n);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }

  // The order of the members matters. The link keeps a pointer to the scheduler, the store and the
  // configuration file lie in the temporary directory, and the environment variable needs the
  // file's path, so each stands after what it uses and goes before it.
  QtScheduler scheduler;
  ScopedScheduler scopedScheduler{scheduler};
  // The test's own session: its answers come on the scheduler above.
  std::shared_ptr<UrlSession> session = std::make_shared<UrlSession>();
  ServiceLink link{session, &scheduler};
  testing::TempDir dir;
  DefaultsStore store{dir.path() / "settings.json"};
  ScopedStandardDefaults standard{store};
  FixtureServer server;
  std::filesystem::path configFile = dir.path() / "services.json";
  testing::ScopedEnv env{"WELKINARY_SERVICES_FILE", configFile.string()};
};

constexpr const char* kUser = "userkey0userkey0";

// Forecast and search for every provider, attempt and user-key state: the POST goes to exactly
// this target, the GET of the same target follows, and the GET's bytes come back.
TEST_F(FeedsTest, EveryProviderAttemptAndKeyMakesExactlyTheSpecifiedRequest) {
  // The braces are filled in for each row. In the forecast path the query follows "astronomy"
  // without a slash, because a place query such as "/q/zmw:..." brings its own.
  const std::string wuF = "/api/{key}/{lang}/forecast/conditions/hourly/astronomyNew,York.json";
  const std::string wuS = "/api/{key}/lang:{lang}/geolookup/q/New,York.json";
  const std::string wwo3 =
      "/premium/v1/weather.ashx?key=wwo0wwo0wwo0wwo0wwo0wwo0wwo0ww&q=New,York&format=json"
      "&num_of_days=3&lang={lang}&showlocaltime=yes&mca=no&fx24=yes&tp=3";
  const std::string wwoS =
      "/premium/v1/search.ashx?key=wwo0wwo0wwo0wwo0wwo0wwo0wwo0ww&q=New,York&format=json"
      "&timezone=yes";
  const std::string fs = "/forecast/{key}/New,York";
  const std::string owm = "/data/2.5/weather?q=New,York&APPID={key}";
  const std::string A = "aaaaaaaaaaaaaaaa", B = "bbbbbbbbbbbbbbbb", U = kUser;
  const std::string FS = "fs00fs00fs00fs00fs00fs00fs00fs00",
                    OWM = "owm0owm0owm0owm0owm0owm0owm0owm0";

  // What one combination of provider, attempt and user key must request, for forecast and search
  // separately. An empty key means that the target has no placeholder for one.
  struct Row {
    int provider, attempt;
    bool userKey;
    std::string forecast, forecastKey;
    std::int64_t forecastType;
    std::string search, searchKey;
    std::int64_t searchType;
  };
  // Attempt 2 goes to World Weather Online with result type 2 whatever the provider. Providers 3
  // and 4 use the user's key for the forecast only: their search goes to Weather Underground with
  // a built-in key, another one on the second attempt, and yet reports the provider's own type.
  // Provider 1 uses the user's key for both.
  const std::vector<Row> rows = {
      {0, 0, false, wuF, B, 0, wuS, B, 0},
      {0, 0, true, wuF, B, 0, wuS, B, 0},
      {0, 1, false, wuF, A, 0, wuS, A, 0},
      {0, 1, true, wuF, A, 0, wuS, A, 0},
      {0, 2, false, wwo3, "", 2, wwoS, "", 2},
      {0, 2, true, wwo3, "", 2, wwoS, "", 2},
      {1, 0, false, wuF, A, 1, wuS, A, 1},
      {1, 0, true, wuF, U, 1, wuS, U, 1},
      {1, 1, false, wuF, A, 1, wuS, A, 1},
      {1, 1, true, wuF, U, 1, wuS, U, 1},
      {1, 2, false, wwo3, "", 2, wwoS, "", 2},
      {1, 2, true, wwo3, "", 2, wwoS, "", 2},
      {2, 0, false, wwo3, "", 2, wwoS, "", 2},
      {2, 0, true, wwo3, "", 2, wwoS, "", 2},
      {2, 1, false, wwo3, "", 2, wwoS, "", 2},
      {2, 1, true, wwo3, "", 2, wwoS, "", 2},
      {2, 2, false, wwo3, "", 2, wwoS, "", 2},
      {2, 2, true, wwo3, "", 2, wwoS, "", 2},
      {3, 0, false, fs, FS, 3, wuS, B, 3},
      {3, 0, true, fs, U, 3, wuS, B, 3},
      {3, 1, false, fs, FS, 3, wuS, A, 3},
      {3, 1, true, fs, U, 3, wuS, A, 3},
      {3, 2, false, wwo3, "", 2, wwoS, "", 2},
      {3, 2, true, wwo3, "", 2, wwoS, "", 2},
      {4, 0, false, owm, OWM, 4, wuS, B, 4},
      {4, 0, true, owm, U, 4, wuS, B, 4},
      {4, 1, false, owm, OWM, 4, wuS, A, 4},
      {4, 1, true, owm, U, 4, wuS, A, 4},
      {4, 2, false, wwo3, "", 2, wwoS, "", 2},
      {4, 2, true, wwo3, "", 2, wwoS, "", 2},
      // 5 asks as 0 does, with its own result type; its user key "UDFeed5" changes nothing.
      {5, 0, false, wuF, B, 5, wuS, B, 5},
      {5, 0, true, wuF, B, 5, wuS, B, 5},
      {5, 1, false, wuF, A, 5, wuS, A, 5},
      {5, 1, true, wuF, A, 5, wuS, A, 5},
      {5, 2, false, wwo3, "", 2, wwoS, "", 2},
      {5, 2, true, wwo3, "", 2, wwoS, "", 2},
      // 6 names no provider: it reads as the default, World Weather Online.
      {6, 0, false, wwo3, "", 2, wwoS, "", 2},
      {6, 1, true, wwo3, "", 2, wwoS, "", 2},
  };
  // The two downloads get different answers, so the data handed to the caller shows which of them
  // it came from.
  server.setHandler([](const FixtureServer::Request& r) {
    return FixtureServer::Answer{200, r.method == "POST" ? "first" : "second " + r.target};
  });
  // The language depends on the machine, so the expected targets take it from the same function as
  // the requests.
  const std::string lang = Feeds::preferredLanguage();
  auto expand = [&](const std::string& target, const std::string& key) {
    return replaceAll(replaceAll(target, "{key}", key), "{lang}", lang);
  };

  Calls calls;
  // The recorder and the server keep their records over all rows, so this counts completions since
  // the start. Each one stands for two requests: after the first row it is 2 and the server has
  // seen 4.
  std::size_t seen = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "provider " << row.provider << " attempt " << row.attempt
                                      << " user key " << row.userKey);
    store.setInteger("UVUveraraFeed", row.provider);
    // All five settings are filled or emptied, not just that of the row's provider, so a request
    // that took another provider's key would be noticed.
    for (int p = 1; p <= 5; ++p)
      store.setString(UserKeys::settingName(p), row.userKey ? kUser : "");
    for (int kind = 0; kind < 2; ++kind) {
      bool forecast = kind == 0;
      if (forecast)
        Feeds::fetchForecast("  New York\n", row.attempt, link, calls.data());
      else
        Feeds::searchLocations("  New York\n", row.attempt, link, calls.data());
      seen += 1;
      // The checks below index from the end of the request list, so the row must not go on unless
      // its answer has come.
      ASSERT_TRUE(calls.wait(seen));
      auto requests = server.requests();
      ASSERT_EQ(requests.size(), 2 * seen);
      std::string expected =
          forecast ? expand(row.forecast, row.forecastKey) : expand(row.search, row.searchKey);
      // Requests are made one pair at a time, so the last two in the list belong to this row.
      const auto& post = requests[requests.size() - 2];
      const auto& get = requests.back();
      EXPECT_EQ(post.method, "POST");
      EXPECT_EQ(post.target, expected);
      EXPECT_EQ(get.method, "GET");
      EXPECT_EQ(get.target, expected);
      Call call = calls.calls().back();
      EXPECT_EQ(call.data, "second " + expected);  // the second download is handed on
      EXPECT_EQ(call.resultType, forecast ? row.forecastType : row.searchType);
      EXPECT_NE(call.thread, std::this_thread::get_id());
    }
  }
  auto all = calls.calls();
  for (const Call& c : all) EXPECT_EQ(c.thread, all.front().thread);  // one serial queue
}

// A failure reaches the caller as silence: no completion, no empty result. The GET is sent only
// after the POST has succeeded, so the first three cases must stop at one method and the last two
// at both.
TEST_F(FeedsTest, FailedAnswersSendNothingMoreAndNeverCallBack) {
  struct Case {
    const char* description;
    FixtureServer::Answer post;
    std::optional<FixtureServer::Answer> get;
    std::vector<std::string>
        methods;  // a request Qt repeats after a dropped connection counts once
  } cases[] = {
      {"status 404", {404, "missing"}, std::nullopt, {"POST"}},
      {"status 500", {500, "broken"}, std::nullopt, {"POST"}},
      {"connection closed", {200, "", "text/plain", true}, std::nullopt, {"POST"}},
      {"second download fails",
       {200, "first"},
       FixtureServer::Answer{503, "busy"},
       {"POST", "GET"}},
      {"second download closed",
       {200, "first"},
       FixtureServer::Answer{200, "", "", true},
       {"POST", "GET"}},
  };
  store.setInteger("UVUveraraFeed", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // A new server for each case starts with an empty request list. The configuration has to be
    // written again because its address differs.
    FixtureServer fresh;
    writeConfig(fresh.baseUrl());
    const std::string path = "/forecast/fs00fs00fs00fs00fs00fs00fs00fs00/Oslo";
    fresh.answer("POST", path, c.post);
    // The GET gets a good answer even where none is expected. If it were sent by mistake, it would
    // succeed and show up both as a request and as a callback.
    fresh.answer("GET", path, c.get.value_or(FixtureServer::Answer{200, "must not be fetched"}));
    Calls calls;
    Feeds::fetchForecast("Oslo", 0, link, calls.data());
    fresh.waitForRequests(c.methods.size());
    // The absence of a request cannot be waited for, so a stray one is given this long to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Runs of the same method are reduced to one entry, so POST, POST, GET counts as POST, GET.
    std::vector<std::string> methods;
    for (const auto& r : fresh.requests())
      if (methods.empty() || methods.back() != r.method) methods.push_back(r.method);
    EXPECT_EQ(methods, c.methods);
    EXPECT_TRUE(calls.calls().empty());
  }
}

// Both the place and the key contain characters that would otherwise split the URL. An unescaped &
// in the key would start a new parameter, and # in the place would cut off the rest. The two inner
// spaces become two commas, the outer ones and the tab are trimmed, and the slash stays because it
// is allowed in a query value.
TEST_F(FeedsTest, QueryAndKeysAreEncodedWhereTheyEnterTheUrl) {
  store.setInteger("UVUveraraFeed", 4);
  store.setString("UDFeed4", "k&y=1 2");
  server.setHandler([](const FixtureServer::Request&) { return FixtureServer::Answer{200, "x"}; });
  Calls calls;
  Feeds::fetchForecast(" Z\xC3\xBCrich  &co#1/2\t", 0, link, calls.data());
  ASSERT_TRUE(calls.wait(1));
  EXPECT_EQ(server.requests().front().target,
            "/data/2.5/weather?q=Z%C3%BCrich,,%26co%231/2&APPID=k%26y%3D1%202");
}

// Without a host there is no valid URL. None of the three kinds of request may reach the server or
// call its completion.
TEST_F(FeedsTest, NoValidUrlSendsNothing) {
  writeConfig("");  // no host configured
  Calls calls;
  Feeds::fetchForecast("Oslo", 0, link, calls.data());
  Feeds::searchLocations("Oslo", 0, link, calls.data());
  Feeds::fetchWorlvUveraraOnlineForecast("Oslo", link, calls.dictionary());
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(calls.calls().empty());
}

const char* kWorldWeatherAnswer =
    R"({"data": {"current_condition": [{"temp_C": "12", "weatherCode": "113"}]}})";

TEST_F(FeedsTest, FiveDayForecastGoesThroughTheSearchHandler) {
  store.setInteger("UVUveraraFeed", 4);  // not read by this request
  const std::string target =
      "/premium/v1/weather.ashx?key=wwo0wwo0wwo0wwo0wwo0wwo0wwo0ww&q=San,Jose&format=json"
      "&num_of_days=5&lang=" +
      Feeds::preferredLanguage() + "&showlocaltime=yes&mca=no&fx24=yes&tp=1";
  // The last argument is the number of the request to this path that gets the answer. Different
  // answers for the first and the second show which one reaches the caller and which one fills the
  // model.
  server.answer("GET", "/premium/v1/weather.ashx", {200, R"({"data": {"first": "1"}})"}, 1);
  server.answer("GET", "/premium/v1/weather.ashx", {200, kWorldWeatherAnswer}, 2);
  Calls calls;
  // Written in the completion before the call is recorded. The recorder's lock then makes the
  // value visible to this thread once the wait returns.
  std::string modelTemp;
  Feeds::fetchWorlvUveraraOnlineForecast(
      " San Jose ", link, [&](std::optional<Dictionary> a, std::int64_t type) {
        // The model already holds the second answer when the caller hears of the first.
        modelTemp = *SearchHandler::shared().weatherData()["temp_C"].asString();
        calls.dictionary()(std::move(a), type);
      });
  ASSERT_TRUE(calls.wait(1));
  auto requests = server.requests();
  // Unlike the other forecast requests this one sends no POST: it is the same GET twice, always to
  // World Weather Online and with result type 2, although the setting names provider 4.
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, target);
  }
  // The caller receives the first answer, while the shared model was filled from the second.
  Call call = calls.calls().front();
  EXPECT_EQ(call.resultType, 2);
  EXPECT_EQ(*call.answer->at("data")["first"].asString(), "1");
  EXPECT_EQ(modelTemp, "12");
}

// If the first answer is not an object, the second request is not sent. If the second is unusable,
// the caller hears nothing of the good first one either. Only a second answer that is not JSON
// prints a message; one whose data is missing or no object passes without a word.
TEST_F(FeedsTest, WorldWeatherAnswersThatAreNoObjectEndSilently) {
  struct Case {
    const char* description;
    FixtureServer::Answer first;
    FixtureServer::Answer second;
    std::size_t requests;
    const char* printed;
  } cases[] = {
      {"top level array", {200, "[]"}, {200, kWorldWeatherAnswer}, 1, ""},
      {"not JSON", {200, "<html>"}, {200, kWorldWeatherAnswer}, 1, ""},
      {"second answer not JSON", {200, "{}"}, {200, "oops"}, 2, "Failed"},
      {"second answer without data", {200, "{}"}, {200, "{}"}, 2, ""},
      {"second answer with data array", {200, "{}"}, {200, R"({"data": []})"}, 2, ""},
  };
  // The server numbers its requests over all cases, so the answers are placed relative to what it
  // has seen. The first case uses only answer 1, and the next one then sets 2 and 3, which
  // replaces the answer left over at 2.
  std::size_t total = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    std::size_t n = server.requests().size();
    server.answer("GET", "/premium/v1/weather.ashx", c.first, static_cast<int>(n + 1));
    server.answer("GET", "/premium/v1/weather.ashx", c.second, static_cast<int>(n + 2));
    ScopedConsoleCapture console;
    Calls calls;
    Feeds::fetchWorlvUveraraOnlineForecast("Oslo", link, calls.dictionary());
    total += c.requests;
    settle(total);
    EXPECT_EQ(server.requests().size(), total);
    EXPECT_TRUE(calls.calls().empty());
    EXPECT_EQ(console.text(), c.printed);
  }
}

TEST_F(FeedsTest, TransportErrorIsLoggedOnceWithoutSecretsAndPostsStatus) {
  server.answer("GET", "/premium/v1/weather.ashx", {200, "", "", true});
  // An entry is true only if the notification carried a bool and that bool was false, meaning no
  // connection. Both failed requests must post it, although only the first is logged.
  std::vector<bool> posted;
  auto token = NotificationCenter::defaultCenter().addObserver(
      "setNetconnectionStatus", nullptr, [&](const Notification& n) {
        posted.push_back(static_cast<const Value*>(n.object)->asBool() &&
                         !*static_cast<const Value*>(n.object)->asBool());
      });
  testing::ScopedLogCapture log;
  ScopedConsoleCapture console;
  Calls calls;
  Feeds::fetchWorlvUveraraOnlineForecast("Secret Town", link, calls.dictionary());
  ASSERT_TRUE(
      log.waitFor("World Weather Online forecast request failed: The connection closed "
                  "before the answer ended."));
  // The same cause again is not logged again.
  Feeds::fetchWorlvUveraraOnlineForecast("Secret Town", link, calls.dictionary());
  // The second failure leaves no log line and no callback to wait for, so the test waits for the
  // request itself.
  settle(2);
  // The observer writes to the local list by reference and must be gone before that list is.
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_TRUE(calls.calls().empty());
  EXPECT_EQ(posted, (std::vector<bool>{true, true}));
  EXPECT_EQ(console.text(), "");
  // The fixture's bundle has no services file, which the log also says (once per run).
  std::vector<std::string> failures;
  for (const std::string& line : log.lines())
    if (line.find("request failed") != std::string::npos) failures.push_back(line);
  ASSERT_EQ(failures.size(), 1u) << log.text();
  EXPECT_THAT(failures[0], ::testing::StartsWith("wk.weather: "));
  // Neither the key, the place searched for nor the host address may appear in the log, whatever
  // the cause of the failure.
  for (const char* secret : {"wwo0", "Secret", "127.0.0.1"})
    EXPECT_THAT(log.text(), ::testing::Not(::testing::HasSubstr(secret)));
}

// A URL that is refused (a dot segment made by the user's key) sends nothing and calls nothing
// back, but says why, once.
TEST_F(FeedsTest, RefusedAddressIsLoggedOnceAndSendsNothing) {
  store.setInteger("UVUveraraFeed", 3);
  // This service puts the key into the path as a segment of its own, so ".." would climb out of
  // "/forecast/".
  store.setString(UserKeys::settingName(3), "..");
  testing::ScopedLogCapture log;
  Calls calls;
  // The second, identical call checks that the reason is logged just once. The log is read
  // straight afterwards without waiting, so the refusal has to be logged before the call returns.
  Feeds::fetchForecast("1,2", 0, link, calls.data());
  Feeds::fetchForecast("1,2", 0, link, calls.data());
  std::vector<std::string> failures;
  for (const std::string& line : log.lines())
    if (line.find("request failed") != std::string::npos) failures.push_back(line);
  ASSERT_EQ(failures.size(), 1u) << log.text();
  EXPECT_THAT(failures[0], ::testing::HasSubstr("segment, so nothing was sent"));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(calls.calls().empty());
}

// The space in the address is left as it is. This function takes a finished URL and does not
// encode it, so callers must do that first. An invalid one prints the message about the city name
// and sends nothing.
TEST_F(FeedsTest, SearchHandlerRejectsTextsThatAreNoUrl) {
  ScopedConsoleCapture console;
  bool called = false;
  SearchHandler::shared().fetchWeather(server.baseUrl() + "/premium/v1/weather.ashx?q=New York",
                                       link, [&](WeatherModel&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(console.text(), "Hatalı şehir ismi");
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(called);
}

// Two requests run at the same time through one shared handler. Each completion must be given the
// model filled from its own answer, not the one that happened to arrive last.
TEST_F(FeedsTest, EachWorldWeatherCompletionSeesItsOwnAnswer) {
  server.setHandler([](const FixtureServer::Request& r) {
    std::string temp = r.target.find("q=1") != std::string::npos ? "1" : "2";
    return FixtureServer::Answer{
        200, R"({"data": {"current_condition": [{"temp_C": ")" + temp + R"("}]}})"};
  });
  std::mutex mu;
  std::vector<std::string> seen;
  Calls calls;
  // The loop variable is captured by value because the completion runs after its turn of the loop
  // is over. The rest is captured by reference and must live until both calls are recorded.
  for (const char* q : {"q=1", "q=2"}) {
    SearchHandler::shared().fetchWeather(
        server.baseUrl() + "/w?" + q, link, [&, q](WeatherModel& m) {
          {
            std::lock_guard lock(mu);
            seen.push_back(std::string(q) + ":" + *m.weatherCureentData["temp_C"].asString());
          }
          // The last touch of the test's frame: the body may return once it is made.
          calls.dictionary()(std::nullopt, 0);
        });
  }
  ASSERT_TRUE(calls.wait(2));
  // The answers may arrive in either order, so only the pairing is checked.
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre("q=1:1", "q=2:2"));
}

// White space at the ends is removed, and every inner space becomes one comma, so two in a row
// give two. An inner tab is not a space and stays.
TEST(FeedsPlan, PreparedQueryTrimsAndJoinsWithCommas) {
  EXPECT_EQ(Feeds::preparedQuery(" \n New York \n"), "New,York");
  EXPECT_EQ(Feeds::preparedQuery("a  b"), "a,,b");
  EXPECT_EQ(Feeds::preparedQuery("a\tb"), "a\tb");
}

// The plain text of the URL holds the real key. Anything written to a log has to ask for the
// redacted form, which keeps the rest of the address readable.
TEST(FeedsPlan, LogsSeeTheKeyRedacted) {
  FeedInputs in;
  in.query = "Oslo";
  in.provider = 4;
  in.userKey = "mykey";
  in.config.openWeatherBase = "https://owm.example";
  RequestPlan p = Feeds::planForecast(in, 0);
  EXPECT_EQ(p.urlText(), "https://owm.example/data/2.5/weather?q=Oslo&APPID=mykey");
  EXPECT_EQ(p.urlText(true), "https://owm.example/data/2.5/weather?q=Oslo&APPID=REDACTED");
}

// Outside text in a path segment cannot add or climb segments: "/" is encoded there, and a
// URL whose path still holds "." or ".." is not made (nothing is sent). Query values keep the
// characters the templates rely on. A Weather Underground place query is a path of its own
// ("/q/zmw:..."), so its "/" stay, and its dot segments are refused the same way.
TEST(FeedsPlan, PathSegmentsAreEncodedAndDotSegmentsRefused) {
  // The refusal looks at finished segments. In a search ".." is followed by ".json" and becomes
  // the harmless name "...json", but as coordinates it is a whole segment and the request is
  // dropped. An encoded slash does not divide a segment, so "a%2F.." passes as one name.
  struct Case {
    const char* description;
    int provider;
    bool search;
    std::string query, key;
    std::optional<std::string> url;  // nullopt: nothing is sent
  } cases[] = {
      {"slash in a search segment", 1, true, "a/../b", "k",
       "https://h/api/k/lang:en/geolookup/q/a%2F..%2Fb.json"},
      {"dot-dot search", 1, true, "..", "k", "https://h/api/k/lang:en/geolookup/q/...json"},
      {"percent and non-ASCII", 3, false, "50%,Z\xC3\xBCrich", "k",
       "https://h/forecast/k/50%25,Z%C3%BCrich"},
      {"slash in a coordinate segment", 3, false, "1/2", "k", "https://h/forecast/k/1%2F2"},
      {"dot-dot coordinates", 3, false, "..", "k", std::nullopt},
      {"dot key", 3, false, "1,2", ".", std::nullopt},
      {"slash in a key segment", 1, false, "/q/zmw:1.1.1", "a/..",
       "https://h/api/a%2F../en/forecast/conditions/hourly/astronomy/q/zmw:1.1.1.json"},
      {"place path", 1, false, "/q/zmw:94101.1.99999", "k",
       "https://h/api/k/en/forecast/conditions/hourly/astronomy/q/zmw:94101.1.99999.json"},
      {"place path climbing", 1, false, "/q/../../keys", "k", std::nullopt},
      {"place path ending in dots", 1, false, "/q/..", "k",
       "https://h/api/k/en/forecast/conditions/hourly/astronomy/q/...json"},
      {"query value keeps its slash", 4, false, "a/../b%", "k",
       "https://h/data/2.5/weather?q=a/../b%25&APPID=k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    FeedInputs in;
    in.query = c.query;
    in.language = "en";
    in.provider = c.provider;
    in.userKey = c.key;
    // One address serves the three services that the cases use.
    in.config.undergroundBase = in.config.forecastServiceBase = in.config.openWeatherBase =
        "https://h";
    const RequestPlan p = c.search ? Feeds::planSearch(in, 0) : Feeds::planForecast(in, 0);
    const std::optional<QUrl> url = p.url();
    ASSERT_EQ(url.has_value(), c.url.has_value()) << p.urlText();
    if (url) {
      // The fully encoded form is compared because the default text form of QUrl decodes some
      // escapes and could hide a difference.
      EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), *c.url);
    }
  }
}

}  // namespace
}  // namespace wk
