// Pinned surroundings for conversion tests: a settings store of its own, the clock, locale and
// zones, and the running edition; plus whole-report comparison against expected documents.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/json/json.h"
#include "platform/time/date.h"
#include "test_support.h"
#include "weatherdata/service/weather_store.h"

namespace wk::testing {

inline std::string readFixture(const std::string& relative) {
  std::ifstream in(fixture(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline TimeSettings pinnedTime(const std::string& zone, double unixSeconds,
                               const std::string& locale = "en_US") {
  TimeSettings t;
  t.locale = locale;
  t.defaultTimeZone = *TimeZone::named(zone);
  t.systemTimeZone = t.defaultTimeZone;
  t.calendar = "gregorian";
  t.clock = TimeSettings::fixedClock(Date::fromUnixSeconds(unixSeconds));
  return t;
}

inline Bundle editionBundle(const std::string& name) {
  return Bundle(Dictionary{{"CFBundleName", Value(name)}}, sourceDir() / "resources");
}

// Settings, clock and edition for one test; Celsius unless told otherwise.
struct ConvertSurroundings {
  explicit ConvertSurroundings(TimeSettings time, const std::string& edition = "Welkinary")
      : timeContext(std::move(time)), bundle(editionBundle(edition)) {
    store.setInteger("UDScaleCF", 1);
    store.registerDefaults({{"UVUveraraTimer", Value(30)}, {"UVUveraraFeed", Value(2)}});
  }
  TempDir dir;
  DefaultsStore store{dir.path() / "settings.json"};
  ScopedStandardDefaults standard{store};
  WeatherStore weather{store};
  ScopedTimeContext timeContext;
  ScopedMainBundle bundle;
};

// Compares a whole report with its expected document. WK_UPDATE_EXPECTED=1 rewrites the
// document instead, for review in the diff.
inline void expectDocument(const Value& actual, const std::string& relative) {
  std::string text = json::write(actual, {.pretty = true, .escapeSlash = false}) + "\n";
  if (std::getenv("WK_UPDATE_EXPECTED")) {
    std::ofstream(fixture(relative), std::ios::binary) << text;
    return;
  }
  std::string expected = readFixture(relative);
  EXPECT_EQ(text, expected) << "expected " << relative << "; the actual report is:\n" << text;
}

}  // namespace wk::testing
