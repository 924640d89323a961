/*
 * Pins the fallback order of localized(): the region table, then the language table, then the key
 * itself. The test writes JSON tables into a temporary directory, installs that directory as the
 * main bundle and picks the locale with a scoped time context, so each lookup depends on the
 * scoped objects alive at that point.
 */
#include "foundation/localized.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/bundle.h"
#include "platform/time/date.h"
#include "test_support.h"

namespace wk {
namespace {

// The folder is created first because std::ofstream does not create missing directories. The
// temporary stream closes at the end of its statement, so the table is complete on disk before a
// lookup runs.
void writeTable(const std::filesystem::path& dir, const char* name, const char* json) {
  std::filesystem::create_directories(dir / "strings");
  std::ofstream(dir / "strings" / name) << json;
}

TEST(Localized, RegionTableThenLanguageTableThenTheKey) {
  testing::TempDir dir;
  writeTable(dir.path(), "pt.json", R"({"just now": "agora", "1 hr ago": "há 1 h", "n": 5})");
  writeTable(dir.path(), "pt_BR.json", R"({"just now": "agorinha"})");
  writeTable(dir.path(), "de.json", "{not json");
  ScopedMainBundle bundle(Bundle(std::nullopt, dir.path()));
  ScopedTimeContext brazil(TimeSettings{"pt_BR"});
  EXPECT_EQ(localized("just now"), "agorinha");
  EXPECT_EQ(localized("just now", "a comment never changes the result"), "agorinha");
  EXPECT_EQ(localized("in 1 hr", std::nullopt), "in 1 hr");
  EXPECT_EQ(localized("1 hr ago"), "há 1 h");
  EXPECT_EQ(localized("n"), "n");  // not a text
  EXPECT_EQ(localized("in 1 hr"), "in 1 hr");
  {
    // For de_DE the directory holds just the malformed de.json, and a table that does not parse
    // must fall through to the key.
    ScopedTimeContext german(TimeSettings{"de_DE"});
    EXPECT_EQ(localized("just now"), "just now");
  }
  // This directory was never created, so the key that pt_BR.json translated above now comes back
  // unchanged.
  ScopedMainBundle empty(Bundle(std::nullopt, dir.path() / "missing"));
  EXPECT_EQ(localized("just now"), "just now");
}

}  // namespace
}  // namespace wk
