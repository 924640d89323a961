// Location search and saving: both services' answers into place records, the save rules (the
// limit with its alert, home, duplicates, a place without a city, the Harbinel edition) and the
// location screen against the fixture server with a scripted position source.
#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include <QHostAddress>
#include <QTcpServer>

#include "fixture_server.h"
#include "main_view_fixture.h"
#include "platform/core/console.h"
#include "platform/ui/actions.h"
#include "platform/ui/alert.h"
#include "platform/ui/storyboard.h"
#include "screens/location.h"
#include "screens/location_gps.h"
#include "weatherdata/convert/location_search.h"
#include "weatherdata/json/json_value.h"
#include "weatherdata/service/user_keys.h"

namespace wk {
namespace {

using ::testing::ElementsAre;

std::string text(const Value& record, const char* key) {
  const Dictionary* d = record.asDictionary();
  const auto it = d ? d->find(key) : Dictionary::const_iterator{};
  return d && it != d->end() && it->second.asString() ? *it->second.asString() : "<none>";
}

std::vector<std::string> column(const ArrayController& c, const char* key) {
  std::vector<std::string> out;
  for (const Value& v : c.arrangedObjects()) out.push_back(text(v, key));
  return out;
}

std::unique_ptr<ArrayController> parsed(std::string_view answer, std::int64_t requestType) {
  auto results = std::make_unique<ArrayController>(std::make_shared<Array>());
  Location::parseLocationResults(JSON::fromData(answer), *results, requestType);
  return results;
}

TEST(LocationResults, WorldWeatherOnlineResultsBecomeRecordsAndIncompleteOnesAreSkipped) {
  const auto owned = parsed(R"({"search_api": {"result": [
    {"areaName": [{"value": "Paris"}], "region": [{"value": "Ile-de-France"}],
     "country": [{"value": "France"}], "latitude": "48.867", "longitude": 2.333},
    {"areaName": [{"value": "Nowhere"}], "region": [], "country": [{"value": "X"}]},
    {"areaName": [{"value": "Lyon"}], "region": [{"value": "Rhone"}],
     "country": [{"value": "France"}], "latitude": 45.75, "longitude": "4.85"}]}})",
                            2);
  const ArrayController& c = *owned;
  ASSERT_EQ(c.arrangedObjects().size(), 2u);
  EXPECT_EQ(c.selectionIndex(), 0u);
  EXPECT_THAT(column(c, "LocationCode"), ElementsAre("ParisParisFrance", "LyonLyonFrance"));
  EXPECT_THAT(column(c, "LocationDisplay"),
              ElementsAre("Paris, Ile-de-France, France", "Lyon, Rhone, France"));
  EXPECT_THAT(column(c, "LocationQuery"), ElementsAre("Paris", "Lyon"));
  EXPECT_THAT(column(c, "Lat"), ElementsAre("48.867", "45.75"));
  EXPECT_THAT(column(c, "TZLong"), ElementsAre("2.333", "4.85"));
  EXPECT_THAT(column(c, "ZMW"), ElementsAre("", ""));
  const Dictionary& first = *c.arrangedObjects()[0].asDictionary();
  EXPECT_EQ(first.size(), 15u);
  EXPECT_EQ(first.at("FeedType"), Value(2));
  EXPECT_EQ(first.at("TZShort"), first.at("Lat"));
}

