/*
 * Checks styled text: helpers that return a restyled copy, setters that change a text in place,
 * concatenation and HTML import. Most tests reduce a text to its runs with spans() and compare
 * where attributes begin and end, then look up single values by position. Positions and lengths
 * are UTF-16 units. Fonts are involved, and Qt needs a QGuiApplication to exist before it works
 * with them.
 */
#include "foundation/styled/styled_text.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <fstream>

#include "test_support.h"

namespace wk {
namespace {

// Runs as (location, length, sorted attribute names) for compact comparison.
struct Span {
  std::size_t location, length;
  std::vector<std::string> names;
  // Names are compared in order, so an expected list has to be written in sorted order to match.
  friend bool operator==(const Span&, const Span&) = default;
  // Lets a failed comparison print readable runs; one without attributes shows as {3, 1,}.
  friend std::ostream& operator<<(std::ostream& os, const Span& s) {
    os << "{" << s.location << ", " << s.length << ",";
    for (const auto& n : s.names) os << " " << n;
    return os << "}";
  }
};
using Spans = std::vector<Span>;

// Attribute values are left out, so two runs that differ only in colour look alike here and need a
// separate check of the value.
Spans spans(const AttributedText& text) {
  Spans out;
  for (const auto& run : text.runs()) {
    Span span{run.location, run.length, {}};
    for (const auto& [name, value] : run.attributes) span.names.push_back(name);
    out.push_back(span);
  }
  return out;
}

const TextAttributes kRed{{kForegroundColorAttribute, Color{1, 0, 0, 1}}};

TEST(StyledText, WholeTextStylingAddsAndKeepsOtherAttributes) {
  const AttributedText boldText = bold("Rain");
  const AttributedText under = underlined(boldText);
  // A single run of length 4 shows that the underline joined the font on the same characters,
  // neither splitting the text nor replacing what was there.
  EXPECT_EQ(spans(under), (Spans{{0, 4, {kFontAttribute, kUnderlineStyleAttribute}}}));
  EXPECT_EQ(std::get<long long>(under.attributesAt(3).at(kUnderlineStyleAttribute)), 1);
  EXPECT_TRUE(std::get<QFont>(under.attributesAt(0).at(kFontAttribute)).bold());
  EXPECT_EQ(spans(boldText), (Spans{{0, 4, {kFontAttribute}}}));  // receiver unchanged

  const AttributedText both = colored(struckthrough(under), Color{0, 0, 1, 1});
  EXPECT_EQ(spans(both), (Spans{{0,
                                 4,
                                 {kFontAttribute, kForegroundColorAttribute,
                                  kStrikethroughStyleAttribute, kUnderlineStyleAttribute}}}));
  EXPECT_EQ(std::get<Color>(attributes(both).at(kForegroundColorAttribute)), (Color{0, 0, 1, 1}));

  // Attributes belong to characters, so styling an empty text has nothing to attach to and leaves
  // it empty.
  EXPECT_TRUE(underlined(AttributedText()).empty());
  EXPECT_TRUE(attributes(AttributedText()).empty());
}

TEST(StyledText, PlainTextStylesUseTheApplicationFont) {
  QFont font = std::get<QFont>(attributes(bold("x")).at(kFontAttribute));
  EXPECT_TRUE(font.bold());
  // Plain text has no font of its own, so bold starts from the application font and must keep its
  // size.
  EXPECT_EQ(font.pointSizeF(), QGuiApplication::font().pointSizeF());
  EXPECT_EQ(spans(underline("ab")), (Spans{{0, 2, {kUnderlineStyleAttribute}}}));
  EXPECT_EQ(spans(strikethrough("ab")), (Spans{{0, 2, {kStrikethroughStyleAttribute}}}));
  EXPECT_EQ(
      std::get<Color>(attributes(colored("ab", Color{0, 1, 0, 1})).at(kForegroundColorAttribute)),
      (Color{0, 1, 0, 1}));
}

TEST(StyledText, PatternAndLiteralStyling) {
  // The text holds both abc and a.c on purpose: as a pattern, a.c matches both because the dot
  // accepts any character, while as a literal it matches only the one at position 4.
  const AttributedText text("abc a.c");
  const Spans red2 = {
      {0, 3, {kForegroundColorAttribute}}, {3, 1, {}}, {4, 3, {kForegroundColorAttribute}}};
  EXPECT_EQ(spans(applyingToRangesMatching(text, kRed, "a.c")), red2);
  EXPECT_EQ(spans(applyingToOccurrencesOf(text, kRed, "a.c")),
            (Spans{{0, 4, {}}, {4, 3, {kForegroundColorAttribute}}}));
  // An invalid pattern changes nothing.
  EXPECT_EQ(applyingToRangesMatching(text, kRed, "("), text);
  // A valid pattern without a match returns an equal text, just as an invalid one does.
  EXPECT_EQ(applyingToRangesMatching(text, kRed, "x"), text);

  // Ranges are UTF-16 units: the emoji takes two.
  EXPECT_EQ(spans(applyingToOccurrencesOf(AttributedText("\U0001F327 rain"), kRed, "rain")),
            (Spans{{0, 3, {}}, {3, 4, {kForegroundColorAttribute}}}));
  // A target holding the quoting's own end marker still matches literally.
  EXPECT_EQ(spans(applyingToOccurrencesOf(AttributedText("x\\E*y"), kRed, "\\E*")),
            (Spans{{0, 1, {}}, {1, 3, {kForegroundColorAttribute}}, {4, 1, {}}}));
  // Adding keeps what is there: a bold match stays bold.
  AttributedText mixed = bold("ab") + "ab";
  // The pattern hits positions 1 and 3 of abab. Position 1 lies in the bold half and ends up with
  // both attributes, position 3 with the colour alone.
  EXPECT_EQ(spans(applyingToRangesMatching(mixed, kRed, "b")),
            (Spans{{0, 1, {kFontAttribute}},
                   {1, 1, {kFontAttribute, kForegroundColorAttribute}},
                   {2, 1, {}},
                   {3, 1, {kForegroundColorAttribute}}}));
}

TEST(StyledText, ConcatenationKeepsEachSidesRuns) {
  AttributedText left = underline("ab");
  // This copy is compared again after the appends below: changing left must not reach a copy taken
  // earlier.
  const AttributedText before = left;
  left += colored("\U0001F600", Color{1, 0, 0, 1});
  // Plain text appended after a coloured run does not take on its colour. It starts at position 4
  // because the emoji before it occupies two units.
  left += "c";
  EXPECT_EQ(left.string(), "ab\U0001F600c");
  EXPECT_EQ(
      spans(left),
      (Spans{{0, 2, {kUnderlineStyleAttribute}}, {2, 2, {kForegroundColorAttribute}}, {4, 1, {}}}));
  EXPECT_EQ(before, underline("ab"));
  EXPECT_EQ(spans(AttributedText("x") + underline("y")),
            (Spans{{0, 1, {}}, {1, 1, {kUnderlineStyleAttribute}}}));
  // Joining two empty texts must not leave a run of length zero behind, or the result would differ
  // from a fresh empty text.
  EXPECT_EQ(AttributedText() + "", AttributedText());
}

TEST(StyledText, RangeSettersAddTheirAttributes) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  AttributedText text("Sunny day");
  // The order of the colours matters: the first becomes the background and the second the
  // foreground, as the value checks below confirm.
  addAttributesBGnText(text, red, blue, {0, 5});
  addAttributesToolTip(text, "forecast", {6, 3});
  addAttributesLinks(text, QUrl("https://example.com/a b"), {6, 3});
  QFont font;
  font.setItalic(true);
  // This range falls inside the five coloured characters and splits them into runs of 2, 2 and 1,
  // each keeping both colours.
  addAttributes(text, font, {2, 2});
  addAttributes(text, ParagraphStyle{Qt::AlignRight}, {0, 9});
  // Only one character is left from position 8 in this text of nine, so the range shrinks to {8,
  // 1}. It falls within the link range, which therefore splits after two characters.
  addAttributesText(text, red, {8, 50});  // cut at the end

