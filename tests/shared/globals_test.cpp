/*
 * Checks the application-wide helpers by replacing what they read: a main bundle, a scheduler and
 * a defaults store, each installed by a scoped object for the length of a block. The scheduler
 * advances only when a test tells it to, so no test waits in real time. The last test uses the
 * shared Workspace and reads the request recorded there.
 */
#include "shared/globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/workspace/workspace.h"

namespace wk {
namespace {

// Without a name the bundle gets no Info dictionary at all, a different case from a CFBundleName
// that is not a string.
Bundle named(std::optional<std::string> name) {
  if (!name) return Bundle(std::nullopt, {});
  return Bundle(Dictionary{{"CFBundleName", Value(*name)}}, {});
}

TEST(Editions, CompareExactly) {
  struct Case {
    const char* what;
    Bundle bundle;
    bool harbinel, clock;
  } cases[] = {
      {"Harbinel", named("Harbinel"), true, false},
      {"Chronvale", named("Chronvale"), false, true},
      {"Meridane", named("Meridane"), false, true},
      {"lower case", named("harbinel"), false, false},
      {"trailing blank", named("Meridane "), false, false},
      {"Welkinary", named("Welkinary"), false, false},
      {"no Info", named(std::nullopt), false, false},
      {"non-string name", Bundle(Dictionary{{"CFBundleName", Value(1)}}, {}), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMainBundle b(c.bundle);
    EXPECT_EQ(isHarbinelApp(), c.harbinel);
    EXPECT_EQ(isClockApp(), c.clock);
  }
  ScopedMainBundle none(named(std::nullopt));
  EXPECT_EQ(appName(), std::nullopt);
}

TEST(Delay, NeverRunsInsideTheCallAndRunsOnce) {
  ManualScheduler s;
  ScopedScheduler installed(s);
  int runs = 0;
  // Zero, a negative time and 0.4 ns are all due at once, yet wait for runPending(): the count
  // stays 0, then becomes 3.
  for (double seconds : {0.0, -1.0, 0.0000000004}) {
    delay(seconds, [&] { ++runs; });
  }
  EXPECT_EQ(runs, 0);
  s.runPending();
  EXPECT_EQ(runs, 3);
  delay(1.5, [&] { ++runs; });
  // 1.4999 s falls just short of 1.5 and the next 0.0001 s reaches it; the further 10 s show that
  // the step does not repeat.
  s.advanceSeconds(1.4999);
  EXPECT_EQ(runs, 3);
  s.advanceSeconds(0.0001);
  EXPECT_EQ(runs, 4);
  s.advanceSeconds(10);
  EXPECT_EQ(runs, 4);
}

// A step tied to an object runs only while that object lives, on the queue it names.
TEST(Delay, TiedToAContextIsDroppedOnceItHasGone) {
  ManualScheduler s;
  ScopedScheduler installed(s);
  std::vector<std::string> ran;
  QObject kept;
  auto gone = std::make_unique<QObject>();
  delay(0, &kept, [&] { ran.push_back("kept"); });
  delay(0, gone.get(), [&] { ran.push_back("gone"); });
  delay(1, Queue::global(), &kept, [&] { ran.push_back("kept later"); });
  delay(1, Queue::global(), gone.get(), [&] { ran.push_back("gone later"); });
  // Runs only the steps with delay 0, while both objects still live; the later step tied to gone
  // is then dropped.
  s.runPending();
  gone.reset();
  s.advanceSeconds(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept", "gone", "kept later"}));
}

TEST(InterfaceStyle, ReadsTheGlobalDomain) {
  DefaultsStore d;
  ScopedStandardDefaults installed(d);
  EXPECT_EQ(currentInterfaceStyle(), InterfaceStyle::Light);
  d.setGlobalDomain({{"AppleInterfaceStyle", Value("Dark")}});
  EXPECT_EQ(currentInterfaceStyle(), InterfaceStyle::Dark);
  // An unknown style falls back to Light.
  d.setGlobalDomain({{"AppleInterfaceStyle", Value("Sepia")}});
  EXPECT_EQ(currentInterfaceStyle(), InterfaceStyle::Light);
  EXPECT_EQ(interfaceStyleFromRaw("dark"), std::nullopt);
  EXPECT_EQ(rawValue(InterfaceStyle::Dark), "Dark");
}

TEST(Globals, FileRevealGoesToTheWorkspace) {
  Workspace::shared().setBackendEnabled(false);
  openAndSelectFile("/tmp/a b.txt");
  // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
  // recorded.
  ASSERT_FALSE(Workspace::shared().requests().empty());
  EXPECT_EQ(Workspace::shared().requests().back().targets,
            std::vector<std::string>{"file:///tmp/a%20b.txt"});
  prints("never printed", 1, 2.0);
}

}  // namespace
}  // namespace wk