TEST(LocationResults, WeatherUndergroundListsSinglePlacesAndMissingMembers) {
  struct Case {
    const char* answer;
    std::int64_t type;
    std::vector<std::string> codes;
    std::vector<std::string> zmw;
  } cases[] = {
      {R"({"response": {"results": [
         {"city": "Boston", "state": "MA", "country": "US", "l": "/q/zmw:02108", "zmw": "02108"},
         {"city": "Boston", "state": "GA", "country": "US", "l": "/q/x"}]}})",
       0,
       {"BostonUS", "BostonUS"},
       {"02108", "null"}},
      {R"({"response": {"results": []}})", 0, {}, {}},
      {R"({"location": {"city": "Oslo", "country": "NO", "zmw": 5}})", 3, {"OsloNO"}, {"5"}},
      // The user's own key asks the same lookup; its answer is read the same way.
      {R"({"location": {"city": "Oslo", "country": "NO"}})", 1, {"OsloNO"}, {"null"}},
      {R"({"other": 1})", 0, {"nullnull"}, {"null"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    const auto owned = parsed(k.answer, k.type);
    const ArrayController& c = *owned;
    EXPECT_EQ(column(c, "LocationCode"), k.codes);
    EXPECT_EQ(column(c, "ZMW"), k.zmw);
    EXPECT_EQ(c.selectionIndex().has_value(), !k.codes.empty());
    for (const Value& v : c.arrangedObjects())
      EXPECT_EQ(v.asDictionary()->at("FeedType"), Value(k.type));
  }
  EXPECT_THAT(column(*parsed(cases[0].answer, 0), "LocationDisplay"),
              ElementsAre("Boston, MA, US", "Boston, GA, US"));
}

class LocationTest : public testing::MainViewTest {
 protected:
  LocationTest() { delegate.savedPlaces.clear(); }
  static Dictionary place(const std::string& city, std::int64_t feed = 0) {
    Dictionary d = weatherUndergroundPlace(
        JSON::fromData("{\"city\": \"" + city + "\", \"country\": \"US\", \"l\": \"/q/" + city +
                       "\"}"),
        feed);
    return d;
  }
  void pick(const Dictionary& record, bool asHome) {
    ArrayController results(std::make_shared<Array>(Array{Value(record)}));
    results.rearrangeObjects();
    results.setSelectionIndex(0);
    Location::addLocation(results, asHome, screenServices.get().get());
  }
  void save(std::initializer_list<const char*> cities) {
    for (const char* c : cities) delegate.savedPlaces.list().addObject(Value(place(c)));
    delegate.savedPlaces.list().rearrangeObjects();
  }
  std::size_t savedCount() const {
    auto list = store.arrayForKey("UDLocations");
    return list ? list->size() : 0;
  }

  ScriptedAlertPresenter alerts;
  ScopedAlertPresenter installedAlerts{alerts};
  ScopedConsoleCapture console;
};

