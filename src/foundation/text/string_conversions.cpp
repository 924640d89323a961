/*
 * Turns texts into numbers, dates, URLs, JSON values and character lists, and encodes or decodes
 * them. Number readers with a locale share one parser, integers go through the strict int_, and
 * the date readers differ only in format and in whether the text is prepared first. Failure
 * travels as an empty optional from the platform call to the caller, except where a fallback
 * replaces it, as in urlDecoded and toDictionary.
 */
#include "foundation/text/string_conversions.h"

#include <QByteArray>

#include <charconv>
#include <memory>

#include "foundation/text/unicode_sets.h"
#include "platform/json/json.h"
#include "platform/net/url.h"
#include "platform/text/text.h"
#include "platform/time/date_formatter.h"

namespace wk {

namespace {

// The current locale is looked up on each call, so a change of the time context affects the next
// conversion.
std::optional<double> parseLocaleNumber(std::string_view s, const std::string& locale) {
  return text::parseDecimalText(s, locale.empty() ? TimeContext::current().locale : locale);
}

// With prepare set, the formatter gets the current zone and the text is trimmed and lower-cased;
// without it, the formatter keeps its own zone and sees the text untouched.
std::optional<Date> parseDate(std::string_view s, std::string_view format, bool prepare) {
  DateFormatter f;
  f.setDateFormat(std::string(format));
  if (!prepare) return f.date(s);
  f.setTimeZone(TimeContext::current().defaultTimeZone);
  return f.date(text::lower(text::trimWhitespaceAndNewlines(s)));
}

}  // namespace

std::optional<std::int64_t> int_(std::string_view s) {
  std::string_view digits = s;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // from_chars takes a "-" itself but no "+"; "+-1" must still fail.
  if (s.size() > digits.size() && !digits.empty() && digits.front() == '-') return std::nullopt;
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: ec reports a missing number or one beyond 64 bits
  // ("9223372036854775808"), while end catches trailing text, as in "12a", where parsing stops
  // after "12" without an error.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> toUInt(std::string_view s) {
  // Trimming comes first because int_ rejects blanks. "-0" parses to 0 and so passes the sign
  // test.
  auto v = int_(text::trimWhitespaceAndNewlines(s));
  if (!v || *v < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*v);
}

std::optional<float> float_(std::string_view s, const std::string& locale) {
  auto d = parseLocaleNumber(s, locale);
  if (!d) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<double> double_(std::string_view s, const std::string& locale) {
  return parseLocaleNumber(s, locale);
}

std::optional<double> cgFloat(std::string_view s, const std::string& locale) {
  return parseLocaleNumber(s, locale);
}

std::optional<bool> bool_(std::string_view s) {
  std::string t = text::lower(text::trimWhitespaceAndNewlines(s));
  if (t == "true" || t == "yes" || t == "1") return true;
  if (t == "false" || t == "no" || t == "0") return false;
  return std::nullopt;
}

std::optional<Date> date(std::string_view s) {
  return parseDate(s, "yyyy-MM-dd", true);
}

std::optional<Date> dateTime(std::string_view s) {
  return parseDate(s, "yyyy-MM-dd HH:mm:ss", true);
}

std::optional<Date> date(std::string_view s, std::string_view format) {
  return parseDate(s, format, false);
}

std::optional<QUrl> url(std::string_view s) {
  return urlReferenceFromText(s);
}

std::optional<std::string> base64Encoded(std::string_view s) {
  // toBase64 would encode any bytes, so text that is not UTF-8 has to be turned away beforehand.
  if (!text::isValidUtf8(s)) return std::nullopt;
  QByteArray bytes(s.data(), static_cast<qsizetype>(s.size()));
  return bytes.toBase64().toStdString();
}

std::optional<std::string> base64Decoded(std::string_view s) {
  // Padding is required, as the platform decoder without options has it.
  if (s.size() % 4 != 0) return std::nullopt;
  // Without the abort option Qt skips characters outside the alphabet and decodes the rest, so a
  // blank or line break would go unnoticed.
  auto decoded =
      QByteArray::fromBase64Encoding(QByteArray(s.data(), static_cast<qsizetype>(s.size())),
                                     QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  std::string out = decoded.decoded.toStdString();
  // Well-formed Base64 can still hold bytes that are no text: "/w==" decodes to the single byte
  // 0xFF and gives nullopt.
  if (!text::isValidUtf8(out)) return std::nullopt;
  return out;
}

std::string urlEncoded(std::string_view s) {
  // Beyond the unreserved characters a host may hold the sub-delimiters, ":" and brackets.
  return text::percentEncoded(s, "!$&'()*+,;=:[]");
}

std::string urlDecoded(std::string_view s) {
  // A failed decoding falls back to the input, which is also what leaves the receiver of urlDecode
  // as it was.
  return text::percentDecoded(s).value_or(std::string(s));
}

std::string& urlEncode(std::string& s) {
  // urlEncoded returns a string of its own, finished before the assignment, so s is not
  // overwritten while it is being read.
  return s = urlEncoded(s);
}

std::string& urlDecode(std::string& s) {
  return s = urlDecoded(s);
}

Dictionary toDictionary(std::string_view s) {
  json::ReadResult r = json::read(s);
  // Valid JSON whose root is not an object has no dictionary to point to, so it ends in the same
  // empty result as a parse error.
  if (!r.ok() || !r.value.asDictionary()) return {};
  return *r.value.asDictionary();
}

std::optional<Value> toJSON(std::string_view s) {
  json::ReadResult r = json::read(s);
  if (!r.ok()) return std::nullopt;
  return r.value;
}

QString nsString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::vector<Character> charactersArray(std::string_view s) {
  std::vector<Character> out;
  // The loop variable is a non-const reference so that each cluster can be moved out of the
  // temporary list instead of copied.
  for (std::string& c : text::graphemes(s)) out.push_back({std::move(c)});
  return out;
}

std::vector<std::int64_t> unicodeArray(std::string_view s) {
  std::vector<std::int64_t> out;
  // The callback must return true to keep the walk going; the comma expression supplies it because
  // push_back returns nothing. "e" + U+0301 yields 101 and 769, two entries for one character.
  unicode::everyScalar(s, [&](char32_t c) { return out.push_back(c), true; });
  return out;
}

}  // namespace wk
