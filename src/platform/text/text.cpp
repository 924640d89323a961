/*
 * Wraps ICU behind functions that take and mostly return UTF-8. Text usually goes through u into a
 * UTF-16 UnicodeString, is worked on there and comes back through utf8; scanning, trimming and
 * percent coding work on the bytes directly. Ill-formed bytes turn into U+FFFD on the way in,
 * except where validity itself is the question. Many functions that can fail return nullopt, while
 * others fall back to a simpler result. The last part formats and parses numbers for a locale that
 * the caller names.
 */
#include "platform/text/text.h"

#include <unicode/brkiter.h>
#include <unicode/dcfmtsym.h>
#include <unicode/fmtable.h>
#include <unicode/normalizer2.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/rbnf.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace wk::text {

namespace {

// Ill-formed sequences become U+FFFD rather than an error. The size must fit in an int32_t.
icu::UnicodeString u(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Canonical decomposition, without non-spacing marks when dropMarks, case-folded when foldCase.
icu::UnicodeString decomposedFold(std::string_view s, bool dropMarks, bool foldCase) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString src = u(s);
  // Without the normalizer the text goes on undecomposed, so precomposed letters would keep their
  // accents.
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(src, status) : src;
  icu::UnicodeString out;
  if (!dropMarks) {
    out = decomposed;
  } else {
    // Walks by code point, since a mark can lie outside the BMP and take two units. "é" has become
    // "e" plus U+0301 by now, and only the "e" is kept. Spacing and enclosing marks are of other
    // categories and stay.
    for (int32_t i = 0; i < decomposed.length();) {
      UChar32 c = decomposed.char32At(i);
      if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
      i += U16_LENGTH(c);
    }
  }
  // Full folding can lengthen the text: "ß" becomes "ss".
  if (foldCase) out.foldCase();
  return out;
}

// The folded form used for case- and diacritic-insensitive containment.
icu::UnicodeString fold(std::string_view s) {
  return decomposedFold(s, true, true);
}

// Only these end a word for capitalized. A hyphen or a no-break space does not, so "well-known"
// counts as one word.
bool isWordDelimiter(UChar32 c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85;
}

}  // namespace

// Decomposes, folds and then recomposes to NFC, so that results can be compared byte by byte: "é"
// as one code point and as "e" plus U+0301 give the same bytes. If NFC is unavailable the
// decomposed form is returned.
std::string comparisonFold(std::string_view text, bool dropMarks, bool foldCase) {
  icu::UnicodeString s = decomposedFold(text, dropMarks, foldCase);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) s = nfc->normalize(s, status);
  return utf8(s);
}

bool isLetter(char32_t c) {
  // Marks count as letters, so a letter followed by a combining accent passes as a whole.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

bool isAlphanumeric(char32_t c) {
  // Takes in the whole number category, so "½" and Roman numeral signs pass here though
  // isDecimalDigit rejects them.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isDecimalDigit(char32_t c) {
  // True for the decimal digits of other scripts as well, not just 0 to 9; don't subtract '0' on
  // the strength of it.
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool isPunctuation(char32_t c) {
  // Symbols are a separate category: "+" and "$" are not punctuation here.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}

// Decodes the scalar at byte i and moves i past it. i must be below text.size(), as the macro
// reads the first byte unchecked. An ill-formed sequence gives U+FFFD and still moves i by at
// least one byte, so loops over the text end.
char32_t nextScalar(std::string_view text, std::size_t& i) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto at = static_cast<int64_t>(i);
  UChar32 c;
  U8_NEXT_OR_FFFD(s, at, static_cast<int64_t>(text.size()), c);
  i = static_cast<std::size_t>(at);
  return static_cast<char32_t>(c);
}

// A length in bytes: 0 for empty text, 1 for "e", 2 for a precomposed "é".
std::size_t firstScalarLength(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int64_t i = 0;
  if (!text.empty()) U8_FWD_1(s, i, static_cast<int64_t>(text.size()));
  return static_cast<std::size_t>(i);
}

std::u16string toUtf16(std::string_view s) {
  icu::UnicodeString us = u(s);
  // The buffer need not be NUL-terminated, hence the explicit length.
  return std::u16string(reinterpret_cast<const char16_t*>(us.getBuffer()),
                        static_cast<std::size_t>(us.length()));
}

std::string toUtf8(std::u16string_view s) {
  // An unpaired surrogate has no UTF-8 form and comes out as U+FFFD.
  return utf8(icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())));
}

