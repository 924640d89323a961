// WeatherIcon4: a glyph set without glyphs; no style draws it.
#pragma once

namespace wk {

class WeatherIcon4 {
 public:
  WeatherIcon4() = delete;
};

}  // namespace wk
