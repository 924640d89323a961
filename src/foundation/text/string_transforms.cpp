/*
 * Builds new strings along two routes. Trimming, reversal, slugs and character counts split the
 * text into grapheme clusters and keep, reorder or tally whole clusters, while the cleaning
 * functions chain literal replacements, each pass working on the output of the one before, so
 * their order matters. Lines, words and tags are found by walking byte offsets through the text.
 * The in-place forms compute a complete result first and only then assign it to the receiver.
 */
#include "foundation/text/string_transforms.h"

#include <map>
#include <set>

#include "foundation/text/string_compare.h"
#include "foundation/text/string_members.h"
#include "foundation/text/unicode_sets.h"
#include "platform/text/text.h"

namespace wk {

namespace {

std::string joined(const std::vector<std::string>& pieces, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += pieces[i];
  return out;
}

// Replaces every listed text by nothing, in the order given, each over the whole text.
std::string removingAll(std::string s, std::initializer_list<std::string_view> targets) {
  // An earlier removal can create a later target: once the line feed is gone, "&nb\nsp;" reads
  // "&nbsp;" and goes too.
  for (std::string_view t : targets) s = replace(s, t, "");
  return s;
}

bool isLineTerminator(char32_t c) {
  return c == 0x0A || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

CharacterSet CharacterSet::whitespacesAndNewlines() {
  return CharacterSet(text::isWhitespaceOrNewline);
}

CharacterSet CharacterSet::characters(std::string_view members) {
  std::set<char32_t> scalars;
  unicode::everyScalar(members, [&](char32_t c) { return scalars.insert(c), true; });
  return CharacterSet([scalars = std::move(scalars)](char32_t c) { return scalars.count(c) > 0; });
}

// True for an empty character, as no scalar fails the test. A space carrying a combining accent
// fails a blanks-only set on the accent.
bool CharacterSet::containsCharacter(std::string_view character) const {
  return unicode::everyScalar(character, [this](char32_t c) { return contains(c); });
}

std::string trimmed(std::string_view s) {
  return text::trimWhitespaceAndNewlines(s);
}

std::string& trim(std::string& s) {
  return s = trimmed(s);
}

// Goes from the longest run down: six spaces become three (four to one, two left over), and those
// three become one. The passes are not repeated, so eleven spaces end as two, by way of five and
// three.
std::string trimmedMore(std::string_view s) {
  std::string out = trimmed(s);
  for (std::string_view run : {"    ", "   ", "  "}) out = replace(out, run, " ");
  return out;
}

std::string trimmedLeft(std::string_view s, const CharacterSet& set) {
  auto cs = text::graphemes(s);
  for (std::size_t i = 0; i < cs.size(); ++i)
    if (!set.containsCharacter(cs[i])) return joined(cs, i, cs.size());
  return {};
}

std::string trimmedRight(std::string_view s, const CharacterSet& set) {
  auto cs = text::graphemes(s);
  for (std::size_t i = cs.size(); i > 0; --i)
    if (!set.containsCharacter(cs[i - 1])) return joined(cs, 0, i);
  return {};
}

std::string withoutSpacesAndNewLines(std::string_view s) {
  return removingAll(std::string(s), {" ", "\n"});
}

std::string lowercase(std::string_view s) {
  return text::lower(s);
}

std::int64_t length(std::string_view s) {
  return static_cast<std::int64_t>(text::graphemeCount(s));
}

std::string camelCased(std::string_view s) {
  std::string source = text::lower(s);
  if (source.find(' ') == std::string::npos) return source;
  auto [first, rest] = text::splitFirstGrapheme(source);
  // Capitalized before the spaces go, since they mark where words begin: "hello big world" becomes
  // "Hello Big World", then "HelloBigWorld", whose first character gives way to the lower-case
  // "h".
  std::string words = withoutSpacesAndNewLines(text::capitalized(source));
  return first + text::splitFirstGrapheme(words).second;
}

std::string& camelize(std::string& s) {
  return s = camelCased(s);
}

void firstCharacterUppercased(std::string& s) {
  if (s.empty()) return;
  auto [first, rest] = text::splitFirstGrapheme(s);
  s = text::upper(first) + rest;
}

std::string latinized(std::string_view s) {
  return comparisonForm(s, {CompareOptions::diacriticInsensitive});
}

std::string& latinize(std::string& s) {
  return s = latinized(s);
}

namespace {

// Case mapping can lengthen a character; cutting back to the first keeps a Character single, so
// uppercased turns "ß" into "S" where firstCharacterUppercased writes "SS".
Character firstCharacterOf(std::string_view s) {
  return {text::splitFirstGrapheme(s).first};
}

}  // namespace

Character lowercased(const Character& c) {
  return firstCharacterOf(text::lower(c.text));
}

Character uppercased(const Character& c) {
  return firstCharacterOf(text::upper(c.text));
}

std::string& reverse(std::string& s) {
  auto cs = text::graphemes(s);
  std::string out;
  out.reserve(s.size());
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) out += *it;
  return s = out;
}

std::string toSlug(std::string_view s) {
  auto cs = text::graphemes(replace(latinized(text::lower(s)), " ", "-"));
  std::string slug;
  // A cluster stays whole if one of its scalars is alphanumeric. Dropped punctuation can bring
  // hyphens together: "a . b" arrives as "a-.-b" and leaves the loop as "a--b", which the last
  // replacement makes "a-b".
  for (const std::string& c : cs)
    if (c == "-" || c == "&" || unicode::anyScalar(c, unicode::isAlphanumeric)) slug += c;
  std::size_t b = slug.find_first_not_of('-');
  if (b == std::string::npos) return {};
  std::size_t e = slug.find_last_not_of('-');
  return replace(std::string_view(slug).substr(b, e - b + 1), "--", "-");
}

// Scans the untouched s while deleting from result, so pos stays valid however much is removed. In
// "<b>hi</b>" the first scan takes nothing at "<", the second reads "<b" into tag and "<b>" is
// removed; the next pass skips ">hi", reads "</b" and removes "</b>", leaving "hi".
std::string flattenHTML(std::string_view s) {
  std::string result(s), tag;
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    pos += unicode::skipScalars(s.substr(pos), text::isWhitespaceOrNewline);
  };
  auto atEnd = [&] {
    return pos + unicode::skipScalars(s.substr(pos), text::isWhitespaceOrNewline) == s.size();
  };
  // Scans past blanks up to the mark (or the end); fails, moving nothing, when nothing is
  // scanned.
  auto scanUpTo = [&](char mark, std::string* into) {
    std::size_t save = pos;
    skipBlanks();
    std::size_t hit = std::min(s.find(mark, pos), s.size());
    if (hit == pos) {
      pos = save;
      return false;
    }
    if (into) *into = s.substr(pos, hit - pos);
    pos = hit;
    return true;
  };
  // Every pass moves the scanner: at "<" the second scan takes at least that "<", anywhere
  // else the first scan takes at least one character.
  while (!atEnd()) {
    scanUpTo('<', nullptr);
    scanUpTo('>', &tag);
    result = replace(result, tag + ">", "");
  }
  return trimmed(removingAll(result, {"\t", "\n", "&nbsp;"}));
}

std::string cleanFormat(std::string_view s) {
  std::string out = trimmedMore(text::lower(s));
  out = removingAll(out, {",", ".", "]", "   ", "  ", " ", "[", "-", "(", ")", "]"});
  // Trimmed again because removing punctuation can bare a tab or line feed at an end, as in "a\n."
  // without its full stop.
  return trimmed(out);
}

// A terminator at the very end opens no further line: "a\n" gives "a" alone, while "a\n\nb" gives
// "a", "" and "b".
std::vector<std::string> lines(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = start + unicode::skipScalars(s.substr(start),
                                                   [](char32_t c) { return !isLineTerminator(c); });
    out.emplace_back(s.substr(start, end - start));
    if (end == s.size()) break;
    std::size_t after = end + unicode::firstScalarLength(s.substr(end));
    // CR LF is one break; without this step the LF would add an empty line.
    if (s[end] == '\r' && after < s.size() && s[after] == '\n') ++after;
    start = after;
  }
  return out;
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) out.push_back(std::move(piece));
    // A moved-from string has an unspecified value, so it is cleared before being filled again.
    piece.clear();
  };
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t run = unicode::skipScalars(s.substr(pos), [](char32_t c) {
      return !text::isWhitespaceOrNewline(c) && !unicode::isPunctuation(c);
    });
    piece.append(s.substr(pos, run));
    pos += run;
    if (pos == s.size()) break;
    flush();
    pos += unicode::firstScalarLength(s.substr(pos));
  }
  flush();
  return out;
}

std::int64_t wordCount(std::string_view s) {
  return static_cast<std::int64_t>(words(s).size());
}

std::optional<Character> mostCommonCharacter(std::string_view s) {
  std::map<std::string, std::int64_t> counts;
  std::optional<Character> best;
  std::int64_t bestCount = 0;
  for (std::string& c : text::graphemes(withoutSpacesAndNewLines(s))) {
    // Counted before c is moved from below. Only a strictly larger count replaces best: "abab"
    // gives "a", but "abba" gives "b", which gets to two first.
    std::int64_t n = ++counts[c];
    if (n > bestCount) bestCount = n, best = Character{std::move(c)};
  }
  return best;
}

}  // namespace wk
