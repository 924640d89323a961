/*
 * Exercises conversions from text to numbers, booleans, dates, URLs, JSON and arrays of
 * characters, and the Base64 and percent codings in both directions. Text that does not convert
 * mostly gives an empty optional, but some functions fall back to a plain value: intr to zero,
 * toDictionary to an empty dictionary, urlDecoded to its input. Where locale or time zone matters,
 * it is passed in or pinned by a ScopedTimeContext before the call, so the expected values do not
 * depend on the machine.
 */
#include "foundation/text/string_conversions.h"

#include <gtest/gtest.h>

#include "platform/time/calendar.h"

namespace wk {
namespace {

// The grammar is one optional sign and then ASCII digits, nothing else, so blanks, grouping and
// digits of other scripts are refused. INT64_MAX still parses, and one more gives no value instead
// of wrapping round.
TEST(StringConversions, StrictIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"42", 42},
      {"+7", 7},
      {"-12", -12},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"1,000", std::nullopt},
      {"+-1", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"\u0663", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(int_(c.text), c.value);
    EXPECT_EQ(ints(c.text), c.value);
    // intr turns a failure into 0, so its caller cannot tell "0" from "-"; int_ and ints keep the
    // two apart.
    EXPECT_EQ(intr(c.text), c.value.value_or(0));
  }
  // Unlike int_, toUInt drops surrounding blanks and line breaks first.
  EXPECT_EQ(toUInt(" 42 \n"), 42u);
  EXPECT_EQ(toUInt("-1"), std::nullopt);
  EXPECT_EQ(toUInt("x"), std::nullopt);

  EXPECT_EQ(int_(Character{"7"}), 7);
  EXPECT_EQ(int_(Character{"\u0663"}), std::nullopt);
  EXPECT_EQ(string(Character{"e\u0301"}), "e\u0301");
  EXPECT_EQ(int_(true), 1);
  EXPECT_EQ(string(false), "false");
}

TEST(StringConversions, LocaleNumbersAndBooleans) {
  EXPECT_EQ(double_("12.5", "en_US"), 12.5);
  EXPECT_EQ(double_("12,5", "de_DE"), 12.5);
  EXPECT_EQ(double_("12.5", "de_DE"), std::nullopt);  // "." would be grouping there
  // Grouping is refused even where the locale itself writes numbers that way.
  EXPECT_EQ(double_("1,000", "en_US"), std::nullopt);
  EXPECT_EQ(double_("12abc", "en_US"), std::nullopt);
  EXPECT_EQ(double_("", "en_US"), std::nullopt);
  EXPECT_EQ(float_("-0.25", "en_US"), -0.25f);
  EXPECT_EQ(cgFloat("3", "fr_FR"), 3.0);
  TimeSettings settings;
  settings.locale = "de_DE";
  ScopedTimeContext pin(settings);
  // With no locale argument the pinned settings decide, so the pin has to exist before this call.
  EXPECT_EQ(double_("2,5"), 2.5);

  // Case and outer blanks are ignored, but the whole word must be known: "on" and "truex" have no
  // value. The empty braces stand for an empty optional, not for false.
  struct Case {
    const char* text;
    std::optional<bool> value;
  } bools[] = {{" YES ", true}, {"true", true}, {"1", true}, {"No", false},
               {"0", false},    {"on", {}},     {"", {}},    {"truex", {}}};
  for (const auto& c : bools) EXPECT_EQ(bool_(c.text), c.value) << c.text;
}

TEST(StringConversions, Dates) {
  TimeSettings settings;
  settings.locale = "en_US";
  // The texts name no zone, so the default zone decides which instant a day begins at.
  settings.defaultTimeZone = *TimeZone::named("Europe/Berlin");
  ScopedTimeContext pin(settings);
  // 2020-01-05 00:00 in Berlin is 2020-01-04 23:00 UTC.
  const double jan5 = Date::fromUnixSeconds(1578178800).secondsSinceReferenceDate;
  // ASSERT ends the test here if the date is missing, before the next line dereferences an empty
  // optional.
  ASSERT_TRUE(date(" 2020-01-05 \n").has_value());
  EXPECT_EQ(date(" 2020-01-05 ")->secondsSinceReferenceDate, jan5);
  EXPECT_EQ(date(" 2020-01-05 ", "yyyy-MM-dd"), std::nullopt);  // no trimming there
  EXPECT_EQ(date("2020-01-05", "yyyy-MM-dd")->secondsSinceReferenceDate, jan5);
  // 01:30 is 90 minutes, or 5400 seconds, past midnight.
  EXPECT_EQ(dateTime("2020-01-05 01:30:00")->secondsSinceReferenceDate, jan5 + 5400);
  // Month 13 and day 45 do not roll over into a later date.
  EXPECT_EQ(date("2020-13-45"), std::nullopt);
  EXPECT_EQ(dateTime("2020-01-05"), std::nullopt);
}

