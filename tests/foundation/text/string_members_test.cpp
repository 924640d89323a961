/*
 * Runs small string helpers under four process locales and expects the same results from each,
 * since casing and number parsing in the C library can change with the locale. A separate test
 * checks that the app version comes from the main bundle's dictionary and is absent unless it is
 * stored as text.
 */
#include "foundation/text/string_members.h"

#include <gtest/gtest.h>

#include "platform/core/bundle.h"
#include "test_support.h"

namespace wk {
namespace {

class StringMembers : public ::testing::TestWithParam<const char*> {};

// Every case must come out the same whatever the process locale.
TEST_P(StringMembers, BehaveTheSameUnderAnyProcessLocale) {
  wk::testing::ScopedProcessLocale locale(GetParam());

  EXPECT_EQ(replace("a.b.c", ".", "-"), "a-b-c");
  EXPECT_EQ(replace("abc", "", "x"), "abc");
  // The scan goes left to right without overlap: the first two letters become "b" and the third is
  // left over.
  EXPECT_EQ(replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replace("2015-10-21", "-", "/"), "2015/10/21");

  struct Cap {
    const char* in;
    const char* out;
  } caps[] = {{"", ""},
              {"a", "A"},
              {"é", "É"},
              {"hello WORLD", "Hello WORLD"},
              {"mY cAT", "MY cAT"},
              {"istanbul", "Istanbul"}};
  for (const auto& c : caps) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(capitalizeFirstLetter(c.in), c.out);
    EXPECT_EQ(capitalizeFirst(c.in), c.out);
  }

  // Outer whitespace goes, line feed and no-break space included, but inside only spaces do, so
  // the tab stays.
  EXPECT_EQ(nospace("  a b\tc \n"), "ab\tc");
  EXPECT_EQ(nospace("\u00a0x y\u00a0"), "xy");

  // The rows fit a needle that is either contained in the text, ignoring case and accents, or
  // covers the whole text as a pattern. So "." fits "3.5" by its dot and "x" as a pattern, but
  // "xy" in neither way.
  struct Match {
    const char* text;
    const char* needle;
    bool result;
  } matches[] = {
      {"Free Edition", "free", true},
      {"FREE", "free", true},
      {"XHTTPX", "http", true},
      {"/img/a.png", "http", false},
      {"3.5", ".", true},
      {"x", ".", true},
      {"xy", ".", false},
      {"Crème", "creme", true},
      {"abc", "(", false},
  };
  for (const auto& m : matches) {
    SCOPED_TRACE(std::string(m.text) + " ~ " + m.needle);
    EXPECT_EQ(match(m.text, m.needle), m.result);
  }

  // Reading stops at the first character that cannot continue the number, and "." is the decimal
  // sign even under de_DE, so "12,5" gives 12. Text with no leading number gives 0.
  EXPECT_FLOAT_EQ(floatValue("  21.5°C"), 21.5f);
  EXPECT_FLOAT_EQ(floatValue("-3"), -3.0f);
  EXPECT_FLOAT_EQ(floatValue("12,5"), 12.0f);
  EXPECT_FLOAT_EQ(floatValue("abc"), 0.0f);
  EXPECT_FLOAT_EQ(floatValue(""), 0.0f);
  EXPECT_DOUBLE_EQ(doubleValue("0.125xyz"), 0.125);
}

// Turkish upper-cases "i" to a dotted capital, and German and French write a decimal comma, so
// these locales would expose a helper that follows the process locale.
INSTANTIATE_TEST_SUITE_P(Locales, StringMembers,
                         ::testing::Values("en_US", "de_DE", "fr_FR", "tr_TR"));

TEST(AppVersion, AbsentUnlessAString) {
  {
    ScopedMainBundle b(Bundle(Dictionary{{"CFBundleShortVersionString", Value("3.11")}}, {}));
    EXPECT_EQ(appVersion(), "3.11");
  }
  {
    ScopedMainBundle b(Bundle(Dictionary{}, {}));
    EXPECT_EQ(appVersion(), std::nullopt);
  }
  {
    // A number under the same key is not turned into text.
    ScopedMainBundle b(Bundle(Dictionary{{"CFBundleShortVersionString", Value(3)}}, {}));
    EXPECT_EQ(appVersion(), std::nullopt);
  }
}

}  // namespace
}  // namespace wk
