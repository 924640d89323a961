// TaggableTextField: a text field that draws the runs of its attributed value marked "Tag" as
// pill-shaped bubbles over its ordinary text, each with its own fill ("TaggedBackground"), outline
// ("TaggedBorderColor") and text colour ("TaggedForegroundColor"). A colour attribute that is
// missing or holds no colour takes its default: the selected-knob colour for fill and text, clear
// for the outline. Runs are laid out last first, so an earlier bubble lies over a later one. A
// tag run without a font of its own is measured and drawn in the field's font.
#pragma once

#include <QLineEdit>
#include <QRectF>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/ui/attributed_text.h"

namespace wk {

inline constexpr const char* kTagAttribute = "Tag";
inline constexpr const char* kTaggedBackgroundAttribute = "TaggedBackground";
inline constexpr const char* kTaggedBorderColorAttribute = "TaggedBorderColor";
inline constexpr const char* kTaggedForegroundColorAttribute = "TaggedForegroundColor";

// The fill and text colour of a tag without colours of its own.
Color selectedKnobColor();

// One bubble as drawn, in the field's coordinates (y down).
struct TagBubble {
  std::size_t location = 0, length = 0;
  QRectF textRect;    // where the tag's text is laid out
  QRectF bubbleRect;  // the pill; its corner radius is half its height
  Color fill, border, text;
  QFont font;
  QString string;
};

class TaggableTextField : public QLineEdit {
  Q_OBJECT

 public:
  explicit TaggableTextField(QWidget* parent = nullptr);

  const AttributedText& attributedValue() const { return value_; }
  // Also sets the field's plain text.
  void setAttributedValue(AttributedText value);

  // The bubbles of the tag runs in drawing order (last run first); none without tags.
  std::vector<TagBubble> tagBubbles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws one tag run's bubble: the pill, its outline and the run's text.
  void drawTagBubbles(QPainter& painter, const TagBubble& bubble) const;

  AttributedText value_;
};

}  // namespace wk
