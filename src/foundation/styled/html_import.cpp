#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "foundation/styled/styled_text.h"
#include "platform/graphics/color_qt.h"

namespace wk {

namespace {

// A document that loads nothing the markup names: no images, style sheets or other resources,
// from the network or from files, so reading HTML reaches no path or host it gives.
class ResourceFreeDocument : public QTextDocument {
 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

TextAttributes attributesOf(const QTextCharFormat& format, const QTextBlockFormat& block) {
  TextAttributes out{{kFontAttribute, format.font()}};
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    out[kForegroundColorAttribute] = fromQColor(format.foreground().color());
  if (format.hasProperty(QTextFormat::BackgroundBrush))
    out[kBackgroundColorAttribute] = fromQColor(format.background().color());
  if (format.fontUnderline()) out[kUnderlineStyleAttribute] = 1LL;
  if (format.fontStrikeOut()) out[kStrikethroughStyleAttribute] = 1LL;
  if (!format.toolTip().isEmpty()) out[kToolTipAttribute] = format.toolTip().toStdString();
  if (format.isAnchor() && !format.anchorHref().isEmpty())
    out[kLinkAttribute] = format.anchorHref().toStdString();
  if (block.hasProperty(QTextFormat::BlockAlignment))
    out[kParagraphAlignmentAttribute] = static_cast<long long>(block.alignment().toInt());
  return out;
}

}  // namespace

AttributedText convertHtml(std::string_view html) {
  if (html.empty()) return AttributedText();
  ResourceFreeDocument document;
  document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));

  // The text first, then its runs: paragraphs are joined by "\n", and a line break inside a
  // paragraph is one as well.
  struct Piece {
    QString text;
    TextAttributes attributes;
  };
  std::vector<Piece> pieces;
  QString whole;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      whole += u'\n';
      pieces.push_back(
          {QStringLiteral("\n"), attributesOf(block.charFormat(), block.blockFormat())});
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QString text = fragment.text();
      text.replace(QChar::LineSeparator, u'\n');
      whole += text;
      pieces.push_back({text, attributesOf(fragment.charFormat(), block.blockFormat())});
    }
  }
  AttributedText out(whole.toStdString());
  std::size_t location = 0;
  for (const Piece& piece : pieces) {
    const auto length = static_cast<std::size_t>(piece.text.size());
    out.setAttributes(piece.attributes, location, length);
    location += length;
  }
  return out;
}

}  // namespace wk
