// libFuzzer target: any bytes as a settings file. Decoding must never crash, and whatever
// decodes must write out and read back to the same text (nothing is lost or changes type),
// entries that do not read included: they are written back as they stood. An integer past 64
// bits decodes as a double and stays that double (tests/fixtures/settings seeds one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  wk::Dictionary values, unread;
  std::string error;
  if (!wk::decodeSettings(text, values, error, nullptr, &unread)) return 0;
  const std::string written = wk::encodeSettings(values, unread);
  wk::Dictionary again, unreadAgain;
  if (!wk::decodeSettings(written, again, error, nullptr, &unreadAgain)) std::abort();
  if (unreadAgain != unread) std::abort();
  if (wk::encodeSettings(again, unreadAgain) != written) std::abort();
  return 0;
}