// Converts twice: the first pass only measures, the second fills a string of exactly that size. An
// encoding name ICU doesn't know gives nullopt.
std::optional<std::string> decodedText(std::string_view bytes, const char* converter) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, void (*)(UConverter*)> cnv(ucnv_open(converter, &status), ucnv_close);
  if (U_FAILURE(status) || !cnv) return std::nullopt;
  // A byte sequence the encoding does not define fails the whole text, as does a cut-off one.
  ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  const auto length = static_cast<int32_t>(bytes.size());
  const int32_t needed = ucnv_toUChars(cnv.get(), nullptr, 0, bytes.data(), length, &status);
  // With no room given, an overflow error is the normal outcome of measuring; other failures mean
  // bad input.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  // ICU calls return at once on a failing status, so the overflow has to be cleared before the
  // second pass.
  status = U_ZERO_ERROR;
  // The extra unit is for the terminator, which lands on the string's own: 5 units of text are
  // written with a capacity of 6.
  ucnv_toUChars(cnv.get(), reinterpret_cast<UChar*>(out.data()), needed + 1, bytes.data(), length,
                &status);
  if (U_FAILURE(status)) return std::nullopt;
  return toUtf8(out);
}

// Counts what a reader sees as characters: "e" plus U+0301 is one, and so is a flag made of two
// regional indicators.
std::size_t graphemeCount(std::string_view text) {
  if (text.empty()) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString us = u(text);
  // Without a break iterator code points are counted, which gives a higher number for combined
  // characters.
  if (U_FAILURE(status)) return static_cast<std::size_t>(us.countChar32());
  it->setText(us);
  std::size_t n = 0;
  // The start is a boundary too but closes no cluster, so it isn't counted; each later boundary
  // ends exactly one.
  it->first();
  while (it->next() != icu::BreakIterator::DONE) ++n;
  return n;
}

std::vector<std::string> graphemes(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString us = u(text);
  if (U_FAILURE(status)) {
    // The fallback splits by code point, in line with the one in graphemeCount, so the two
    // functions agree on the number of pieces.
    for (int32_t i = 0; i < us.length(); i += U16_LENGTH(us.char32At(i)))
      out.push_back(utf8(icu::UnicodeString(us.char32At(i))));
    return out;
  }
  it->setText(us);
  int32_t start = it->first();
  // Consecutive boundaries delimit one cluster; joined together, the pieces give the text back,
  // with U+FFFD for ill-formed bytes.
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
    out.push_back(utf8(us.tempSubStringBetween(start, end)));
  return out;
}

std::pair<std::string, std::string> splitFirstGrapheme(std::string_view text) {
  if (text.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString us = u(text);
  // The first code point is the answer when no break iterator could be made, so a surrogate pair
  // isn't cut even then.
  int32_t end = U16_LENGTH(us.char32At(0));
  if (U_SUCCESS(status)) {
    it->setText(us);
    it->first();
    end = it->next();
  }
  return {utf8(us.tempSubString(0, end)), utf8(us.tempSubString(end))};
}

// Spaces within a line: the White_Space property without the line and paragraph breaks. Tab and
// no-break space pass; U+000A to U+000D, which include vertical tab and form feed, do not.
bool isWhitespace(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) &&
         !(c >= 0x0A && c <= 0x0D) && c != 0x85 && c != 0x2028 && c != 0x2029;
}

bool isWhitespaceOrNewline(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
  return trimmed(text, isWhitespaceOrNewline);
}

// Narrows a byte range [b, e) from both ends, one scalar at a time, and copies what is left. The
// recursion for ill-formed text goes one level deep, because its argument is then valid UTF-8;
// past that check the decoding below can't yield an error value.
std::string trimmed(std::string_view text, const CharacterSet& set) {
  // Bad bytes are read as U+FFFD first, as everywhere in this module.
  if (!isValidUtf8(text)) return trimmed(utf8(u(text)), set);
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int64_t b = 0, e = static_cast<int64_t>(text.size());
  while (b < e) {
    int64_t next = b;
    UChar32 c;
    U8_NEXT(s, next, e, c);
    if (!set(static_cast<char32_t>(c))) break;
    b = next;
  }
  while (e > b) {
    // Steps back over trail bytes to the lead byte. For a final "é" (C3 A9) it starts at A9 and
    // stops at C3. If the whole text is in the set, the first loop has left b equal to e and this
    // one doesn't run.
    int64_t start = e - 1;
    while (start > b && U8_IS_TRAIL(s[start])) --start;
    int64_t at = start;
    UChar32 c;
    U8_NEXT(s, at, e, c);
    if (!set(static_cast<char32_t>(c))) break;
    e = start;
  }
  return std::string(text.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b)));
}

