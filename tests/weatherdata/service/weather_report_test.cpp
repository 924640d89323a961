/*
 * Checks how a weather record becomes a report, how the report is kept in the settings store with
 * a time stamp beside it, and when it still counts as fresh. A WeatherStore works on the
 * DefaultsStore it is given, so separate objects over one store see the same reports, and each can
 * have its own clock. The write tests add a scheduler and a recording settings store to see when,
 * and on which thread, the file is written. Saved places share that store and its writes, and list
 * entries that are no place must survive them.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <functional>
#include <thread>

#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/core/scheduler_qt.h"
#include "platform/time/date.h"
#include "recording_settings.h"
#include "test_support.h"
#include "weatherdata/service/saved_places.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"
#include "weatherdata/service/weather_store.h"

namespace wk {
namespace {

// Fills in every record key with empty text first, so the report code finds a complete record,
// then sets the few values the tests look at. FeedType is an integer on purpose, to show that its
// type is kept.
Dictionary sampleRecord() {
  Dictionary record;
  for (std::string_view key : weatherRecordKeys()) record[std::string(key)] = Value("");
  record["FeedType"] = Value(2);
  record["LocationCode"] = Value("abc");
  record["TempC"] = Value("21.3");
  record["MoonPhaseofMoon"] = Value("Waxing Crescent");
  return record;
}

// A report starts with the record and a small dictionary of extras, followed by the lists that
// were given. With the first list missing, the hourly one takes index 2. An empty list still takes
// a place, while nullopt takes none, so an index alone does not tell which list it holds.
TEST(WeatherReport, ListsThatAreMissingMoveTheLaterOnesForward) {
  Array hourly{
      Value(tileRow("-1|humidity|65%|Humidity|thermometer|14°C|Feels Like|sunglass|3|UV"))};
  Array report = makeWeatherReport(sampleRecord(), std::nullopt, hourly, Array{});
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[2], Value(hourly));
  EXPECT_EQ(*report[3].asArray(), Array{});
  const Dictionary& extras = *report[1].asDictionary();
  EXPECT_EQ(extras.size(), 6u);
  EXPECT_EQ(extras.at("FeedType"), Value(2));
  EXPECT_EQ(extras.at("MoonPhaseofMoon"), Value("Waxing Crescent"));
  EXPECT_EQ(extras.at("MoonHemisphere"), Value(""));
  // Pins the order of the record keys, since a key inserted earlier in the list would move this
  // one.
  EXPECT_EQ(weatherRecordKeys()[69], "CurrentWeatherURL");
  EXPECT_TRUE(isWorldWeatherOnlineOnlyKey("WeatherCode"));
}

TEST(WeatherReport, TilesSplitIntoTenFields) {
  std::string humidity = detailRowString(Tile::Humidity, {"65%", "14\u00B0C", "3"});
  EXPECT_EQ(humidity, "-1|humidity|65%|Humidity|rain|14\u00B0C|Dew Point|sunglass|3|UV");
  auto fields = tileFields(humidity);
  ASSERT_TRUE(fields);
  EXPECT_THAT(*fields, ::testing::ElementsAre("-1", "humidity", "65%", "Humidity", "rain",
                                              "14\u00B0C", "Dew Point", "sunglass", "3", "UV"));
  // The parts do not map one to one onto fields. The direction "NW" completes the icon name
  // "windNW", "19" gets its unit, and the "%" goes into the label "Precip - %".
  EXPECT_EQ(detailRowString(Tile::Wind, {"NW", "12", "19", "0.1", "%", "2.5"}),
            "-1|windNW|12|19 mph|rain|0.1|Precip - %|umbrella|2.5|Precip - mm");
  // Here the number and its unit arrive as two parts and are joined into "80%".
  EXPECT_EQ(detailRowString(Tile::Hourly, {"80", "%", "9\u00B0C", "1"}),
            "-1|humidity|80%|Humidity|thermometer|9\u00B0C|Feels Like|sunglass|1|UV");
  EXPECT_FALSE(tileFields("-1|a|b|c|d|e|f|g|h"));  // nine fields draw nothing
  // Ten fields are the minimum: an eleventh does not make the text invalid.
  EXPECT_TRUE(tileFields("-1|a|b|c|d|e|f|g|h|i|extra"));
  EXPECT_TRUE(isTileText(humidity));
  EXPECT_FALSE(isTileText("rain"));
}

class WeatherStoreTest : public ::testing::Test {
 protected:
  // 2024-03-10 10:00:00.700 UTC.
  const Date stamp = Date::fromUnixSeconds(1710064800.7);

  // Saves through a WeatherStore of its own whose clock stands at the given moment, which becomes
  // the report's time stamp.
  void saveAt(Date at, const std::string& code) {
    ArrayController controller(std::make_shared<Array>(
        makeWeatherReport(sampleRecord(), Array{Value(detailRow("t", "i", "n", "rain"))},
                          std::nullopt, std::nullopt)));
    controller.rearrangeObjects();
    WeatherStore(*store, TimeSettings::fixedClock(at)).saveWeatherReport(code, controller);
  }
  // Asks through a new WeatherStore, so the answer can rest only on what the settings store holds
  // and on the given clock, and no test has to wait.
  bool freshAt(Date at, const std::string& code) {
    return WeatherStore(*store, TimeSettings::fixedClock(at)).isWeatherFresh(code);
  }

  testing::TempDir dir;
  // Held by pointer so that a test can destroy the store and read its file with a new one.
  std::unique_ptr<DefaultsStore> store =
      std::make_unique<DefaultsStore>(dir.path() / "settings.json");
  // Refers to the store above, so it must not be used once a test has reset that pointer.
  WeatherStore weather{*store};
};

// The time stamp is listed first because the keys are in byte order, where the "U" of "Update"
// comes before the "a" of "abc".
TEST_F(WeatherStoreTest, ReportRoundTripsThroughTheSettingsFile) {
  saveAt(stamp, "abc");
  EXPECT_THAT(
      store->persistentDomain(),
      ::testing::ElementsAre(::testing::Key("UVUveraraUpdateabc"), ::testing::Key("UVUveraraabc")));
  Value saved = store->objectForKey("UVUveraraabc");
  // The first store is gone before the file is read, so what follows can come only from the file.
  store.reset();
  DefaultsStore reread(dir.path() / "settings.json");
  EXPECT_EQ(reread.objectForKey("UVUveraraabc"), saved);
  const Dictionary& record = *(*saved.asArray())[0].asDictionary();
  EXPECT_EQ(record.at("FeedType"), Value(2));  // still an integer
  // The stamp must come back with its fraction of a second, not rounded.
  EXPECT_EQ(*reread.objectForKey("UVUveraraUpdateabc").asDate(), stamp.toValue());
}

// The stamp's 0.7 seconds are dropped before the timer is added, and the limit itself is still
// fresh. Saved at 10:00:00.700 with 30 minutes, the limit is 10:30:00.000, which is 1799.3 seconds
// after the stamp. With 0 minutes the limit is 10:00:00.000, so the report is already stale at the
// moment it was stored.
TEST_F(WeatherStoreTest, FreshnessAtTheMinuteBoundary) {
  saveAt(stamp, "abc");
  struct Case {
    const char* description;
    long long timer;
    double secondsAfterStamp;
    bool fresh;
  } cases[] = {
      {"30 min, exactly at 10:30:00.000", 30, 30 * 60 - 0.7, true},
      {"30 min, one millisecond later", 30, 30 * 60 - 0.699, false},
      {"0 min, at the whole second", 0, -0.7, true},
      {"0 min, at the stored moment", 0, 0, false},
      {"negative, at once", -5, -0.7 - 300 + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    store->setInteger("UVUveraraTimer", c.timer);
    EXPECT_EQ(freshAt(stamp.addingTimeInterval(c.secondsAfterStamp), "abc"), c.fresh);
  }
}

TEST_F(WeatherStoreTest, WithoutTimeStampNothingIsFreshAndMeridaneKeepsOldWeather) {
  store->setInteger("UVUveraraTimer", 30);
  store->setObject("UVUveraraxyz", Value(Array{}));  // a report without a time stamp
  EXPECT_FALSE(freshAt(stamp, "xyz"));
  saveAt(stamp, "abc");
  Date muchLater = stamp.addingTimeInterval(400 * 86400.0);
  EXPECT_FALSE(freshAt(muchLater, "abc"));
  // With this bundle name the age of a report no longer matters: 400 days later "abc" is fresh
  // again. "xyz" stays stale, so the exception does not make up for a missing time stamp and
  // record.
  ScopedMainBundle meridane(Bundle(Dictionary{{"CFBundleName", Value("Meridane")}}, dir.path()));
  EXPECT_TRUE(freshAt(muchLater, "abc"));
  EXPECT_FALSE(freshAt(muchLater, "xyz"));
}

// A report is readable when it is a list that begins with the record dictionary. Freshness asks
// for that as well as for the time stamp, since otherwise a damaged report would count as fresh
// and hold back a new download.
TEST_F(WeatherStoreTest, AReportThatCannotBeReadCountsAsNone) {
  store->setInteger("UVUveraraTimer", 30);
  saveAt(stamp, "abc");
  const Value stamped = store->objectForKey("UVUveraraUpdateabc");
  struct Case {
    const char* description;
    Value report;
  } cases[] = {
      {"a text", Value("garbage")},
      {"a list of numbers", Value(Array{Value(1), Value(2), Value(3)})},
      {"an empty list", Value(Array{})},
      {"a number before the record", Value(Array{Value(1), Value(sampleRecord())})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    store->setObject("UVUveraraabc", c.report);
    store->setObject("UVUveraraUpdateabc", stamped);  // a time stamp that still reads fresh
    EXPECT_FALSE(weather.storedWeatherReport("abc"));
    EXPECT_FALSE(freshAt(stamp, "abc"));
  }
  // A new save replaces the unreadable entry, and the report is usable again.
  saveAt(stamp, "abc");
  EXPECT_TRUE(weather.storedWeatherReport("abc"));
  EXPECT_TRUE(freshAt(stamp, "abc"));
}

// Whole numbers from 0 to 5 are taken as they are, including 3.0. Other stored values read as 2:
// texts are not parsed, a bool does not count as 1, and a number too large for 64 bits is turned
// away. A missing setting is a case of its own and reads as 0.
TEST_F(WeatherStoreTest, AProviderSettingThatNamesNoProviderReadsAsTheDefault) {
  struct Case {
    const char* description;
    Value setting;
    std::int64_t provider;
  } cases[] = {
      {"Weather Underground, built-in keys", Value(0), 0},
      {"World Weather Online", Value(2), 2},
      {"OpenWeatherMap", Value(4), 4},
      {"Weather Underground with its own result type", Value(5), 5},
      {"a whole number written with a fraction", Value(3.0), 3},
      {"absent reads as an integer setting does", Value(), 0},
      {"a text", Value("abc"), 2},
      {"a number text", Value("4"), 2},
      {"past the last provider", Value(6), 2},
      {"negative", Value(-1), 2},
      {"a fraction", Value(1.5), 2},
      {"an integer past 64 bits, as the settings file reads it", Value(18446744073709551616.0), 2},
      {"a bool", Value(true), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Absence is tested by removing the key, which also clears what the case before had stored.
    if (c.setting.isAbsent()) {
      store->removeObjectForKey("UVUveraraFeed");
    } else {
      store->setObject("UVUveraraFeed", c.setting);
    }
    EXPECT_EQ(weather.feedProvider(), c.provider);
  }
}

// A weather store over a settings file that records the thread of each write and writes through
// the scheduler given (the store's own, not the process-wide one), and one report.
struct RecordedStore {
  // The members are built in the order they are declared: the directory before the settings that
  // use its path, and the settings before the store. The tests unpack all four by position, so
  // adding or moving a member means changing those lines too. The scheduler is only referred to
  // and must outlive this object.
  explicit RecordedStore(Scheduler& scheduler)
      : settings{dir.path() / "settings.json", nullptr, &scheduler} {
    report.rearrangeObjects();
  }
  testing::TempDir dir;
  testing::RecordingSettings settings;
  WeatherStore store{settings};
  ArrayController report{std::make_shared<Array>(Array{Value(sampleRecord())})};
};

// Stored reports and the save step's request reach the file in one write a second later (the
// commit interval), never inside the call that stored them.
TEST(WeatherStoreWrites, ABurstOfReportsIsOneWriteAfterTheCommitInterval) {
  ManualScheduler scheduler;
  RecordedStore recorded{scheduler};
  auto& [dir, settings, store, report] = recorded;
  // Three reports with a time stamp each make six changed settings, and the request adds no write
  // of its own.
  for (const char* code : {"a", "b", "c"}) store.saveWeatherReport(code, report);
  store.writeSoon();
  // Just short of the one second interval; the next step reaches 1.01 seconds, and the single
  // write has happened by then.
  scheduler.advanceSeconds(0.99);
  EXPECT_TRUE(settings.writers().empty());
  scheduler.advanceSeconds(0.02);
  EXPECT_EQ(settings.writers().size(), 1u);
  // Read through a second store, so the value comes from the file and not from the first store's
  // memory.
  EXPECT_TRUE(
      DefaultsStore(dir.path() / "settings.json").objectForKey("UVUveraraUpdatec").asDate());
  // Nothing pending: a request writes nothing.
  store.writeSoon();
  scheduler.advanceSeconds(5);
  EXPECT_EQ(settings.writers().size(), 1u);
}

// What the user enters (a place added, then removed) reaches the file on the settings writer's
// next turn, never inside the call and without the commit interval, so a kill a moment later
// keeps it; a report still waits the interval, or goes with an earlier write of the user's.
TEST(WeatherStoreWrites, SavedPlacesAreWrittenAtOnce) {
  ManualScheduler scheduler;
  RecordedStore recorded{scheduler};
  auto& [dir, settings, store, report] = recorded;
  // Opens the file anew on each call, so it shows what a program started now would find. The
  // capture gives the name a variable of its own, since C++17 does not let a lambda capture a
  // structured binding directly.
  const auto inFile = [&dir = dir] { return DefaultsStore(dir.path() / "settings.json"); };
  const Value oslo(Dictionary{{"LocationCode", Value("Oslo")}, {"LocationDisplay", Value("Oslo")}});
  SavedPlaces places(settings);
  places.add(oslo);
  EXPECT_TRUE(settings.writers().empty());
  // Runs what is already due without moving the clock, which shows that the write did not wait for
  // the interval.
  scheduler.runPending();
  ASSERT_EQ(settings.writers().size(), 1u);
  EXPECT_EQ(inFile().arrayForKey("UDLocations"), Array{oslo});

  store.saveWeatherReport("Oslo", report);
  scheduler.advanceSeconds(0.99);
  EXPECT_EQ(settings.writers().size(), 1u);
  scheduler.advanceSeconds(0.02);
  EXPECT_EQ(settings.writers().size(), 2u);
  EXPECT_TRUE(inFile().objectForKey("UVUveraraOslo").asArray());

  store.saveWeatherReport("Bergen", report);
  // Halfway through the report's interval the user removes a place. That write takes the waiting
  // report along, so the count goes from 2 to 3 and not to 4.
  scheduler.advanceSeconds(0.5);
  EXPECT_TRUE(places.remove(oslo));
  scheduler.runPending();
  EXPECT_EQ(settings.writers().size(), 3u);
  EXPECT_EQ(inFile().arrayForKey("UDLocations"), Array{});
  EXPECT_TRUE(inFile().objectForKey("UVUveraraBergen").asArray());
  scheduler.advanceSeconds(2);
  EXPECT_EQ(settings.writers().size(), 3u);  // nothing was left for the report's own write
}

// In the running program the write, with its fsync, happens on the settings writer's thread:
// the interface thread that stored a report or a place never does it.
TEST(WeatherStoreWrites, TheFileIsWrittenOffTheInterfaceThread) {
  // Each case makes one change and names the setting that must then be in the file. Both settings
  // hold lists, so one check fits both.
  const struct {
    const char* what;
    std::function<void(WeatherStore&, DefaultsStore&, const ArrayController&)> change;
    const char* key;
  } cases[] = {
      {"a report",
       [](WeatherStore& store, DefaultsStore&, const ArrayController& report) {
         store.saveWeatherReport("abc", report);
         store.writeSoon();
       },
       "UVUveraraabc"},
      {"a place the user added",
       [](WeatherStore&, DefaultsStore& settings, const ArrayController&) {
         SavedPlaces(settings).add(
             Value(Dictionary{{"LocationCode", Value("abc")}, {"LocationDisplay", Value("Abc")}}));
       },
       "UDLocations"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QtScheduler scheduler;
    RecordedStore recorded{scheduler};
    auto& [dir, settings, store, report] = recorded;
    c.change(store, settings, report);
    // A write that never comes ends the wait at this limit and fails the test, where it would
    // otherwise hang.
    const auto until = std::chrono::steady_clock::now() + testing::kWaitLimit;
    // Events must be processed here because the test has no running event loop, and work the
    // scheduler leaves to this thread would not get its turn.
    while (settings.writers().empty() && std::chrono::steady_clock::now() < until)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A copy, so the checks work on a list that the writer thread can no longer change.
    const std::vector<std::thread::id> writers = settings.writers();
    ASSERT_FALSE(writers.empty());
    for (std::thread::id writer : writers) EXPECT_NE(writer, std::this_thread::get_id());
    EXPECT_TRUE(DefaultsStore(dir.path() / "settings.json").objectForKey(c.key).asArray());
  }
}

// A place is a dictionary with both a code and a display name. Reading skips other entries, but
// storing must not lose them.
TEST_F(WeatherStoreTest, EntriesThatAreNoPlaceAreLeftOutAndKept) {
  const auto place = [](const char* code) {
    return Value(Dictionary{{"LocationCode", Value(code)}, {"LocationDisplay", Value(code)}});
  };
  const Value noName(Dictionary{{"LocationCode", Value("x")}});
  store->setObject("UDLocations", Value(Array{Value(1), place("a"), noName, Value("b"), place("c"),
                                              Value(Dictionary{})}));
  EXPECT_EQ(SavedPlaces::read(*store), (Array{place("a"), place("c")}));

  // Storing the list the user now sees keeps what could not be read, after it.
  SavedPlaces::write(*store, Array{place("c"), place("d")});
  // The four entries that are no place, in the order they were stored.
  const Value kept[] = {Value(1), noName, Value("b"), Value(Dictionary{})};
  // "a" was readable and is not in the new list, so it is gone: only entries the user could not
  // see are carried over.
  EXPECT_EQ(store->objectForKey("UDLocations"),
            Value(Array{place("c"), place("d"), kept[0], kept[1], kept[2], kept[3]}));
  EXPECT_EQ(SavedPlaces::read(*store), (Array{place("c"), place("d")}));

  // The shared list reads the store on first use and writes every change the same way; only
  // places count toward the limit.
  SavedPlaces places(*store);
  EXPECT_TRUE(places.contains(place("d")));
  // The limit is three places. The stored list has six entries here, but only "c" and "d" count,
  // and adding "e" makes it full.
  EXPECT_FALSE(places.isFull());
  places.add(place("e"));
  EXPECT_TRUE(places.isFull());
  EXPECT_TRUE(places.remove(place("c")));
  // Removing a place that is no longer there reports false and leaves the list as it is.
  EXPECT_FALSE(places.remove(place("c")));
  EXPECT_EQ(store->objectForKey("UDLocations"),
            Value(Array{place("d"), place("e"), kept[0], kept[1], kept[2], kept[3]}));
}

}  // namespace
}  // namespace wk
