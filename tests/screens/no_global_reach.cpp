// The screens are handed their settings store and scheduler (their services, and the scheduler
// of the window they are shown in): any reach for the process-wide ones in this suite fails the
// test that made it, with where it came from, once per calling place.
#include <execinfo.h>
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/scheduler.h"

namespace {

void failOnReach(const char* which) {
  void* frames[16];
  const int count = backtrace(frames, 16);
  static std::mutex mu;
  static std::set<std::pair<std::string, void*>> reported;
  {
    // Frame 0 is this function, 1 the accessor, 2 the place that reached for it.
    std::lock_guard lock(mu);
    if (count > 2 && !reported.insert({which, frames[2]}).second) return;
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
