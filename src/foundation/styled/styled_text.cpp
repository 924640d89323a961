/*
 * Styles attributed text by adding named attributes over ranges, and joins attributed texts while
 * keeping their runs. The functions that return a text work on a copy, while the range setters and
 * += change their argument. Whole-text styling, pattern styling and the setters each pass through
 * a small helper that calls addAttribute, so attributes under other names stay. The plain-text
 * forms wrap the string first and then use the attributed forms. Literal search is the pattern
 * search with the target quoted.
 */
#include "foundation/styled/styled_text.h"

#include <QGuiApplication>

#include "foundation/text/string_members.h"
#include "platform/graphics/color_qt.h"

namespace wk {

namespace {

void addOver(AttributedText& text, const TextAttributes& attributes, std::size_t location,
             std::size_t length) {
  for (const auto& [name, value] : attributes) text.addAttribute(name, value, location, length);
}

// Taking the text by value makes the copy that is changed and returned, so the caller's text stays
// as it was.
AttributedText withWhole(AttributedText text, const char* name, AttributeValue value) {
  text.addAttribute(name, std::move(value), 0, text.length());
  return text;
}

// The one body of the setters that add a single attribute over a range.
void addOne(AttributedText& text, const char* name, AttributeValue value, Utf16Range range) {
  text.addAttribute(name, std::move(value), range.location, range.length);
}

}  // namespace

// The style number is a long long, the same type convertHtml stores, so both sources of
// underlining look alike to a reader of the attribute.
AttributedText underlined(const AttributedText& text) {
  return withWhole(text, kUnderlineStyleAttribute, 1LL);
}

AttributedText struckthrough(const AttributedText& text) {
  return withWhole(text, kStrikethroughStyleAttribute, 1LL);
}

AttributedText colored(const AttributedText& text, const Color& color) {
  return withWhole(text, kForegroundColorAttribute, color);
}

TextAttributes attributes(const AttributedText& text) {
  return text.attributesAt(0);
}

AttributedText applyingToRangesMatching(const AttributedText& text,
                                        const TextAttributes& attributes,
                                        std::string_view pattern) {
  // The matches are found once, on the original. Adding attributes leaves the characters alone, so
  // the ranges stay valid in the copy while it is styled.
  auto matches = text::regexMatchRanges(text.utf16(), pattern);
  if (!matches) return text;
  AttributedText out = text;
  for (const Utf16Range& match : *matches) addOver(out, attributes, match.location, match.length);
  return out;
}

// The target is wrapped in \Q and \E, which switch off the pattern's special characters, and then
// handed to applyingToRangesMatching. A target of a\Eb becomes \Qa\E\\E\Qb\E.
AttributedText applyingToOccurrencesOf(const AttributedText& text, const TextAttributes& attributes,
                                       std::string_view target) {
  // A "\E" inside the target would end the quoting early; it is closed, matched as an escaped
  // backslash and "E", and the quoting reopened.
  std::string quoted = "\\Q" + replace(target, "\\E", "\\E\\\\E\\Q") + "\\E";
  return applyingToRangesMatching(text, attributes, quoted);
}

AttributedText operator+(const AttributedText& left, const AttributedText& right) {
  AttributedText out(left.string() + right.string());
  for (const AttributedText::Run& run : left.runs())
    out.setAttributes(run.attributes, run.location, run.length);
  // Runs of the right text count from its own start, so they move by the left length. With "ab" on
  // the left, a right run at 0 lands at 2. That length is in UTF-16 units like the run locations,
  // not in bytes of the string.
  for (const AttributedText::Run& run : right.runs())
    out.setAttributes(run.attributes, left.length() + run.location, run.length);
  return out;
}

AttributedText operator+(const AttributedText& left, std::string_view right) {
  return left + AttributedText(std::string(right));
}

// The sum is built completely before it is assigned, so a text can be appended to itself.
AttributedText& operator+=(AttributedText& left, const AttributedText& right) {
  left = left + right;
  return left;
}

AttributedText& operator+=(AttributedText& left, std::string_view right) {
  left = left + right;
  return left;
}

AttributedText bold(std::string_view text) {
  // The application's font exists only with a GUI application; Qt's default font otherwise.
  QFont font = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                   ? QGuiApplication::font()
                   : QFont();
  // Only the weight of this local copy changes; the application's font keeps its own.
  font.setBold(true);
  return AttributedText(std::string(text), {{kFontAttribute, font}});
}

AttributedText underline(std::string_view text) {
  return underlined(AttributedText(std::string(text)));
}

AttributedText strikethrough(std::string_view text) {
  return struckthrough(AttributedText(std::string(text)));
}

// The wrapped text selects the overload for attributed text, so this does not call itself.
AttributedText colored(std::string_view text, const Color& color) {
  return colored(AttributedText(std::string(text)), color);
}

void addAttributes(AttributedText& text, const QFont& font, Utf16Range range) {
  addOne(text, kFontAttribute, font, range);
}

void addAttributes(AttributedText& text, const ParagraphStyle& style, Utf16Range range) {
  addOne(text, kParagraphAlignmentAttribute, static_cast<long long>(style.alignment.toInt()),
         range);
}

void addAttributesText(AttributedText& text, const Color& color, Utf16Range range) {
  addOne(text, kForegroundColorAttribute, color, range);
}

void addAttributesBG(AttributedText& text, const Color& color, Utf16Range range) {
  addOne(text, kBackgroundColorAttribute, color, range);
}

// Background and foreground lie under different names, so the second call does not replace the
// first.
void addAttributesBGnText(AttributedText& text, const Color& background,
                          const Color& foregroundColor, Utf16Range range) {
  addAttributesBG(text, background, range);
  addAttributesText(text, foregroundColor, range);
}

void addAttributesToolTip(AttributedText& text, std::string_view toolTip, Utf16Range range) {
  addOne(text, kToolTipAttribute, std::string(toolTip), range);
}

// The fully encoded form is stored, so a space in the URL's path becomes %20.
void addAttributesLinks(AttributedText& text, const QUrl& url, Utf16Range range) {
  addOne(text, kLinkAttribute, url.toString(QUrl::FullyEncoded).toStdString(), range);
}

}  // namespace wk
