/*
 * Exercises the URL query, path and scheme helpers, the request factory, and the conversion of
 * bytes to text and JSON. Most tests walk a table: url() parses the input, the helper runs, and
 * text() renders the result fully encoded so that percent escapes are compared exactly. Where a
 * helper has a copying and a mutating form, both run on the same input and must agree.
 */
#include "foundation/net/url_members.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/net/url.h"

namespace wk {
namespace {

// A failed parse is reported with its text but does not stop the test; the caller goes on with an
// empty QUrl.
QUrl url(std::string_view text) {
  auto u = urlReferenceFromText(text);
  EXPECT_TRUE(u) << text;
  return u.value_or(QUrl());
}

// FullyEncoded keeps escapes such as %20 visible. QUrl's default form decodes some of them and
// would hide a difference in encoding.
std::string text(const QUrl& u) {
  return u.toString(QUrl::FullyEncoded).toStdString();
}

using Params = std::map<std::string, std::string>;

// Pairs apply from left to right: a=1&b=2&a=3 leaves a as 3, a=1&a leaves no a, and a&a=2 leaves
// 2. No question mark gives nullopt, whereas a bare one gives an empty map. A pair splits at its
// first equals sign, so x=1=2 has the value 1=2, and a= stores empty text instead of removing the
// name.
TEST(QueryParameters, LaterPairsWinAndANameWithoutValueRemovesIt) {
  const std::pair<const char*, std::optional<Params>> cases[] = {
      {"ftp://h/p?a=1&b=2&a=3", Params{{"a", "3"}, {"b", "2"}}},
      {"ftp://h/p?a=1&a", Params{}},
      {"ftp://h/p?a&a=2", Params{{"a", "2"}}},
      {"ftp://h/p", std::nullopt},
      {"ftp://h/p?", Params{}},
      {"ftp://h/p?q=a%20b%26c&x=1=2#frag", Params{{"q", "a b&c"}, {"x", "1=2"}}},
      {"ftp://h/p?a=", Params{{"a", ""}}},
  };
  for (const auto& [in, expected] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(queryParameters(url(in)), expected);
  }
}

TEST(AppendingQueryParameters, KeepsExistingPairsFirstAndEncodesWhatItAdds) {
  const std::tuple<const char*, QueryPairs, const char*> cases[] = {
      {"ftp://h/p?x=1", {{"y", "a b"}}, "ftp://h/p?x=1&y=a%20b"},
      {"ftp://h/p", {}, "ftp://h/p?"},
      {"ftp://h/p?", {{"a", "1"}}, "ftp://h/p?a=1"},
      // Given order, duplicates kept; separators in a value cannot make pairs of their own.
      {"http://h/p?z=%26#top",
       {{"b", "2"}, {"a", "x&evil=1"}, {"b", "+#"}},
       "http://h/p?z=%26&b=2&a=x%26evil%3D1&b=%2B%23#top"},
  };
  for (const auto& [in, pairs, expected] : cases) {
    SCOPED_TRACE(in);
    QUrl u = url(in);
    // The copying form has to run first, while u still holds the input; the mutating call below
    // changes u itself.
    EXPECT_EQ(text(appendingQueryParameters(u, pairs)), expected);
    appendQueryParameters(u, pairs);
    EXPECT_EQ(text(u), expected);
  }
  // A round trip: if & and = in the value were not escaped when added, reading back would give q
  // as a and a second name b with the value c.
  auto params = queryParameters(appendingQueryParameters(url("http://h/"), {{"q", "a&b=c"}}));
  EXPECT_EQ(params, (Params{{"q", "a&b=c"}}));
}

// The first pair with the name decides, so a&a=2 gives nullopt here although queryParameters gives
// 2 for that query. Names are case-sensitive, and values come back percent-decoded.
TEST(QueryValue, FirstPairWithTheExactName) {
  const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
      {"ftp://h/p?a=1", "a", "1"},
      {"ftp://h/p?a=1", "A", std::nullopt},
      {"ftp://h/p?a&a=2", "a", std::nullopt},  // the first has no value
      {"ftp://h/p?b=1&a=2&a=3", "a", "2"},
      {"ftp://h/p?a=%C3%A9", "a", "é"},
      {"ftp://h/p", "a", std::nullopt},
  };
  for (const auto& [in, name, expected] : cases) {
    SCOPED_TRACE(std::string(in) + " " + name);
    EXPECT_EQ(queryValue(url(in), name), expected);
  }
}

// An absolute path shrinks to a single slash and keeps its query and fragment. A relative path
// keeps its first component, so a/b/c becomes a/, and a path with nothing to remove stays as it
// was.
TEST(DeletingAllPathComponents, LeavesTheRoot) {
  const std::pair<const char*, const char*> cases[] = {
      {"ftp://h/a/b/c", "ftp://h/"},
      {"ftp://h/", "ftp://h/"},
      {"ftp://h", "ftp://h"},
      {"http://h/a/b/?q=1#f", "http://h/?q=1#f"},
      {"a/b/c", "a/"},
      {"a", "a"},
  };
  for (auto [in, expected] : cases) {
    SCOPED_TRACE(in);
    QUrl u = url(in);
    EXPECT_EQ(text(deletingAllPathComponents(u)), expected);
    deleteAllPathComponents(u);
    EXPECT_EQ(text(u), expected);
  }
}

TEST(DroppedScheme, DropsTheSchemeAndThreeMoreCharacters) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ftp://h/p", "h/p"},
      {"tel:12345", "345"},  // six characters whether or not "://" follows
      {"//host/path", "host/path"},
      {"a/b", "a/b"},            // neither scheme nor host: unchanged
      {"tel:12", std::nullopt},  // nothing is left
      {"x:ab%20", "%20"},
  };
  for (const auto& [in, expected] : cases) {
    SCOPED_TRACE(in);
    auto out = droppedScheme(url(in));
    // Mapping to optional text keeps a nullopt result distinct from a URL that is present but
    // empty.
    EXPECT_EQ(out ? std::optional(text(*out)) : std::nullopt, expected);
  }
  EXPECT_TRUE(droppedScheme(url("ftp://h/p"))->scheme().isEmpty());
}

