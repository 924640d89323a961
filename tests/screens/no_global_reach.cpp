// The screens are handed their settings store and scheduler (their services, and the scheduler
// of the window they are shown in): any reach for the process-wide ones in this suite fails the
// test that made it, with where it came from, once per calling place.
#include <execinfo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"

namespace {

void failOnReach(const char* which) {
  void* frames[16];
  const int count = backtrace(frames, 16);
  static std::mutex mu;
  static std::set<std::pair<std::string, std::vector<void*>>> reported;
  {
    // Frames 0 to 2 are this function, the note and the accessor; the next three say who
    // reached for it.
    std::lock_guard lock(mu);
    std::vector<void*> caller(frames + std::min(count, 3), frames + std::min(count, 6));
    if (!reported.insert({which, caller}).second) return;
  }
  std::ostringstream where;
  char** names = backtrace_symbols(frames, count);
  for (int i = 1; names && i < count; ++i) where << "\n  " << names[i];
  free(names);
  ADD_FAILURE() << "reached for the process-wide " << which << ":" << where.str();
}

class NoGlobalReach : public ::testing::Environment {
 public:
  void SetUp() override { wk::setGlobalReachObserver(failOnReach); }
  void TearDown() override { wk::setGlobalReachObserver(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new NoGlobalReach);

}  // namespace
