// Members on URLs, requests, data and locales: query parameters read and appended, one query
// value, cutting the path or the scheme off, a request from a text, and data seen as bytes,
// text or JSON. URLs are QUrls read by the strict rules of platform/net; a text that makes no
// valid URL gives none. Query pairs keep their order; what is appended is percent-encoded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QUrl>

#include "platform/core/value.h"
#include "platform/json/json.h"
#include "platform/net/url_session.h"

namespace wk {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The query as name -> value, percent-decoded: a later pair replaces an earlier value and a
// name without "=" removes it ("a=1&a" gives {}). Nothing when the URL has no query at all;
// an empty query ("?") gives an empty map.
std::optional<std::map<std::string, std::string>> queryParameters(const QUrl& url);
// The URL with the pairs appended, in the given order, after the existing query, which is
// kept as it was; names and values are percent-encoded so they cannot add pairs of their own.
// An empty list still sets a (then empty) query. An invalid URL comes back unchanged.
QUrl appendingQueryParameters(const QUrl& url, const QueryPairs& parameters);
QUrl& appendQueryParameters(QUrl& url, const QueryPairs& parameters);
// The value of the first pair named exactly `name`; nothing when that pair has no value.
std::optional<std::string> queryValue(const QUrl& url, std::string_view name);
// The URL with every path component but the root removed ("ftp://h/a/b" -> "ftp://h/");
// query and fragment stay. A URL without a path is returned as it is.
QUrl deletingAllPathComponents(const QUrl& url);
QUrl& deleteAllPathComponents(QUrl& url);
// The text after the scheme and the three characters that usually follow it
// ("ftp://h/p" -> "h/p", "tel:12345" -> "345"), or after the leading "//" of a URL without a
// scheme; a URL with neither comes back unchanged. Nothing when the rest is no URL.
std::optional<QUrl> droppedScheme(const QUrl& url);

// A request for the text's URL with the protocol's caching rules and a 60-second time-out;
// nothing when the text is no URL (an empty text included).
std::optional<UrlRequest> urlRequest(std::string_view urlString);

// Data as bytes, as text, and as JSON.
inline std::vector<std::uint8_t> bytes(const Bytes& data) {
  return data.data;
}
enum class TextEncoding {
  ascii,
  utf8,
  isoLatin1,
  isoLatin2,
  japaneseEUC,
  shiftJIS,
  iso2022JP,
  windowsCP1250,
  windowsCP1251,
  windowsCP1252,
  windowsCP1253,
  windowsCP1254,
  macOSRoman,
  utf16,  // byte order from a leading byte-order mark, big-endian without one
  utf16BigEndian,
  utf16LittleEndian,
  utf32,  // as utf16
  utf32BigEndian,
  utf32LittleEndian,
};
// The bytes decoded to UTF-8 text; nothing when they are not valid in the encoding.
std::optional<std::string> string(const Bytes& data, TextEncoding encoding);
// The parsed top-level value, or the parser's error.
json::ReadResult jsonObject(const Bytes& data, const json::ReadOptions& options = {});

// The fixed locale for machine-readable dates and numbers.
struct Locale {
  static constexpr std::string_view posix = "en_US_POSIX";
};

}  // namespace wk
