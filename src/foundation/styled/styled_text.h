// Styling of attributed text: whole-text underline, strike-through, colour and bold, styling of
// the ranges a pattern or a literal text matches, concatenation, range setters, and HTML read
// into attributed text. Every styling adds attributes (the other attributes of a character
// stay); ranges are UTF-16 units and, as the attributed text has it, are cut at the text's end.
#pragma once

#include <QFont>
#include <QUrl>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/text/text.h"
#include "platform/ui/attributed_text.h"

namespace wk {

// Attribute names beside the ones of the attributed text itself. Underline and strike-through
// styles are numbers (1: a single line); a link is its URL's encoded text.
inline constexpr const char* kBackgroundColorAttribute = "backgroundColor";
inline constexpr const char* kUnderlineStyleAttribute = "underlineStyle";
inline constexpr const char* kStrikethroughStyleAttribute = "strikethroughStyle";
inline constexpr const char* kToolTipAttribute = "toolTip";
inline constexpr const char* kLinkAttribute = "link";

// A copy of the text with the attribute over all of it.
AttributedText underlined(const AttributedText& text);
AttributedText struckthrough(const AttributedText& text);
AttributedText colored(const AttributedText& text, const Color& color);

// The attributes of the first character; none for an empty text.
TextAttributes attributes(const AttributedText& text);

// A copy with the attributes added over every match of the ICU pattern, in match order. An
// invalid pattern, or one that runs past the search's work limit, gives the text unchanged.
AttributedText applyingToRangesMatching(const AttributedText& text,
                                        const TextAttributes& attributes, std::string_view pattern);
// The same for every occurrence of the target taken literally ("a.c" does not style "abc").
AttributedText applyingToOccurrencesOf(const AttributedText& text, const TextAttributes& attributes,
                                       std::string_view target);

// Concatenation; a plain text joins without attributes.
AttributedText operator+(const AttributedText& left, const AttributedText& right);
AttributedText operator+(const AttributedText& left, std::string_view right);
AttributedText& operator+=(AttributedText& left, const AttributedText& right);
AttributedText& operator+=(AttributedText& left, std::string_view right);

// Attributed text made from a plain text, the attribute over all of it. Bold is the
// application's font, bold, at its size.
AttributedText bold(std::string_view text);
AttributedText underline(std::string_view text);
AttributedText strikethrough(std::string_view text);
AttributedText colored(std::string_view text, const Color& color);

// What the paragraph-style setter carries: the alignment (Qt::Alignment flags), stored as a
// number under kParagraphAlignmentAttribute.
struct ParagraphStyle {
  Qt::Alignment alignment = Qt::AlignLeft;
};

// Range setters, changing the text in place.
using text::Utf16Range;
void addAttributes(AttributedText& text, const QFont& font, Utf16Range range);
void addAttributes(AttributedText& text, const ParagraphStyle& style, Utf16Range range);
void addAttributesText(AttributedText& text, const Color& color, Utf16Range range);
void addAttributesBG(AttributedText& text, const Color& color, Utf16Range range);
void addAttributesBGnText(AttributedText& text, const Color& background,
                          const Color& foregroundColor, Utf16Range range);
void addAttributesToolTip(AttributedText& text, std::string_view toolTip, Utf16Range range);
void addAttributesLinks(AttributedText& text, const QUrl& url, Utf16Range range);

// The HTML text read as attributed text: paragraphs joined by line breaks, fonts (bold,
// italic, size), colours, underline, strike-through, links and tool tips from the markup.
// Images, style sheets and other resources the markup names are never loaded, neither from
// the network nor from files. An empty text gives an empty attributed text.
AttributedText convertHtml(std::string_view html);

}  // namespace wk
