#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>

#include "platform/ui/window.h"
#include "test_support.h"

namespace wk {
namespace {

struct Recorder : ApplicationDelegate {
  std::vector<std::string> calls;
  bool handleReopen = true;
  void applicationDidFinishLaunching() override { calls.push_back("launched"); }
  void applicationDidBecomeActive() override { calls.push_back("active"); }
  void applicationDidResignActive() override { calls.push_back("inactive"); }
  bool applicationShouldHandleReopen(bool visible) override {
    calls.push_back(visible ? "reopen:visible" : "reopen:none");
    return handleReopen;
  }
  void applicationWillTerminate() override { calls.push_back("terminate"); }
};

template <class Pred>
bool waitFor(Pred pred) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pred();
}

TEST(ApplicationTest, LaunchActivationAndTerminationReachTheDelegateOnce) {
  Application app;
  Recorder d;
  app.setDelegate(&d);
  int quits = 0;
  app.setQuitHandler([&] { ++quits; });
  app.finishLaunching();
  app.finishLaunching();
  app.setActive(true);
  app.setActive(true);
  app.setActive(false);
  app.terminate();
  app.terminate();
  EXPECT_EQ(d.calls, (std::vector<std::string>{"launched", "active", "inactive", "terminate"}));
  EXPECT_EQ(quits, 1);
}

TEST(ApplicationTest, SigtermRunsTheTerminationStep) {
  Application app;
  Recorder d;
  app.setDelegate(&d);
  int quits = 0;
  app.setQuitHandler([&] { ++quits; });
  app.installTerminationSignals();
  std::raise(SIGTERM);
  ASSERT_TRUE(waitFor([&] { return quits == 1; }));
  EXPECT_EQ(d.calls, std::vector<std::string>{"terminate"});
}

TEST(ApplicationTest, ASecondLaunchReachesTheFirstAsAReopen) {
  testing::TempDir runtime;
  testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().string());
  const std::string id = "org.welkinary.test." + std::to_string(::getpid());
  Recorder d;
  Window main;
  {
    Application first;
    first.setDelegate(&d);
    first.setMainWindow(&main);
    ASSERT_TRUE(first.claimSingleInstance(id));
    {
      Application second;
      EXPECT_FALSE(second.claimSingleInstance(id));
    }
    ASSERT_TRUE(waitFor([&] { return !d.calls.empty(); }));
    EXPECT_EQ(d.calls.front(), "reopen:none");
    EXPECT_TRUE(main.isVisible());
    // A delegate that declines leaves the windows alone.
    main.orderOut();
    d.handleReopen = false;
    d.calls.clear();
    first.reopen();
    EXPECT_EQ(d.calls, std::vector<std::string>{"reopen:none"});
    EXPECT_FALSE(main.isVisible());
  }
  // With the first gone, a new launch claims the product again (the stale socket is replaced).
  Application third;
  EXPECT_TRUE(third.claimSingleInstance(id));
}

}  // namespace
}  // namespace wk
