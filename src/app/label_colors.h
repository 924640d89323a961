// Weather label colours: a weather panel's two-colour background follows a base colour (the
// sky), and its four labels turn white or black, whichever reads better on it, in one two-second
// ease-out animation. A newer animation of the same panel takes over from the colours shown.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/ui/layer.h"

namespace wk {

struct WeatherLabelColors {
  std::vector<Color> gradient;  // first, second
  double darkness = 0;          // of the colour the text stands on, 0 (white) to 1 (black)
  Color mainText, secondaryText;
};

// By day the gradient runs from the base colour to a brighter one and the text stands on the
// base; by night it runs from black to a dimmed base, on which the text stands. Darkness 0.4 or
// more gives white text (alpha 0.7), less black; the secondary labels take 0.7 of that alpha.
WeatherLabelColors weatherLabelColors(bool night, const Color& base);

// Animates the gradient layer's colours and the text colours of the panel's first four
// subviews (main label, then the three others) to weatherLabelColors. Subviews without text
// are left alone.
void animateLabelColors(bool night, const Color& base, QWidget* panel, GradientLayer& gradient);

// A label's text colour as animateLabelColors sets it.
Color labelTextColor(const QWidget* label);

}  // namespace wk
