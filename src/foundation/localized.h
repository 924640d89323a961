// Looking a text up in the application's string table. The table of the user's language is
// the JSON object in strings/<language>.json among the main bundle's resources ("fr" for the
// locale "fr_CA"; strings/fr_CA.json first when it exists); it is read at each call, so
// nothing is cached. A key without a translation, or without a table, comes back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wk {

std::string localized(std::string_view key);
// The comment is for translators; it never changes the result, and no comment is the same as
// an empty one.
inline std::string localized(std::string_view key, std::optional<std::string_view> /*comment*/) {
  return localized(key);
}

}  // namespace wk
