// libFuzzer target: any bytes as a settings file. Decoding must never crash, and whatever
// decodes must write out and read back to the same text (nothing is lost or changes type).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  wk::Dictionary values;
  std::string error;
  if (!wk::decodeSettings(text, values, error)) return 0;
  const std::string written = wk::encodeSettings(values);
  wk::Dictionary again;
  if (!wk::decodeSettings(written, again, error)) std::abort();
  if (wk::encodeSettings(again) != written) std::abort();
  return 0;
}
