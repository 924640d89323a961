// Conversions of texts to numbers, Booleans, dates, URLs, JSON values and arrays, and between
// text encodings (Base64, percent escapes); plus the small Boolean and character conversions.
// A failed conversion is nullopt or the documented fallback, never an exception. Locale-aware
// readers take an ICU locale identifier and default to the time context's locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QUrl>

#include "foundation/text/character.h"
#include "platform/core/value.h"
#include "platform/time/date.h"

namespace wk {

// Strict decimal integers: [+-]digits and nothing else, within 64 bits (" 12", "1,000" fail).
std::optional<std::int64_t> int_(std::string_view s);
inline std::optional<std::int64_t> ints(std::string_view s) {
  return int_(s);
}
inline std::int64_t intr(std::string_view s) {
  return int_(s).value_or(0);
}
// Trimmed of blanks first; nullopt for a negative value.
std::optional<std::uint64_t> toUInt(std::string_view s);

// The whole text as a number in the locale's notation, without grouping ("12,5" in de_DE).
// An empty locale means the current one.
std::optional<float> float_(std::string_view s, const std::string& locale = {});
std::optional<double> double_(std::string_view s, const std::string& locale = {});
std::optional<double> cgFloat(std::string_view s, const std::string& locale = {});

// Trimmed and lower-cased: "true", "yes", "1" / "false", "no", "0"; anything else nullopt.
std::optional<bool> bool_(std::string_view s);

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" in the current zone, on the trimmed, lower-cased
// text; date(s, format) reads the text as it is.
std::optional<Date> date(std::string_view s);
std::optional<Date> dateTime(std::string_view s);
std::optional<Date> date(std::string_view s, std::string_view format);

// By the code base's one URL rule (platform/net/url.h).
std::optional<QUrl> url(std::string_view s);

// Standard Base64 of the UTF-8 bytes, padded, no line breaks; nullopt for text that is not
// UTF-8. Decoding takes only padded Base64 (no blanks or line breaks) of UTF-8 bytes.
std::optional<std::string> base64Encoded(std::string_view s);
std::optional<std::string> base64Decoded(std::string_view s);
// Construction of a text from Base64: the same as base64Decoded.
inline std::optional<std::string> fromBase64(std::string_view base64) {
  return base64Decoded(base64);
}

// Escapes everything but what a URL host may hold ("a b/c" -> "a%20b%2Fc"; "&", "=" stay).
std::string urlEncoded(std::string_view s);
// Escapes removed; the text unchanged when an escape is broken or the bytes are not UTF-8.
std::string urlDecoded(std::string_view s);
// In-place forms; the receiver stays as it is when the operation fails.
std::string& urlEncode(std::string& s);
std::string& urlDecode(std::string& s);

// The JSON object the text holds; an empty dictionary for anything else (array, scalar,
// invalid JSON, nesting past the reader's depth limit).
Dictionary toDictionary(std::string_view s);
// Any JSON object or array the text holds; nullopt when it does not parse.
std::optional<Value> toJSON(std::string_view s);

QString nsString(std::string_view s);
std::vector<Character> charactersArray(std::string_view s);
std::vector<std::int64_t> unicodeArray(std::string_view s);

// Constrained to bool itself, so a string literal never lands here.
template <std::same_as<bool> B>
std::int64_t int_(B b) {
  return b ? 1 : 0;
}
template <std::same_as<bool> B>
std::string string(B b) {
  return b ? "true" : "false";
}
// Only an ASCII digit gives a value ("٣" does not).
inline std::optional<std::int64_t> int_(const Character& c) {
  return int_(c.text);
}
inline std::string string(const Character& c) {
  return c.text;
}

}  // namespace wk
