/*
 * Checks text whose attributes are held as consecutive runs over UTF-16 offsets. Changing a range
 * splits runs at its edges, and neighbours that end up equal merge again.
 */
#include "platform/ui/attributed_text.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

std::vector<std::pair<std::size_t, std::size_t>> spans(const AttributedText& t) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const auto& r : t.runs()) out.emplace_back(r.location, r.length);
  return out;
}

TEST(AttributedText, RunsSplitAndMergeOverUtf16Ranges) {
  // "a😀b": the emoji takes two UTF-16 units.
  AttributedText t("a\U0001F600b", {{"font", 12.0}});
  ASSERT_EQ(t.length(), 4u);
  // Units 1 and 2 are the emoji, so the single run {0, 4} becomes {0, 1}, {1, 2} and {3, 1}.
  t.addAttribute("Tag", true, 1, 2);
  EXPECT_EQ(spans(t), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 2}, {3, 1}}));
  EXPECT_EQ(t.attributesAt(2).count("Tag"), 1u);
  EXPECT_EQ(std::get<double>(t.attributesAt(3).at("font")), 12.0);
  t.removeAttribute("Tag", 0, 99);  // past the end: cut to it
  EXPECT_EQ(spans(t), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}}));
  t.setAttributes({}, 9, 1);  // starts past the end: nothing
  EXPECT_EQ(t.runs().size(), 1u);
  EXPECT_EQ(t.string(), "a\U0001F600b");
  // Valid positions are 0 to 3, so the length itself has no run.
  EXPECT_EQ(t.runAt(4), nullptr);
}

TEST(AttributedText, EnumeratesLastRunFirstWhenAsked) {
  AttributedText t("abc");
  t.addAttribute(kForegroundColorAttribute, Color{1, 0, 0, 1}, 1, 1);
  std::vector<std::size_t> order;
  // Attributing "b" splits "abc" into three runs, and the true flag visits them from the last to
  // the first.
  t.enumerateRuns([&](const AttributedText::Run& r) { order.push_back(r.location); }, true);
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 1, 0}));
  EXPECT_TRUE(AttributedText().runs().empty());
}

}  // namespace
}  // namespace wk