  const std::string align = kParagraphAlignmentAttribute;
  EXPECT_EQ(
      spans(text),
      (Spans{{0, 2, {kBackgroundColorAttribute, kForegroundColorAttribute, align}},
             {2, 2, {kBackgroundColorAttribute, kFontAttribute, kForegroundColorAttribute, align}},
             {4, 1, {kBackgroundColorAttribute, kForegroundColorAttribute, align}},
             {5, 1, {align}},
             {6, 2, {kLinkAttribute, align, kToolTipAttribute}},
             {8, 1, {kForegroundColorAttribute, kLinkAttribute, align, kToolTipAttribute}}}));
  EXPECT_EQ(std::get<Color>(text.attributesAt(0).at(kBackgroundColorAttribute)), red);
  EXPECT_EQ(std::get<Color>(text.attributesAt(0).at(kForegroundColorAttribute)), blue);
  // The link is stored as encoded text, not as a QUrl, so the space in the address reads %20.
  EXPECT_EQ(std::get<std::string>(text.attributesAt(7).at(kLinkAttribute)),
            "https://example.com/a%20b");
  // The alignment is stored as a long long; std::get throws when asked for a type other than the
  // one held.
  EXPECT_EQ(std::get<long long>(text.attributesAt(7).at(align)),
            static_cast<long long>(Qt::AlignRight));
}

TEST(HtmlImport, TextAndFormatsFromMarkup) {
  AttributedText boldX = convertHtml("<b>x</b>");
  EXPECT_EQ(boldX.string(), "x");
  EXPECT_TRUE(std::get<QFont>(attributes(boldX).at(kFontAttribute)).bold());
  EXPECT_TRUE(convertHtml("").empty());

  AttributedText page = convertHtml(
      "<p>Rain <i>later</i></p><p style='color:#ff0000'>Wind<br>"
      "<a href='https://example.com/w'>more</a></p>");
  // The paragraph break and the br each become one newline, and none follows the last paragraph.
  // The positions below count on this: later starts at 5, Wind at 11 and more at 16.
  EXPECT_EQ(page.string(), "Rain later\nWind\nmore");
  EXPECT_FALSE(std::get<QFont>(page.attributesAt(0).at(kFontAttribute)).italic());
  EXPECT_TRUE(std::get<QFont>(page.attributesAt(5).at(kFontAttribute)).italic());
  EXPECT_EQ(std::get<Color>(page.attributesAt(11).at(kForegroundColorAttribute)),
            (Color{1, 0, 0, 1}));
  EXPECT_EQ(std::get<std::string>(page.attributesAt(17).at(kLinkAttribute)),
            "https://example.com/w");
  // Position 12 is in Wind, the same paragraph as the link, so the link must cover its own text
  // only.
  EXPECT_EQ(page.attributesAt(12).count(kLinkAttribute), 0u);
}

TEST(HtmlImport, ResourcesNamedByTheMarkupAreNeverLoaded) {
  // A local style sheet the markup links would colour the text if it were read.
  testing::TempDir dir;
  // The stream closes at the end of this statement, so a complete style sheet is on disk before
  // the import runs.
  std::ofstream(dir.path() / "style.css") << "p { color: #ff0000; }";
  // The address is built from the real path, so the link points to an existing file. With a broken
  // link the text would stay uncoloured for the wrong reason.
  std::string url = QUrl::fromLocalFile(QString::fromStdString((dir.path() / "style.css").string()))
                        .toString()
                        .toStdString();
  AttributedText text = convertHtml("<html><head><link rel='stylesheet' type='text/css' href='" +
                                    url + "'></head><body><p>calm</p></body></html>");
  EXPECT_EQ(text.string(), "calm");
  // The sheet colours every paragraph, so a missing colour attribute shows that it was not
  // applied.
  EXPECT_EQ(attributes(text).count(kForegroundColorAttribute), 0u);
}

}  // namespace
}  // namespace wk
