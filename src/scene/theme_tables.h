// Theme tables: for every scene theme, the nodes its scene names, how each enters and leaves,
// and the material colours per palette index. Fixed data; every call builds a fresh table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wk {

// One palette item: its own index (read by nothing), then nothing (no change), a colour
// (two-part rule) or a colour and a value text (three-part rule).
struct ThemeColourItem {
  int index = 0;
  std::vector<std::string> texts;
  std::size_t length() const { return 1 + texts.size(); }
  friend bool operator==(const ThemeColourItem&, const ThemeColourItem&) = default;
};

// Items indexed by palette; a palette past the end takes item 0.
using ThemeColourSpec = std::vector<ThemeColourItem>;

struct ThemeMaterialEntry {
  std::string key;  // the material's exact name; trimmed and lower-cased, the special key
  std::shared_ptr<const ThemeColourSpec> colours;  // shared among records of one table
};

struct SceneThemeDirective {
  std::string getNode;
  std::string animation;  // entry word; "" moves nothing
  std::optional<std::vector<ThemeMaterialEntry>> putMaterial;
};

using SceneThemeTable = std::vector<SceneThemeDirective>;

// The numbers that have a table: 0 to 11, 13, 15 to 18 and 20 to 23.
const std::vector<int>& sceneThemeTableNumbers();
// A newly built table; an empty one for a number without a table.
SceneThemeTable sceneThemeTable(int table);
// The table a theme runs: its own, or table 0 for themes 12, 14 and 19; none outside 0 to 23.
std::optional<int> themeTableNumber(long theme);

}  // namespace wk
