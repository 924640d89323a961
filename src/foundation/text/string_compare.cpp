/*
 * Compares texts by grapheme cluster, with comparisonForm giving the folded form in which two
 * pieces count as equal. The prefix and suffix tests split both texts and line the shorter list up
 * at one end of the longer. The occurrence search folds both lists once, slides one along the
 * other and maps each hit back to bytes of the unfolded text.
 */
#include "foundation/text/string_compare.h"

#include <algorithm>
#include <vector>

#include "platform/text/text.h"

namespace wk {

namespace {

// The caller must make sure that offset + part.size() does not pass text.size(); nothing is
// checked here.
bool matchesCharacters(const std::vector<std::string>& text, const std::vector<std::string>& part,
                       std::size_t offset) {
  for (std::size_t i = 0; i < part.size(); ++i)
    if (!charactersEqual(text[offset + i], part[i])) return false;
  return true;
}

}  // namespace

std::string comparisonForm(std::string_view text, CompareOptions options) {
  bool literal = (options.bits & CompareOptions::literal) != 0;
  bool noMarks = (options.bits & CompareOptions::diacriticInsensitive) != 0;
  bool noCase = (options.bits & CompareOptions::caseInsensitive) != 0;
  // The literal bit skips folding only when it stands without the mark and case bits.
  if (literal && !noMarks && !noCase) return std::string(text);
  return text::comparisonFold(text, noMarks, noCase);
}

bool charactersEqual(std::string_view a, std::string_view b, CompareOptions options) {
  // Equal bytes have equal forms, so the cost of folding is spared.
  if (a == b) return true;
  return comparisonForm(a, options) == comparisonForm(b, options);
}

bool hasPrefixCharacters(std::string_view text, std::string_view prefix) {
  if (prefix.empty()) return true;
  auto t = text::graphemes(text), p = text::graphemes(prefix);
  return p.size() <= t.size() && matchesCharacters(t, p, 0);
}

bool hasSuffixCharacters(std::string_view text, std::string_view suffix) {
  if (suffix.empty()) return true;
  auto t = text::graphemes(text), p = text::graphemes(suffix);
  // The size test comes first because the unsigned difference would wrap for a suffix longer than
  // the text.
  return p.size() <= t.size() && matchesCharacters(t, p, t.size() - p.size());
}

std::vector<ByteRange> characterOccurrences(std::string_view text, std::string_view needle,
                                            std::size_t limit) {
  std::vector<ByteRange> out;
  if (needle.empty() || limit == 0) return out;
  const auto t = text::graphemes(text);
  std::vector<std::string> shown, wanted;
  // Entry i is the byte where character i starts, and one extra entry marks the end, so offsets[i
  // + n] exists for a match on the last character. "e" + U+0301 followed by "a" gives 0, 3, 4.
  std::vector<std::size_t> offsets{0};
  for (const std::string& g : t) {
    shown.push_back(comparisonForm(g));
    offsets.push_back(offsets.back() + g.size());
  }
  for (const std::string& g : text::graphemes(needle)) wanted.push_back(comparisonForm(g));
  const std::size_t n = wanted.size();
  // Written as a sum, since shown.size() - n would wrap for a needle longer than the text.
  for (std::size_t i = 0; i + n <= shown.size();) {
    if (std::equal(wanted.begin(), wanted.end(), shown.begin() + std::ptrdiff_t(i))) {
      out.push_back({offsets[i], offsets[i + n] - offsets[i]});
      if (out.size() == limit) break;
      // Jumping over the whole match keeps hits apart: "aa" in "aaaa" is found at 0 and 2, not at
      // 1.
      i += n;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace wk