// Each answer is converted where it arrives and reported once: answered with its places (none
// for a World Weather Online error, which is never tested for errors), refused for a Weather
// Underground error answer, and unreadable for an answer that is not JSON.
TEST(LocationSearchResponse, EachAnswerIsReportedOnceWithItsKind) {
  ScopedConsoleCapture console;
  struct Case {
    const char* answer;
    std::int64_t type;
    std::vector<std::string> reports;  // "answered N" or "refused N", N the places
  } cases[] = {
      {"<html>busy</html>", 0, {"unreadable 0"}},
      {R"({"response": {"error": {"description": "no key"}}})", 0, {"refused 0"}},
      {R"({"data": {"error": [{"msg": "x"}]}})", 2, {"answered 0"}},
      {R"({"location": {"city": "Oslo", "country": "NO", "l": "/q/x"}})", 0, {"answered 1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    std::vector<std::string> reports;
    const std::string_view answer = k.answer;
    Location::handleLocationSearchResponse(
        Bytes{{answer.begin(), answer.end()}}, k.type, [&](FetchOutcome outcome, Array places) {
          reports.push_back((outcome == FetchOutcome::Answered        ? "answered "
                             : outcome == FetchOutcome::ProviderError ? "refused "
                             : outcome == FetchOutcome::Unreadable    ? "unreadable "
                                                                      : "unreachable ") +
                            std::to_string(places.size()));
        });
    EXPECT_EQ(reports, k.reports);
  }
}

TEST_F(LocationTest, SavingFollowsTheLimitHomeDuplicateAndCityRules) {
  save({"Aa", "Bb"});
  pick(place("Cc"), false);
  EXPECT_EQ(savedCount(), 3u);
  EXPECT_EQ(store.stringForKey("UVUveraraCodeCcUS"), "/q/Cc");
  EXPECT_FALSE(store.stringForKey("UVUveraraHome"));

  pick(place("Dd"), false);  // the limit: an alert on the next turn, nothing else
  EXPECT_TRUE(alerts.presented().empty());
  settle(0.1);
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText(), "Limit Reached!");
  EXPECT_THAT(alerts.presented()[0].buttonTitles(), ElementsAre("Ok"));
  EXPECT_EQ(savedCount(), 3u);
  EXPECT_FALSE(store.stringForKey("UVUveraraCodeDdUS"));
  EXPECT_EQ(text(store.arrayForKey("UDLocationAdd")->at(0), "City"), "Dd");

  pick(place("Dd"), true);  // home has no limit and does not join the list
  EXPECT_EQ(store.stringForKey("UVUveraraHome"), "DdUS");
  EXPECT_EQ(delegate.savedPlaces.places().size(), 3u);

  pick(place("null"), true);  // a place without a city
  EXPECT_EQ(store.stringForKey("UVUveraraHome"), "DdUS");
}

TEST_F(LocationTest, DuplicatesAreWholeRecordsAndHarbinelKeepsEveryPick) {
  save({"Aa"});
  store.setString("UVUveraraCodeAaUS", "old");
  pick(place("Aa"), false);
  EXPECT_EQ(delegate.savedPlaces.places().size(), 1u);
  EXPECT_EQ(store.stringForKey("UVUveraraCodeAaUS"), "/q/Aa");
  pick(place("Aa", 3), false);  // another request type is another record
  EXPECT_EQ(delegate.savedPlaces.places().size(), 2u);

  ScopedMainBundle harbinel{
      Bundle(Dictionary{{"CFBundleName", Value("Harbinel")}}, testing::sourceDir() / "resources")};
  for (const char* c : {"Bb", "Cc", "Cc"}) pick(place(c), false);
  EXPECT_EQ(delegate.savedPlaces.places().size(), 5u);
  EXPECT_EQ(store.stringForKey("UVUveraraHome"), "CcUS");
}

TEST(LocationQuery, FixesReadBackAsTheSameNumbers) {
  EXPECT_EQ(LocationGPS::gpsQuery({52, 13.5}), "52.0,13.5");
  EXPECT_EQ(LocationGPS::gpsQuery({0, -0.00005}), "0.0,-5e-05");
  EXPECT_EQ(LocationGPS::gpsQuery({59.917, 10.75}), "59.917,10.75");
}

// The screen against the fixture server; searches go to World Weather Online.
class LocationScreenTest : public LocationTest {
 protected:
  LocationScreenTest() {
    store.setInteger("UVUveraraFeed", 2);
    server.setHandler([this](const testing::FixtureServer::Request& r)
                          -> std::optional<testing::FixtureServer::Answer> {
      if (r.path != "/premium/v1/search.ashx") return {};
      return testing::FixtureServer::Answer{200, answer};
    });
  }
  ~LocationScreenTest() override {
    setPositionSourceFactory({});
    Storyboard::define("Main").removeSegue("WeatherController", "LocateMe");
  }
  // A screen of the scene, loaded, with the position source the test drives (none: nullptr).
  std::unique_ptr<LocationGPS> screen(const char* scene, bool withSource = true) {
    setPositionSourceFactory([this, withSource]() -> std::unique_ptr<PositionSource> {
      if (!withSource) return nullptr;
      auto s = std::make_unique<ScriptedPositionSource>();
      source = s.get();
      return s;
    });
    registerLocationScreens(screenServices.get());
    std::unique_ptr<LocationGPS> s(static_cast<LocationGPS*>(
        Storyboard::named("Main")->instantiateViewController(scene).release()));
    s->view();
    return s;
  }
  bool saved(const std::string& home) {
    return pumpUntil([&] { return store.stringForKey("UVUveraraHome") == home; });
  }

  std::string answer = R"({"search_api": {"result": [{"areaName": [{"value": "Oslo"}],
    "country": [{"value": "Norway"}], "region": [{"value": "Oslo"}], "latitude": "59.917",
    "longitude": "10.750"}]}})";
  ScriptedPositionSource* source = nullptr;
  testing::ServicesAtFixtureServer services{dir.path()};
  testing::FixtureServer& server = services.server;
};

