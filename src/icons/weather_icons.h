// WeatherIcons: the one entry into the weather icons. A name (condition word, detail-icon name,
// moon phase or numeric condition code) leads to one icon group, which returns its outline in
// the style that "UDSelectedIcon" selects. Nothing fails: a name that is no key, or a style
// outside 1 to 7, gives the empty outline. Nothing is cached. Callers that hold a settings
// store pass its style (selectedStyle); the forms without one read the process-wide setting on
// every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "icons/glyph_outline.h"
#include "icons/icon_group.h"

namespace wk {

class DefaultsStore;

class WeatherIcons {
 public:
  WeatherIcons() = delete;

  // The outline of the name's icon group, or the empty outline. The name is lower-cased but not
  // trimmed; a name holding any Unicode decimal digit is looked up among the numeric codes only.
  static GlyphOutline iconPath(std::string_view name);
  static GlyphOutline iconPath(std::string_view name, std::int64_t style);
  // A details tile's icon: iconPath, except that "wind" followed by degrees ("wind270", one
  // provider's form) draws the nearest of the 16 compass directions.
  static GlyphOutline tileIconPath(std::string_view name);
  static GlyphOutline tileIconPath(std::string_view name, std::int64_t style);
  // The group that iconPath draws for the name; nullopt for a miss.
  static std::optional<IconGroup> iconGroupForName(std::string_view name);

#define WK_DECLARE_GROUP(name) static GlyphOutline name();
  WK_ICON_GROUPS(WK_DECLARE_GROUP)
#undef WK_DECLARE_GROUP

  static GlyphOutline iconForGroup(IconGroup group);
  static GlyphOutline iconForGroup(IconGroup group, std::int64_t style);
  // The style "UDSelectedIcon" selects in settings.
  static std::int64_t selectedStyle(const DefaultsStore& settings);

  // One request's style table: seven entries keyed "1" to "7", each a glyph function.
  using StyleEntry = GlyphOutline (*)();
  struct StyleTableEntry {
    std::string_view key;
    StyleEntry make;
  };
  using IconStyleTable = std::array<StyleTableEntry, 7>;
  static IconStyleTable iconStyleTable(IconGroup group);

  // Calls the entry whose key is the style's decimal text (the process-wide "UDSelectedIcon"
  // without one); the empty outline when none is.
  static GlyphOutline pathForSelectedIconStyle(const IconStyleTable& table);
  static GlyphOutline pathForSelectedIconStyle(const IconStyleTable& table, std::int64_t style);
};

}  // namespace wk
