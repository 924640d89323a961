/*
 * Turns hex colour text, with or without a leading #, into a colour with components from 0 to 1.
 */
#include "platform/scene/color.h"

#include <charconv>
#include <cstdint>

namespace wk::scene {

std::optional<Color> Color::fromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Six digits carry no alpha, so ff8000 becomes ff8000ff, fully opaque.
  if (text.size() == 6) v = (v << 8) | 0xff;
  return Color{((v >> 24) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0,
               (v & 0xff) / 255.0};
}

}  // namespace wk::scene