TEST(StringConversions, UrlAndBase64) {
  ASSERT_TRUE(url("https://example.com/a").has_value());
  EXPECT_EQ(url("https://example.com/a")->host(), "example.com");
  EXPECT_EQ(url("https://exa mple.com"), std::nullopt);
  EXPECT_EQ(url(""), std::nullopt);

  EXPECT_EQ(base64Encoded("abc"), "YWJj");
  EXPECT_EQ(base64Encoded("ab"), "YWI=");
  EXPECT_EQ(base64Encoded("a"), "YQ==");
  EXPECT_EQ(base64Encoded(""), "");
  // Sixty bytes encode to 80 characters, more than the 76 at which MIME encoders wrap, so a line
  // break would show up here.
  EXPECT_EQ(base64Encoded(std::string(60, 'x'))->find('\n'), std::string::npos);
  EXPECT_EQ(base64Encoded("\xff"), std::nullopt);  // not UTF-8

  // Decoding is strict: the length must be a multiple of four, "=" may stand only at the end, and
  // blanks or line breaks are not skipped. Well-formed Base64 is still refused if its bytes are
  // not UTF-8. Empty input is a valid empty text, not a failure.
  struct Case {
    const char* base64;
    std::optional<std::string> text;
  } cases[] = {
      {"YWJj", "abc"}, {"YWI=", "ab"},   {"YQ==", "a"}, {"w6k=", "\u00e9"}, {"", ""},
      {"YWJj\n", {}},  {"YW\r\nJj", {}}, {"YWI", {}},   {"YQ=", {}},        {"YW=j", {}},
      {"YWI==", {}},   {"YW Jj", {}},    {"/w==", {}},  // the byte FF is no UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base64);
    EXPECT_EQ(base64Decoded(c.base64), c.text);
    EXPECT_EQ(fromBase64(c.base64), c.text);
  }
}

TEST(StringConversions, PercentEncoding) {
  EXPECT_EQ(urlEncoded("a b/c"), "a%20b%2Fc");
  // "=" and "&" stay as they are while "?" and "#" are escaped, so a value holding "&" is not kept
  // apart from the next pair.
  EXPECT_EQ(urlEncoded("k=v&x?y#z"), "k=v&x%3Fy%23z");
  EXPECT_EQ(urlEncoded("\u00fc"), "%C3%BC");
  EXPECT_EQ(urlEncoded("50%"), "50%25");

  // A text with a broken escape, or one whose decoded bytes are not UTF-8, comes back unchanged.
  // Hex digits may be of either case.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a%20b%2Fc", "a b/c"}, {"%C3%BC", "\u00fc"}, {"%c3%bc", "\u00fc"}, {"%zz", "%zz"},
      {"%FF", "%FF"},         {"a%2", "a%2"},       {"%", "%"},           {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(urlDecoded(c.in), c.out) << c.in;

  std::string s = "a b";
  EXPECT_EQ(urlEncode(s), "a%20b");
  EXPECT_EQ(urlDecode(s), "a b");
  std::string broken = "100%zz";
  EXPECT_EQ(urlDecode(broken), "100%zz");
}

TEST(StringConversions, Json) {
  Dictionary d = toDictionary(R"({"a":1,"b":[true,null],"c":{"d":"x"}})");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(*d.at("a").asInteger(), 1);
  EXPECT_EQ(*d.at("c").asDictionary()->at("d").asString(), "x");
  // Anything but one complete object gives an empty dictionary, so the caller gets no separate
  // sign of failure. Text after the closing brace counts as broken too.
  for (const char* other : {"[1,2]", "5", "\"x\"", "{", "", "{\"a\":1}x"})
    EXPECT_TRUE(toDictionary(other).empty()) << other;

  auto array = toJSON("[1,2]");
  // Both checks are ASSERTs because the lines below dereference the optional and the pointer.
  ASSERT_TRUE(array.has_value());
  ASSERT_NE(array->asArray(), nullptr);
  EXPECT_EQ(array->asArray()->size(), 2u);
  EXPECT_EQ(toJSON("[1,"), std::nullopt);
  EXPECT_EQ(toJSON("5"), std::nullopt);  // a bare scalar is no document
  // The byte FF cannot occur in UTF-8, so the quoted string is refused although its quotes match.
  EXPECT_EQ(toJSON("\"\xff\""), std::nullopt);

  // Nesting far past the reader's limit is refused, not a stack overflow.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(toJSON(deep), std::nullopt);
  // The limit also holds when the deep part starts inside an object.
  EXPECT_TRUE(toDictionary("{\"a\":" + deep + "}").empty());
}

TEST(StringConversions, CharactersAndScalars) {
  // One text measured three ways: 3 characters, 5 scalars and 7 UTF-16 units. The flag's two
  // scalars lie above U+FFFF and take a surrogate pair each, so the units are 1 + 1 + 2 + 2 + 1.
  std::string text = "e\u0301\U0001F1E9\U0001F1EAx";
  auto cs = charactersArray(text);
  ASSERT_EQ(cs.size(), 3u);
  EXPECT_EQ(cs[0].text, "e\u0301");
  EXPECT_EQ(cs[1].text, "\U0001F1E9\U0001F1EA");
  EXPECT_EQ(unicodeArray(text), (std::vector<std::int64_t>{0x65, 0x301, 0x1F1E9, 0x1F1EA, 0x78}));
  EXPECT_EQ(nsString(text).size(), 7);  // UTF-16 units
}

}  // namespace
}  // namespace wk