// Compares the NFD forms, so "é" equals "e" plus U+0301, while case and accents still count. The
// byte and ASCII checks settle the common cases without ICU.
bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  auto ascii = [](std::string_view s) {
    for (char c : s)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  };
  // An ASCII text is its own decomposition; a non-ASCII one may still decompose to ASCII
  // (KELVIN SIGN to "K"), so only two ASCII texts can be decided here.
  if (ascii(a) && ascii(b)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  // Texts that differ in bytes count as different when they can't be normalized.
  if (U_FAILURE(status)) return false;
  icu::UnicodeString da = nfd->normalize(u(a), status);
  icu::UnicodeString db = nfd->normalize(u(b), status);
  return U_SUCCESS(status) && da == db;
}

bool isValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // Negative for anything ill-formed: a stray trail byte, a cut-off sequence, an overlong form
    // or an encoded surrogate.
    if (c < 0) return false;
  }
  return true;
}

std::string upper(std::string_view text) {
  // The root locale keeps the result independent of the user's language: "i" gives "I" even on a
  // Turkish system. The text can grow, as "ß" becomes "SS".
  return utf8(u(text).toUpper(icu::Locale::getRoot()));
}

std::string lower(std::string_view text) {
  return utf8(u(text).toLower(icu::Locale::getRoot()));
}

// Titlecases the first code point of each word and lowercases the rest, so "hELLO wORLD" becomes
// "Hello World". The first code point uses up the word start whatever it is: "(ABC" becomes
// "(abc".
std::string capitalized(std::string_view text) {
  icu::UnicodeString us = u(text), out;
  bool atWordStart = true;
  for (int32_t i = 0; i < us.length();) {
    UChar32 c = us.char32At(i);
    int32_t len = U16_LENGTH(c);
    icu::UnicodeString one(c);
    if (isWordDelimiter(c)) {
      out.append(c);
      atWordStart = true;
    } else if (atWordStart) {
      // Title case rather than upper case, because the two differ for some characters: "ß" gives
      // "Ss", not "SS". The options stop ICU from looking for a word start of its own and from
      // lowercasing.
      out.append(one.toTitle(nullptr, icu::Locale::getRoot(),
                             U_TITLECASE_NO_BREAK_ADJUSTMENT | U_TITLECASE_NO_LOWERCASE));
      atWordStart = false;
    } else {
      out.append(one.toLower(icu::Locale::getRoot()));
    }
    i += len;
  }
  return utf8(out);
}

bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view needle) {
  if (needle.empty()) return false;
  icu::UnicodeString n = fold(needle);
  // A needle made only of non-spacing marks folds to nothing and is treated like an empty one.
  if (n.isEmpty()) return false;
  // Both sides get the same folding: "CAFE" is found in "Café" because each contains "cafe".
  return fold(text).indexOf(n) >= 0;
}

// Match-engine steps, each on the order of a millisecond: generous for any honest text.
constexpr int32_t kRegexWorkLimit = 200;
// Backtracking stack in bytes (ICU's default is 8 MB per matcher).
constexpr int32_t kRegexStackLimit = 1 << 20;

// A matcher that owns its compiled pattern and gives up with a failure status instead of running
// for ever on a catastrophic pattern. It reads input in place: input must outlive it.
std::unique_ptr<icu::RegexMatcher> boundedMatcher(std::string_view pattern,
                                                  const icu::UnicodeString& input) {
  UErrorCode status = U_ZERO_ERROR;
  auto m = std::make_unique<icu::RegexMatcher>(u(pattern), input, 0, status);
  m->setTimeLimit(kRegexWorkLimit, status);
  m->setStackLimit(kRegexStackLimit, status);
  // One check covers all three calls, as ICU's setters do nothing once the status has failed. A
  // syntax error in the pattern ends here as null.
  if (U_FAILURE(status)) return nullptr;
  return m;
}

