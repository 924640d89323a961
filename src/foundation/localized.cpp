/*
 * Resolves a key by trying the full locale's table first and the bare language's second, parsing
 * the JSON file afresh for each attempt, and falls back to the key itself.
 */
#include "foundation/localized.h"

#include <fstream>
#include <iterator>

#include "platform/core/bundle.h"
#include "platform/json/json.h"
#include "platform/time/date.h"

namespace wk {

namespace {

std::optional<std::string> lookUp(const std::string& table, std::string_view key) {
  auto path = Bundle::main().pathForResource("strings/" + table + ".json");
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto document = json::read(text);
  if (const std::string* entry = document.value[key].asString()) return *entry;
  return std::nullopt;
}

}  // namespace

std::string localized(std::string_view key) {
  std::string locale = TimeContext::current().locale;
  // Without a separator the search gives npos and substr keeps the whole text, so language equals
  // locale; "fr_CA" gives "fr".
  std::string language = locale.substr(0, locale.find_first_of("_-"));
  for (const std::string& table : {locale, language}) {
    if (table.empty()) continue;
    if (auto entry = lookUp(table, key)) return *entry;
  }
  return std::string(key);
}

}  // namespace wk
