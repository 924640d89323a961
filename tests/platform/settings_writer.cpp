// Test helper: saves the settings file named on the command line over and over, each time with a
// large new value, and prints "saved N" after each save. The test kills it during saves.
#include <cstdio>
#include <string>

#include "platform/core/defaults.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  wk::DefaultsStore store(argv[1]);
  for (unsigned n = 0;; ++n) {
    store.setString("Report", std::string(200000, static_cast<char>('a' + n % 26)));
    store.setInteger("Saves", n);
    if (!store.synchronize()) return 1;
    std::printf("saved %u\n", n);
    std::fflush(stdout);
  }
}