TEST_F(LocationScreenTest, HomeSceneLocatesByItselfAndSavesTheFirstPlaceFound) {
  auto s = screen("LocationGPS");
  EXPECT_FALSE(s->searchBox->isVisibleTo(s->view()));
  settle(0.6);
  ASSERT_TRUE(source && source->updating);
  source->deliver({59.917, 10.75});
  ASSERT_TRUE(saved("OsloOsloNorway"));
  EXPECT_EQ(store.stringForKey("UDLocateMe"), "59.917,10.75");
  EXPECT_EQ(server.requests().at(0).target.find("q=59.917,10.75") != std::string::npos, true);
  EXPECT_EQ(store.stringForKey("UVUveraraCodeOsloOsloNorway"), "Oslo");

  // The same fix again in this run fails; the locate button searches it again.
  store.removeObjectForKey("UVUveraraHome");
  auto again = screen("LocationGPS");
  settle(0.6);
  source->deliver({59.917, 10.75});
  EXPECT_EQ(again->txtSearch->text(), "");
  EXPECT_EQ(again->txtSearch->placeholderText(), "To get location, turn on WiFi");
  EXPECT_TRUE(again->searchBox->isVisibleTo(again->view()));
  sendAction(again.get(), "getLocationGPS:", nullptr);
  source->deliver({59.917, 10.75});
  EXPECT_TRUE(saved("OsloOsloNorway"));
}

TEST_F(LocationScreenTest, WithoutAPositionSourceTheSearchBoxOpensAndANameFindsThePlace) {
  auto s = screen("LocationGPS", false);
  settle(0.6);
  EXPECT_THAT(console.lines(), ::testing::Contains("not enabled"));
  EXPECT_TRUE(s->searchBox->isVisibleTo(s->view()));
  EXPECT_FALSE(s->isSpinning());

  s->txtSearch->setText("Os");  // too short: no request
  s->searchText(s->txtSearch);
  settle(0.2);
  EXPECT_TRUE(server.requests().empty());

  s->txtSearch->setText("Oslo");
  s->searchText(s->txtSearch);
  EXPECT_TRUE(s->isSpinning());
  ASSERT_TRUE(saved("OsloOsloNorway"));  // one result: chosen without Done
  EXPECT_TRUE(s->tblSearch->isVisibleTo(s->view()));
  EXPECT_FALSE(s->isSpinning());
}

