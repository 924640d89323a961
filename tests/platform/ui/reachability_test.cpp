// Whether the system bus answers, asked without waiting: judged by the bus's own answer, not by
// how long start-up held the interface thread. Against private buses; skipped where dbus-daemon
// is missing.
#include <gtest/gtest.h>

#include <csignal>

#include <QTest>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/ui/reachability.h"
#include "private_bus.h"
#include "test_support.h"

namespace wk {
namespace {

using reachability_backend::askSystemBus;
using reachability_backend::SystemBus;
using namespace std::chrono_literals;

constexpr int kVerdictLimitMs = 30000;

TEST(SystemBusAsk, ABusThatAnswersIsHeardThoughStartUpHeldTheThread) {
  testing::PrivateBus bus;
  if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
  testing::ScopedEnv address("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
  std::optional<SystemBus> verdict;
  askSystemBus([&](SystemBus b) { verdict = b; });
  // Start-up holds the interface thread past the bus's second while the bus answers at once.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.has_value(); }, kVerdictLimitMs));
  EXPECT_EQ(*verdict, SystemBus::Answers);
}

TEST(SystemBusAsk, ASilentBusIsToldWithoutHoldingTheThread) {
  testing::PrivateBus bus;
  if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
  testing::ScopedEnv address("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
  ASSERT_EQ(::kill(pid_t(bus.pid()), SIGSTOP), 0);
  struct Resume {
    qint64 pid;
    ~Resume() { ::kill(pid_t(pid), SIGCONT); }
  } resume{bus.pid()};
  std::optional<SystemBus> verdict;
  bool turned = false;
  askSystemBus([&](SystemBus b) { verdict = b; });
  EXPECT_FALSE(verdict.has_value());
  // The thread goes on turning while the bus is asked.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { turned = !verdict.has_value(); }, Qt::QueuedConnection);
  ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.has_value(); }, kVerdictLimitMs));
  EXPECT_TRUE(turned);
  EXPECT_EQ(*verdict, SystemBus::Silent);
}

TEST(SystemBusAsk, NoBusIsAbsent) {
  testing::TempDir dir;
  testing::ScopedEnv address("DBUS_SYSTEM_BUS_ADDRESS",
                             "unix:path=" + (dir.path() / "no-bus-here").string());
  std::optional<SystemBus> verdict;
  askSystemBus([&](SystemBus b) { verdict = b; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.has_value(); }, kVerdictLimitMs));
  EXPECT_EQ(*verdict, SystemBus::Absent);
}

}  // namespace
}  // namespace wk
