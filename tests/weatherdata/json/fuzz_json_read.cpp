// libFuzzer target: any bytes read as an answer must give a value or a reader error, and the
// value must survive every way the program reads and writes it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/json/json.h"
#include "weatherdata/json/json_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  wk::JSON j;
  try {
    j = wk::JSON::fromData(bytes);
  } catch (const wk::JSONError&) {
    return 0;
  }
  // Read in place, the document must give what the same document built whole gives.
  const wk::JSON built(wk::json::read(bytes).value);
  if (!(j == built) || j.rawString() != built.rawString()) __builtin_trap();
  (void)j.rawString();
  (void)j.rawString({{wk::writingOptionsKeys::castNilToNSNull, true}});
  (void)j.rawData({});
  for (const auto& [key, value] : j) {
    (void)value.stringValue();
    (void)value.doubleValue();
    (void)value.url();
    (void)j(key)(0)("value");
    (void)(value == j[key]);
    if (!(j(key)(0)("value") == built(key)(0)("value"))) __builtin_trap();
  }
  wk::JSON copy = j;
  copy.merge(j);
  copy.set({0, "a"}, j);
  return 0;
}
