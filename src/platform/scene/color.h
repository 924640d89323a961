// The scene's colour: exact double RGBA components in device RGB, not clamped (a grey level
// above 1 stays above 1 in the model; the renderer clamps).
#pragma once

#include <optional>
#include <string_view>

namespace wk::scene {

struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;
  friend bool operator==(const Color&, const Color&) = default;

  static Color white(double level, double alpha = 1.0) { return {level, level, level, alpha}; }
  // "#rrggbb" or "rrggbb" (also "#rrggbbaa"); anything else gives none.
  static std::optional<Color> fromHex(std::string_view text);
};

}  // namespace wk::scene
