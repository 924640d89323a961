// Weather label colours: a weather panel's two-colour background follows a base colour (the
// sky), and its four labels turn white or black, whichever reads better on it, in one two-second
// ease-out animation. A newer animation of the same panel takes over from the colours shown.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/ui/layer.h"

namespace wk {

// What the scene draws behind a text besides its sky: clouds only (labels near a window's top), or
// its ground too (a saved place's row, the control bar at a window's bottom).
enum class SceneBehind { Sky, Ground };

// What stands right behind a label panel: the gradient layer, which fades, a scene's sky, which
// takes the new colours at once, or the desktop, where the window is clear (its background
// hidden): any colour may stand there, and the scrim alone keeps the text readable.
enum class LabelBackdrop { Gradient, SetAtOnce, Desktop };

struct WeatherLabelColors {
  std::vector<Color> gradient;  // first, second
  double darkness = 0;          // of the colour the text stands on, 0 (white) to 1 (black)
  Color mainText, secondaryText;
  Color scrim;  // the band under the labels: dark under white text, light under black
};

// By day the gradient runs from the base colour to a brighter one and the text stands on the
// base; by night it runs from black to a dimmed base, on which the text stands. Darkness 0.4 or
// more gives white text, less black; the secondary labels are a little fainter. The text is
// nearly opaque and the scrim as faint as it can be while every label keeps a contrast of 4.5:1
// (with a margin for what the scene draws) against the gradient from its top down to `reach`
// (0 the top, 1 the bottom: how far down the labels stand).
WeatherLabelColors weatherLabelColors(bool night, const Color& base, double reach = 1.0,
                                      SceneBehind behind = SceneBehind::Sky);

// The faintest scrim under which glyphs drawn in `glyph` keep 4.5:1 (with the same margin for
// the scene, its ground included) on the gradient of (night, base) from `top` (0 the top, 1 the
// bottom) down to its bottom: dark under light glyphs, light under dark ones.
Color controlBarScrim(bool night, const Color& base, const Color& glyph, double top);

// WCAG contrast ratio of a colour drawn (with its alpha) over an opaque background.
double contrastRatio(const Color& text, const Color& background);

// Animates the gradient layer's colours, the text colours of the panel's first four subviews
// (main label, then the three others) and the scrim under the panel to weatherLabelColors.
// Subviews without text are left alone. The scrim is a sibling stacked right under the panel,
// a little larger, with soft edges; it is made on the first call. Over a fading gradient each
// frame's text is the one that reads on that frame's sky (it changes at once, never through
// grey) over the scrim it needs there, so every frame keeps 4.5:1; over a sky that a scene
// draws at once (LabelBackdrop::SetAtOnce) the text and scrim take their colours at once; over
// the desktop too (LabelBackdrop::Desktop), with the scrim under which the text keeps 4.5:1 over
// black and white alike. Each frame's colours (the gradient, texts and scrim as shown in it, the
// last frame exactly the end colours) go to `frame`, so that what else stands behind or beside the
// labels (a scene's drawn sky, a unit letter) moves in the same step; a frame of an animation that
// a newer one took over, or of a panel that has gone, is not shown.
void animateLabelColors(bool night, const Color& base, QWidget* panel, GradientLayer& gradient,
                        SceneBehind behind = SceneBehind::Sky,
                        LabelBackdrop backdrop = LabelBackdrop::Gradient,
                        std::function<void(const WeatherLabelColors& frame)> frame = {});

// Animates the scrim kept under a bar of controls (the same band as under a label panel) to
// controlBarScrim for the part of the window the bar covers; the bar's own colours stay.
void animateControlBarScrim(bool night, const Color& base, QWidget* bar, const Color& glyph);

// A label's text colour as animateLabelColors sets it, and setting it so.
Color labelTextColor(const QWidget* label);
// Sets it: in both text roles, since a label inside a list (on the Base role) draws its text in
// the Text role, not WindowText.
void setLabelTextColor(QWidget* label, const Color& color);

// The scrim animateLabelColors keeps under a panel; nullptr before the first call.
QWidget* labelScrimOf(const QWidget* panel);
// Its colour as last set.
Color labelScrimColor(const QWidget* scrim);

}  // namespace wk