// The pattern has to cover the whole text: "b" doesn't match "abc" here, though regexFinds accepts
// it. nullopt means there was no answer (a bad pattern or a limit reached) and must be kept apart
// from false.
std::optional<bool> regexMatchesWhole(std::string_view text, std::string_view pattern) {
  // A named local, because the matcher reads it in place until the function returns.
  icu::UnicodeString input = u(text);
  auto m = boundedMatcher(pattern, input);
  if (!m) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  bool result = m->matches(status);
  if (U_FAILURE(status)) return std::nullopt;
  return result;
}

std::optional<bool> regexFinds(std::string_view text, std::string_view pattern) {
  icu::UnicodeString input = u(text);
  auto m = boundedMatcher(pattern, input);
  if (!m) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Searches from the start and stops at the first match; running into the time or stack limit
  // shows up as a failing status, not as false.
  bool found = m->find(0, status);
  if (U_FAILURE(status)) return std::nullopt;
  return found;
}

std::optional<std::vector<Utf16Range>> regexMatchRanges(std::u16string_view text,
                                                        std::string_view pattern) {
  // Aliases the caller's units instead of copying them, so the offsets found are offsets into text
  // itself.
  icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
  auto m = boundedMatcher(pattern, input);
  if (!m) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::vector<Utf16Range> ranges;
  // Each call goes on after the previous match, and ICU moves ahead by itself after an empty one,
  // so the loop ends.
  while (m->find(status)) {
    int32_t start = m->start(status);
    int32_t end = m->end(status);
    if (U_FAILURE(status)) break;
    // Stored as start and length: a match from 2 to 5 gives 2 and 3.
    ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
  }
  // A limit reached halfway discards the ranges found so far, so a caller never takes a partial
  // list for a full one.
  if (U_FAILURE(status)) return std::nullopt;
  return ranges;
}

// Reads the longest number at the start and ignores what follows: " 12.5kg" gives 12.5. The
// separator is always "." whatever the locale. Since a digit is required, words such as "inf" and
// "nan" give nullopt. The code first finds the end p of the number by hand and then has from_chars
// convert just that stretch.
std::optional<double> scanDouble(std::string_view text) {
  icu::UnicodeString us = u(text);
  int32_t i = 0;
  while (i < us.length() && isWhitespaceOrNewline(static_cast<char32_t>(us.char32At(i))))
    i += U16_LENGTH(us.char32At(i));
  std::string rest = utf8(us.tempSubString(i));
  std::size_t p = 0;
  auto digits = [&] {
    std::size_t start = p;
    while (p < rest.size() && rest[p] >= '0' && rest[p] <= '9') ++p;
    return p - start;
  };
  if (p < rest.size() && (rest[p] == '+' || rest[p] == '-')) ++p;
  std::size_t intDigits = digits();
  std::size_t fracDigits = 0;
  if (p < rest.size() && rest[p] == '.') {
    std::size_t save = p++;
    fracDigits = digits();
    // One side of the point needs a digit: "5." and ".5" are numbers, a lone "." is not.
    if (fracDigits == 0 && intDigits == 0) p = save;
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (p < rest.size() && (rest[p] == 'e' || rest[p] == 'E')) {
    std::size_t save = p++;
    if (p < rest.size() && (rest[p] == '+' || rest[p] == '-')) ++p;
    // An "e" without digits belongs to the text after the number: "2em" gives 2, and so does
    // "2e+".
    if (digits() == 0) p = save;
  }
  const char* b = rest.data();
  // from_chars accepts a leading minus but no plus.
  if (*b == '+') ++b;
  double out = 0;
  auto r = std::from_chars(b, rest.data() + p, out);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow scans as an infinity of the right sign, underflow as zero.
    return rest[0] == '-' ? -HUGE_VAL : (intDigits > 0 ? HUGE_VAL : 0.0);
  }
  if (r.ec != std::errc()) return std::nullopt;
  return out;
}

// Works byte by byte, so "é" becomes "%C3%A9" and a space "%20", not "+". Bytes listed in keep
// pass through; with "%" among them, escapes already in the text stay as they are.
std::string percentEncoded(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || keep.find(ch) != std::string_view::npos) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first, in upper-case digits: "/" is 0x2F and gives "%2F".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

