// What the weather screens share: reading a stored record's texts, the temperature label text,
// the unit letter's colour, the label panel's layout and the scene's sky from a panel's colours.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "platform/graphics/color.h"
#include "platform/render/frame.h"
#include "weatherdata/convert/weather_convert.h"

class QLabel;
class QObject;
class QWidget;

namespace wk {

class ViewController;

// Buttons under root send the action their form names ("action" property) to target, with
// themselves as sender; nothing once target has gone.
void connectFormActions(QObject* target, QWidget* root);

// The text of a record's value; "" when the record has no text there.
std::string recordText(const Dictionary& record, std::string_view key);

// The record's "TempC" for the scene; NaN (no temperature band) when it is not a number.
float sceneCelsius(const Dictionary& record);

// "%.1f" without the process locale, then every ".0" dropped: 21.0 -> "21", 21.5 -> "21.5".
std::string temperatureText(float value);

// The unit letter reads like the temperature beside it (it is not one of the panel's four
// recoloured labels); no label, nothing.
void colourUnitLetter(QWidget* label, bool night, const Color& base);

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

// Views drawn in the toolkit's own colours (the popover's field and list, the details' tab bar)
// take the dark palette while the desktop prefers the dark style; the light style leaves them.
void followInterfaceStyle(QWidget* view);

// Escape closes the window of the controller that presenter showed last, as it closes the
// desktop's other small windows; nothing when it shows none.
void closeLastPresentedOnEscape(ViewController* presenter);

// The scene's sky follows the panel's gradient, top to bottom.
std::optional<render::SkyGradient> skyOf(const std::vector<Color>& colours);

}  // namespace wk