// A search that finds nothing, a service that cannot be reached or refuses, and one that does
// not answer each say so in words and stop the busy bar: the unreachable one at once, the silent
// one at the deadline. Enter starts the search again.
TEST_F(LocationScreenTest, SearchFailuresAreToldApartAndTheSearchCanStartAgain) {
  enum class Serve { Empty, ClosedPort, Dropped, Refusing, Hang };
  // What the handler reads lives as long as the handler: the server outlives this body.
  struct Shared {
    std::atomic<Serve> serve{Serve::Empty};
    testing::AnswerGate hang{false};
  };
  auto shared = std::make_shared<Shared>();
  // However the body ends, a held answer goes.
  struct Open {
    testing::AnswerGate& gate;
    ~Open() { gate.set(true); }
  } open{shared->hang};
  server.setHandler([shared](const testing::FixtureServer::Request& r)
                        -> std::optional<testing::FixtureServer::Answer> {
    const Serve serve = shared->serve;
    if (serve == Serve::Hang) shared->hang.pass();
    if (r.path != "/premium/v1/search.ashx") return {};
    if (serve == Serve::Dropped) return testing::FixtureServer::Answer{200, "", "", true};
    if (serve == Serve::Refusing) return testing::FixtureServer::Answer{503, "busy"};
    return testing::FixtureServer::Answer{200, R"({"search_api": {"result": []}})"};
  });
  // A port that nothing listens on: the connection is refused.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const std::string closedPort = "http://127.0.0.1:" + std::to_string(probe.serverPort());
  probe.close();
  auto pointServicesAt = [&](const std::string& base) {
    std::ofstream(dir.path() / "services.json") << R"({"worldWeatherOnline": {"base": ")" << base
                                                << R"(", "key": "wwo0wwo0wwo0wwo0wwo0ww"}})";
  };
  auto s = screen("LocationGPS", false);
  settle(0.6);
  EXPECT_EQ(s->txtSearch->placeholderText(), "No location service: type a town");
  using State = LocationGPS::SearchState;
  // A failure to reach the service is said with its cause: the session's words for a transport
  // error, the status for a refusal.
  struct Case {
    const char* description;
    Serve serve;
    State state;
    const char* cause;  // "*": whatever the session calls it, but something
  } cases[] = {
      {"no such place", Serve::Empty, State::NoPlace, ""},
      {"connection refused", Serve::ClosedPort, State::Unreachable, "The connection was refused."},
      {"connection dropped", Serve::Dropped, State::Unreachable, "*"},
      {"service refuses the search", Serve::Refusing, State::Unreachable,
       "The service answered with status 503."},
      {"service never answers", Serve::Hang, State::NoAnswer, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.description);
    shared->serve = k.serve;
    pointServicesAt(k.serve == Serve::ClosedPort ? closedPort : server.baseUrl());
    s->txtSearch->setText("Nowhereville");
    emit s->txtSearch->returnPressed();
    EXPECT_TRUE(s->isSpinning());
    if (k.serve == Serve::Hang) {
      ASSERT_TRUE(pumpUntil([&] { return shared->hang.arrived() > 0; }));
      settle(LocationGPS::kSearchDeadline - 1);
      EXPECT_EQ(s->searchState(), State::Searching) << "told before the deadline";
      settle(2);
    }
    // The deadline would say "does not answer": another state proves it came before.
    ASSERT_TRUE(pumpUntil([&] { return s->searchState() == k.state; }))
        << "state " << int(s->searchState());
    EXPECT_FALSE(s->isSpinning());
    EXPECT_TRUE(s->lblSearchStatus->isVisibleTo(s->view()));
    const std::string said = s->lblSearchStatus->text().toStdString();
    if (std::string_view(k.cause) == "*") {
      EXPECT_THAT(said, ::testing::MatchesRegex("The weather service cannot be reached: .+\\. "
                                                "Press Enter to try again\\."));
    } else {
      EXPECT_EQ(said, LocationGPS::searchStateText(k.state, k.cause));
    }
    EXPECT_TRUE(s->searchBox->isVisibleTo(s->view()));
  }
}

