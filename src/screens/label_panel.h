// The main view's label panel: its layout around the form's labels, the place glyph, and the font
// size at which a text fits its room.
#pragma once

#include <functional>

#include "platform/graphics/color.h"

class QLabel;
class QWidget;

namespace wk {

// The location glyph beside a place name: a map pin drawn as an outline, like the weather icons,
// in the colour given (the place label's), at the label's size and the screen's pixel ratio.
void setLocationGlyph(QLabel* label, const Color& colour);

// The point size, from `full` down to 8, at which a text `width(size)` pixels wide fits `room`:
// `full` where it fits, 8 where nothing does. The width is near enough proportional to the size;
// further steps make up for hinting.
double pointSizeToFit(double full, int room, const std::function<int(double size)>& width);

// Lays the main view's label panel out as its texts need: the unit letter beside the number
// whatever its width, the place after its glyph, the feels-like value after a caption (made here,
// after the form's four labels, so their order stays), and the panel as tall as its content. The
// number's font shrinks where the panel is too narrow for it (a long negative number, a large
// text size), or where the wrapped texts would otherwise reach the controls under the panel; the
// panel never grows wider than its parent. Returns the caption; nullptr when the panel lacks the
// form's labels.
QLabel* layOutLabelPanel(QWidget* panel);

}  // namespace wk