// A relative reference is enough to build a request, but empty text, a raw space, a broken percent
// escape and a quote each give no request. The method, cache policy and timeout checked here are
// the values a caller gets without setting them.
TEST(UrlRequestFromText, NeedsAValidUrl) {
  auto request = urlRequest("https://example.org/a?b=1");
  ASSERT_TRUE(request);
  EXPECT_EQ(text(request->url), "https://example.org/a?b=1");
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->cachePolicy, 0);
  EXPECT_EQ(request->timeoutInterval, 60.0);
  EXPECT_TRUE(urlRequest("relative/path"));
  for (const char* bad : {"", "http://h/a b", "http://h/%zz", "http://h/\"q\""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(urlRequest(bad));
  }
}

TEST(DataMembers, BytesTextAndJson) {
  EXPECT_TRUE(bytes(Bytes{}).empty());
  EXPECT_EQ(bytes(Bytes{{0xFF, 0x00, 0x41}}), (std::vector<std::uint8_t>{0xFF, 0x00, 0x41}));

  // Decoding is strict: malformed input gives nullopt, not replacement characters. The bytes 00 D8
  // 41 00 read as D800 then 0041 in little-endian UTF-16, a high surrogate with no low one after
  // it, so they fail. Zero bytes are valid input and give empty text, which is different from
  // nullopt.
  const std::tuple<Bytes, TextEncoding, std::optional<std::string>> texts[] = {
      {Bytes{{0xFF, 0xFE}}, TextEncoding::utf8, std::nullopt},
      {Bytes{{0xC3, 0xA9}}, TextEncoding::utf8, "é"},
      {Bytes{{0xED, 0xA0, 0x80}}, TextEncoding::utf8, std::nullopt},  // a lone surrogate
      {Bytes{{0xE9}}, TextEncoding::isoLatin1, "é"},
      {Bytes{{'o', 'k'}}, TextEncoding::ascii, "ok"},
      {Bytes{{0xE9}}, TextEncoding::ascii, std::nullopt},
      {Bytes{}, TextEncoding::utf8, ""},
      {Bytes{{0xB1}}, TextEncoding::isoLatin2, "ą"},
      {Bytes{{0x82, 0xA0}}, TextEncoding::shiftJIS, "あ"},
      {Bytes{{0xA4, 0xA2}}, TextEncoding::japaneseEUC, "あ"},
      {Bytes{{0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B'}}, TextEncoding::iso2022JP, "あ"},
      {Bytes{{0xC6, 0xE8}}, TextEncoding::windowsCP1251, "Жи"},
      {Bytes{{0x80}}, TextEncoding::windowsCP1252, "€"},
      {Bytes{{0xA4}}, TextEncoding::japaneseEUC, std::nullopt},  // cut off
      {Bytes{{0x8E}}, TextEncoding::macOSRoman, "é"},
      {Bytes{{0xFF, 0xFE, 'a', 0}}, TextEncoding::utf16, "a"},  // the mark gives the order
      {Bytes{{0, 'a'}}, TextEncoding::utf16BigEndian, "a"},
      {Bytes{{'a', 0, 'b'}}, TextEncoding::utf16LittleEndian, std::nullopt},  // cut off
      {Bytes{{0x00, 0xD8, 0x41, 0x00}}, TextEncoding::utf16LittleEndian, std::nullopt},
      {Bytes{{'a', 0, 0, 0}}, TextEncoding::utf32LittleEndian, "a"},
      {Bytes{{0, 0x11, 0, 0}}, TextEncoding::utf32BigEndian, std::nullopt},  // past U+10FFFF
  };
  // The encoding's number is printed to identify the failing row, since the expected texts repeat.
  for (const auto& [data, encoding, expected] : texts)
    EXPECT_EQ(string(data, encoding), expected) << int(encoding);

  std::string doc = R"({"a":[1,2]})";
  auto parsed = jsonObject(Bytes{{doc.begin(), doc.end()}});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value["a"], Value(Array{Value(1), Value(2)}));
  // A bare number is valid JSON text but is refused at the top level until allowFragments is set;
  // the same two bytes then parse as 42.
  EXPECT_FALSE(jsonObject(Bytes{{'4', '2'}}).ok());
  json::ReadOptions fragments;
  fragments.allowFragments = true;
  EXPECT_EQ(jsonObject(Bytes{{'4', '2'}}, fragments).value, Value(42));
  EXPECT_FALSE(jsonObject(Bytes{{'{'}}).ok());
  EXPECT_EQ(Locale::posix, "en_US_POSIX");
}

}  // namespace
}  // namespace wk