// An answer that is not JSON ends the search as soon as it is read: one request (its POST and
// the second download), the busy bar stops and the screen says the answer could not be read,
// long before the deadline that would say the service does not answer.
TEST_F(LocationScreenTest, AnAnswerThatIsNotJsonEndsTheSearchAtOnceInWords) {
  auto s = screen("LocationGPS", false);
  settle(0.6);
  using State = LocationGPS::SearchState;
  struct Case {
    const char* description;
    const char* body;
    const char* contentType;
  } cases[] = {
      {"an empty body", "", "application/json"},
      {"an HTML page", "<html><body><h1>Service busy</h1></body></html>", "text/html"},
      {"JSON cut short", R"({"search_api": {"result": [{"areaName": [{"val)", "application/json"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.description);
    server.setHandler([body = std::string(k.body),
                       type = std::string(k.contentType)](const testing::FixtureServer::Request& r)
                          -> std::optional<testing::FixtureServer::Answer> {
      if (r.path != "/premium/v1/search.ashx") return {};
      return testing::FixtureServer::Answer{200, body, type};
    });
    const std::size_t before = server.requests().size();
    const auto started = scheduler.now();
    s->txtSearch->setText("Oslo");
    emit s->txtSearch->returnPressed();
    EXPECT_TRUE(s->isSpinning());
    // Only the turns that carry the request and its answer run; the clock stands still, so the
    // words cannot come from the deadline.
    const auto until = std::chrono::steady_clock::now() + testing::kWaitLimit;
    while (s->searchState() == State::Searching && std::chrono::steady_clock::now() < until) {
      scheduler.runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(s->searchState(), State::Unreadable);
    EXPECT_EQ(scheduler.now(), started);
    EXPECT_FALSE(s->isSpinning());
    EXPECT_TRUE(s->lblSearchStatus->isVisibleTo(s->view()));
    EXPECT_EQ(s->lblSearchStatus->text(),
              "The weather service's answer could not be read. Press Enter to try again.");
    EXPECT_TRUE(s->searchBox->isVisibleTo(s->view()));
    EXPECT_TRUE(s->arrSearchGPS->arrangedObjects().empty());
    // No other request kind is asked after the answer, and the deadline says nothing later.
    settle(LocationGPS::kSearchDeadline + 1);
    EXPECT_EQ(server.requests().size() - before, 2u);
    EXPECT_EQ(s->searchState(), State::Unreadable);
  }
  EXPECT_FALSE(store.stringForKey("UVUveraraHome"));
}

// A result is picked by Enter or double-click on its row (the list's activation), not only by
// Done.
TEST_F(LocationScreenTest, ActivatingAResultRowPicksIt) {
  answer = R"({"search_api": {"result": [
    {"areaName": [{"value": "Oslo"}], "country": [{"value": "Norway"}],
     "region": [{"value": "Oslo"}], "latitude": "59.917", "longitude": "10.750"},
    {"areaName": [{"value": "Oslo"}], "country": [{"value": "United States of America"}],
     "region": [{"value": "Minnesota"}], "latitude": "48.2", "longitude": "-97.1"}]}})";
  auto s = screen("LocationGPS", false);
  settle(0.6);
  s->txtSearch->setText("Oslo");
  s->searchText(s->txtSearch);
  ASSERT_TRUE(pumpUntil([&] { return s->arrSearchGPS->arrangedObjects().size() == 2; }));
  ASSERT_TRUE(pumpUntil([&] { return !s->isSpinning(); }));
  emit s->tblSearch->activated(s->tblSearch->model()->index(1, 0));
  EXPECT_TRUE(pumpUntil([&] {
    return store.stringForKey("UVUveraraHome").value_or("").find("United States") !=
           std::string::npos;
  })) << store.stringForKey("UVUveraraHome").value_or("<none>");
}

TEST_F(LocationScreenTest, ListSceneSearchesTheTypedTextAndRefusesAtTheLimit) {
  store.setString("UVUveraraHome", "Home");
  store.setString("UDLocationTXTSearch", "Oslo");
  auto s = screen("LocationGPSList");
  EXPECT_FALSE(store.stringForKey("UDLocationTXTSearch"));
  EXPECT_TRUE(pumpUntil([&] { return savedCount() == 1; }));
  EXPECT_EQ(store.stringForKey("UVUveraraHome"), "Home");

  save({"Aa", "Bb"});
  const std::size_t before = server.requests().size();
  s->txtSearch->setText("Lyon");
  s->searchText(s->txtSearch);
  settle(0.2);
  EXPECT_EQ(server.requests().size(), before);
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText(), "Limit Reached!");
}

}  // namespace
}  // namespace wk
