/*
 * Checks which observers a post reaches and in what order, by having each callback leave its mark
 * in a shared string or counter.
 */
#include "platform/core/notification_center.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

TEST(NotificationCenter, FiltersByNameAndObjectInOrder) {
  NotificationCenter c;
  int sender = 0, other = 0;
  std::string log;
  c.addObserver("a", nullptr, [&](const Notification& n) { log += "1" + n.name; });
  c.addObserver("a", &sender, [&](const Notification&) { log += "2"; });
  c.addObserver("", nullptr, [&](const Notification& n) { log += "*" + n.name; });
  c.post("a", &sender);
  EXPECT_EQ(log, "1a2*a");
  log.clear();
  // Only the sender differs from the first post, so the observer tied to &sender drops out.
  c.post("a", &other, Value(Dictionary{{"Status", Value("ok")}}));
  EXPECT_EQ(log, "1a*a");
  log.clear();
  c.post("b");
  EXPECT_EQ(log, "*b");
}

TEST(NotificationCenter, ObserverRemovedDuringPostIsNotCalled) {
  NotificationCenter c;
  // Captured by reference: the first callback reads it during the post, after the second
  // registration has filled it in.
  NotificationCenter::Token second = 0;
  int calls = 0;
  c.addObserver("x", nullptr, [&](const Notification&) { c.removeObserver(second); });
  second = c.addObserver("x", nullptr, [&](const Notification&) { ++calls; });
  c.post("x");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace wk
