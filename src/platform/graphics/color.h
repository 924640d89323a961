// The project's colour: exact double RGBA components in device RGB with alpha, never clamped
// in the model (a grey level above 1 stays above 1; whoever paints clamps). One type serves
// the scene graph, the presenter and the widgets; QColor appears only where Qt paints.
#pragma once

#include <optional>
#include <string_view>

namespace wk {

struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;
  friend bool operator==(const Color&, const Color&) = default;

  struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
  };
  struct Hsba {
    double h = 0, s = 0, b = 0, a = 0;  // hue as a fraction of a full turn
    friend bool operator==(const Hsba&, const Hsba&) = default;
  };

  static constexpr Color white(double level, double alpha = 1.0) {
    return {level, level, level, alpha};
  }
  // 8-bit components over 255, opaque: rgb255(125, 217, 255) is "#7dd9ff".
  static constexpr Color rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0, 1.0};
  }
  static Color fromRgba(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }
  static Color fromHsba(const Hsba& c);

  // Lenient colour text: every "#" removed, then the leading hexadecimal number (blanks
  // skipped, optional "0x") whose low 24 bits are 0xRRGGBB. Never fails: "zz" and "" give
  // opaque black, "fff" gives 0x000FFF, "11223344" drops its top byte, "7d d9 ff" reads 0x7D.
  static Color hex(std::string_view text);
  static Color hexAlpha(std::string_view text, float alpha);

  // Strict colour text of the scene files: "#rrggbb", "rrggbb" or "#rrggbbaa"; else none.
  static std::optional<Color> fromHex(std::string_view text);

  Rgba rgba() const { return {red, green, blue, alpha}; }
  // Hue, saturation and brightness as the desktop's HSB model reads an RGB colour.
  Hsba hsba() const;
  double hue() const { return hsba().h; }
  double saturation() const { return hsba().s; }
  double brightness() const { return hsba().b; }
  // The same colour with its alpha replaced (not multiplied).
  Color withAlpha(double a) const { return {red, green, blue, a}; }
};

}  // namespace wk
