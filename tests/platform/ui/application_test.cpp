/*
 * Runs the application object through launch, activation, termination by signal and the
 * single-instance claim, with a delegate that logs callbacks as strings. The instance tests point
 * XDG_RUNTIME_DIR and TMPDIR at temporary folders, so the socket path is decided from owners and
 * mode bits that the tests arrange. A second claim with the same id reaches the first instance
 * through that socket and arrives as a reopen. Signals and socket messages are handled in the
 * event loop, so those tests pump it before checking.
 */
#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ui/window.h"
#include "test_support.h"

namespace wk {
namespace {

// Logs callbacks in order, so one vector comparison checks both which ones ran and how often.
// handleReopen is the delegate's answer to a reopen: true lets the application show its main
// window, false leaves it hidden.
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

// Pumps events until the predicate holds or five seconds have passed, in turns of about 20 ms, so
// a lost event fails the test instead of hanging it.
template <class Pred>
bool waitFor(Pred pred) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more after the loop, so a condition met in the last turn still counts when the time
  // has run out.
  return pred();
}

TEST(ApplicationTest, LaunchActivationAndTerminationReachTheDelegateOnce) {
  Application app;
  Recorder d;
  app.setDelegate(&d);
  int quits = 0;
  app.setQuitHandler([&] { ++quits; });
  // Launch, activation and termination are repeated to show that a call that changes nothing is
  // silent: seven calls give four log entries.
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
  // Must come before the raise, since the default action of SIGTERM would end the test process.
  app.installTerminationSignals();
  std::raise(SIGTERM);
  ASSERT_TRUE(waitFor([&] { return quits == 1; }));
  EXPECT_EQ(d.calls, std::vector<std::string>{"terminate"});
}

TEST(ApplicationTest, ASecondLaunchReachesTheFirstAsAReopen) {
  testing::TempDir runtime;
  testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().string());
  // The process id keeps test runs at the same time from sharing an instance name.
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
      // second is destroyed before the first instance processes any events, so the reopen message
      // must outlive its sender.
      EXPECT_FALSE(second.claimSingleInstance(id));
    }
    ASSERT_TRUE(waitFor([&] { return !d.calls.empty(); }));
    // The window has not been shown yet, hence "none"; accepting the reopen then makes it visible.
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

// Whoever listens on the instance socket is trusted, so its folder must be the user's alone.
// Tests run as root; uid 65534 stands for another local user.
TEST(ApplicationTest, TheInstanceSocketLivesOnlyInAFolderOfTheUsersAlone) {
  constexpr uid_t kOtherUser = 65534;
  const std::string id = "org.welkinary.test." + std::to_string(::getpid());
  const std::string uid = std::to_string(::getuid());
  struct Case {
    const char* name;
    bool runtimeSet;
    // Prepares the runtime and temporary folders.
    std::function<void(const std::filesystem::path& runtime, const std::filesystem::path& tmp)>
        arrange;
    const char* expectedFolder;  // "runtime", "private", or "" for a refusal
  };
  // The fallback folder under the temporary directory, kept apart per user by the uid at the end
  // of its name.
  auto privateDir = [&](const std::filesystem::path& tmp) { return tmp / ("welkinary-" + uid); };
  const std::vector<Case> cases = {
      {"runtime folder of the user", true, [](auto&, auto&) {}, "runtime"},
      {"no runtime folder", false, [](auto&, auto&) {}, "private"},
      {"runtime folder of another user", true,
       [](const auto& runtime, auto&) { ASSERT_EQ(::chown(runtime.c_str(), kOtherUser, -1), 0); },
       "private"},
      {"runtime folder others may enter", true,
       [](const auto& runtime, auto&) { ::chmod(runtime.c_str(), 0755); }, "private"},
      {"private folder of another user", false,
       [&](auto&, const auto& tmp) {
         ::mkdir(privateDir(tmp).c_str(), 0700);
         // The mode 0700 is already right here, so ownership alone causes the refusal.
         ASSERT_EQ(::chown(privateDir(tmp).c_str(), kOtherUser, -1), 0);
       },
       ""},
      {"private folder others may enter", false,
       [&](auto&, const auto& tmp) {
         ::mkdir(privateDir(tmp).c_str(), 0777);
         ::chmod(privateDir(tmp).c_str(), 0777);
       },
       ""},
      {"private folder is a link to a good one", false,
       [&](auto&, const auto& tmp) {
         ::mkdir((tmp / "elsewhere").c_str(), 0700);
         // The target of the link would pass by itself, so the refusal shows that the link is
         // examined rather than followed.
         std::filesystem::create_directory_symlink(tmp / "elsewhere", privateDir(tmp));
       },
       ""},
      {"socket of another user in the runtime folder", true,
       [&](const auto& runtime, auto&) {
         const auto socket = runtime / (id + ".instance");
         // An empty regular file is enough, because the owner of that path is what this case
         // varies.
         std::ofstream(socket) << "";
         ASSERT_EQ(::chown(socket.c_str(), kOtherUser, -1), 0);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir runtime, tmp;
    // A nullopt stands for a variable that is not set, which is how the cases without a runtime
    // folder reach the private one.
    testing::ScopedEnv runtimeEnv(
        "XDG_RUNTIME_DIR",
        c.runtimeSet ? std::optional<std::string>(runtime.path().string()) : std::nullopt);
    testing::ScopedEnv tmpEnv("TMPDIR", tmp.path().string());
    ::chmod(runtime.path().c_str(), 0700);
    // Runs after the common 0700 setup so that a case can spoil the owner or mode; in the reverse
    // order the 0755 case would be undone.
    c.arrange(runtime.path(), tmp.path());
    std::string problem;
    const auto path = Application::instanceSocketPath(id, &problem);
    const std::string expected = c.expectedFolder;
    if (expected.empty()) {
      EXPECT_EQ(path, std::nullopt);
      EXPECT_FALSE(problem.empty());
    } else {
      const auto folder = expected == "runtime" ? runtime.path() : privateDir(tmp.path());
      EXPECT_EQ(path, (folder / (id + ".instance")).string());
      struct stat st {};
      // lstat does not follow links, so this is the mode of the folder itself. No case that
      // expects "private" creates that folder in arrange, so the check also shows that
      // instanceSocketPath made it with mode 0700.
      ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
  }
}

TEST(ApplicationTest, AListenerInAForeignFolderIsNeverAskedAndTheLaunchRunsOnItsOwn) {
  constexpr uid_t kOtherUser = 65534;
  const std::string id = "org.welkinary.test." + std::to_string(::getpid());
  testing::TempDir tmp;
  testing::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
  testing::ScopedEnv tmpEnv("TMPDIR", tmp.path().string());
  // Another user got there first and listens where the socket would be.
  const auto folder = tmp.path() / ("welkinary-" + std::to_string(::getuid()));
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  QLocalServer impostor;
  ASSERT_TRUE(impostor.listen(QString::fromStdString((folder / (id + ".instance")).string())));
  // The folder changes hands after listen, so a live listener sits at exactly the expected path
  // and the folder's owner is the one thing wrong.
  ASSERT_EQ(::chown(folder.c_str(), kOtherUser, -1), 0);
  Application app;
  EXPECT_TRUE(app.claimSingleInstance(id));
  // Gives a connection, had one been made, the chance to show up at the impostor before the check.
  QCoreApplication::processEvents();
  EXPECT_FALSE(impostor.hasPendingConnections());
}

}  // namespace
}  // namespace wk
