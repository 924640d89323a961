// Console: the program's developer trace lines (a login item registered, a location screen
// finished, a search answer that names no town). They are debug messages of the logging category
// "wk.app", silent unless enabled (QT_LOGGING_RULES="wk.app.debug=true"), never standard output.
// Tests capture them with ScopedConsoleCapture. Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wk {

void consolePrint(std::string_view line);

class ScopedConsoleCapture {
 public:
  ScopedConsoleCapture();
  ~ScopedConsoleCapture();
  ScopedConsoleCapture(const ScopedConsoleCapture&) = delete;
  ScopedConsoleCapture& operator=(const ScopedConsoleCapture&) = delete;
  std::vector<std::string> lines() const;
  std::string text() const;  // lines joined with '\n'
};

}  // namespace wk