// Strict: a broken escape fails the whole text instead of being passed through. "+" stays a plus
// sign.
std::optional<std::string> percentDecoded(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: in "a%4" the percent sign is at 1 and 1 + 2 reaches
    // the size 3, so it fails.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "%4A" gives 4 * 16 + 10 = 74, the letter J.
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  // Checked on the finished result, because one character may be spread over several escapes.
  if (!isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace wk::text

namespace wk::text {
namespace {

std::optional<std::string> formatted(const icu::NumberFormat& format,
                                     const icu::Formattable& value) {
  icu::UnicodeString out;
  UErrorCode status = U_ZERO_ERROR;
  format.format(value, out, status);
  // Empty output is treated as a failure, so callers get either some text or nullopt.
  if (U_FAILURE(status) || out.isEmpty()) return std::nullopt;
  return utf8(out);
}

std::optional<std::string> ruleBased(icu::URBNFRuleSetTag tag, const icu::Formattable& value,
                                     std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  // A string_view need not end in NUL, so it is copied before its pointer goes to ICU.
  icu::RuleBasedNumberFormat format(tag, icu::Locale(std::string(locale).c_str()), status);
  if (U_FAILURE(status)) return std::nullopt;
  return formatted(format, value);
}

}  // namespace

// Digits with the locale's ordinal ending: 21 gives "21st" in English.
std::optional<std::string> ordinalText(std::int64_t value, std::string_view locale) {
  return ruleBased(icu::URBNF_ORDINAL, icu::Formattable(static_cast<int64_t>(value)), locale);
}

// The number in words: 21 gives "twenty-one" in English.
std::optional<std::string> spelledOutText(std::int64_t value, std::string_view locale) {
  return ruleBased(icu::URBNF_SPELLOUT, icu::Formattable(static_cast<int64_t>(value)), locale);
}

std::optional<std::string> spelledOutText(double value, std::string_view locale) {
  return ruleBased(icu::URBNF_SPELLOUT, icu::Formattable(value), locale);
}

// Plain digits with the locale's separator, without grouping and without trailing zeros: in
// English 1234.50 gives "1234.5".
std::optional<std::string> decimalText(double value, int maxFractionDigits,
                                       std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createInstance(icu::Locale(std::string(locale).c_str()), status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  format->setGroupingUsed(false);
  format->setMinimumIntegerDigits(1);
  format->setMinimumFractionDigits(0);
  // A negative limit counts as 0.
  format->setMaximumFractionDigits(std::max(0, maxFractionDigits));
  // Cuts towards zero instead of rounding: with one digit allowed, 2.79 gives "2.7" and -2.79
  // gives "-2.7".
  format->setRoundingMode(icu::NumberFormat::kRoundDown);
  return formatted(*format, icu::Formattable(value));
}

// Accepts text only if all of it is a number in the locale's notation, unlike scanDouble, which
// takes a leading part.
std::optional<double> parseDecimalText(std::string_view text, std::string_view locale) {
  if (text.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createInstance(icu::Locale(std::string(locale).c_str()), status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  // With grouping off, English "1,234" stops at the comma and is rejected below.
  format->setGroupingUsed(false);
  format->setParseIntegerOnly(false);
  const icu::UnicodeString us = u(text);
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(us, result, position);
  // ICU is content with a numeric prefix: "12abc" parses up to index 2, so the end position has to
  // be compared with the length.
  if (position.getErrorIndex() >= 0 || position.getIndex() != us.length()) return std::nullopt;
  status = U_ZERO_ERROR;
  // The parse may yield an integer type; getDouble converts that as well.
  const double d = result.getDouble(status);
  if (U_FAILURE(status)) return std::nullopt;
  return d;
}

// Returned as a string because the separator can take several bytes in UTF-8. Falls back to "." so
// that the result is never empty.
std::string decimalSeparator(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(icu::Locale(std::string(locale).c_str()), status);
  if (U_FAILURE(status)) return ".";
  const std::string out =
      utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  return out.empty() ? "." : out;
}

// Currency, symbol position, grouping and number of decimals all come from the locale: in en_US,
// 1234.5 gives "$1,234.50".
std::optional<std::string> currencyText(double value, std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(icu::Locale(std::string(locale).c_str()), status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  return formatted(*format, icu::Formattable(value));
}

}  // namespace wk::text
