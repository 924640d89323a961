// Console: where the lines the program prints for the user or the developer go (standard
// output by default). Tests capture them with ScopedConsoleCapture. Thread-safe.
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
