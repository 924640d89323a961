// Who owns a controller: its parent, its presenter, a segue until it hands it on, or a
// TrayPopover; and in what order a closed popover lets its controller and window go.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "platform/core/scheduler.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/tray_popover.h"

namespace wk {
namespace {

TEST(ControllerOwnership, ChildrenGoWithTheirParentAndLeaveItWhenDeletedOrTakenBack) {
  auto parent = std::make_unique<ViewController>();
  // Each QPointer only watches: the parent owns the child, and the pointer reads null once that
  // child is deleted, so a later check touches no freed memory.
  QPointer<ViewController> first =
      parent->addChildViewController(std::make_unique<ViewController>());
  QPointer<ViewController> second =
      parent->insertChildViewController(std::make_unique<ViewController>(), 0);
  QPointer<ViewController> third =
      parent->addChildViewController(std::make_unique<ViewController>());
  EXPECT_EQ(parent->childViewControllers(), (std::vector<ViewController*>{second, first, third}));

  // Taken back, the child is the caller's; deleted by hand, it leaves the list once.
  std::unique_ptr<ViewController> taken = first->removeFromParentViewController();
  EXPECT_EQ(taken.get(), first.data());
  EXPECT_EQ(first->parentViewController(), nullptr);
  // With no parent left to leave, a second call yields null instead of a second owner for the same
  // object.
  EXPECT_EQ(first->removeFromParentViewController(), nullptr);
  // This child is still in the list. If its destructor did not take it out, parent.reset() below
  // would delete it again.
  delete second.data();
  EXPECT_EQ(parent->childViewControllers(), (std::vector<ViewController*>{third}));

  parent.reset();
  EXPECT_FALSE(third);
  // The first child outlives the parent because taken owns it until the test ends.
  EXPECT_TRUE(first);
}

TEST(ControllerOwnership, ASegueDeletesADestinationNobodyTook) {
  ViewController source;
  auto owned = std::make_unique<ViewController>();
  QPointer<QObject> destination = owned.get();
  {
    // The segue is neither performed nor asked to give its destination up, so leaving this scope
    // must delete it.
    Segue segue("s", &source, std::move(owned), SegueKind::Custom);
    EXPECT_EQ(segue.destinationController(), destination.data());
  }
  EXPECT_FALSE(destination);
}

class TrayPopoverTest : public ::testing::Test {
 protected:
  static std::unique_ptr<ViewController> content() {
    auto vc = std::make_unique<ViewController>();
    vc->setView(new QWidget);
    return vc;
  }
  ManualScheduler clock;
  // Declared after the clock, so it is destroyed first, while the scheduler it was given still
  // exists.
  ScopedScheduler guard{clock};
};

TEST_F(TrayPopoverTest, ClosedByItselfTheSlotEmptiesAtOnceAndTheControllerGoesBeforeTheWindow) {
  TrayPopover tray({PopoverBehavior::Transient, false});
  int dismissed = 0;
  QObject::connect(&tray, &TrayPopover::dismissed, [&] { ++dismissed; });
  tray.open(content(), QRect(10, 10, 1, 1), nullptr);
  ASSERT_TRUE(tray.isShown());
  // These are fetched while the popover is open, since both accessors return null as soon as it
  // has closed.
  QPointer<ViewController> controller = tray.controller();
  QPointer<QWidget> view = controller->view();
  QPointer<QWidget> window = tray.popover()->widget();
  std::vector<std::string> gone;
  QObject::connect(view, &QObject::destroyed, [&] { gone.push_back("view"); });
  QObject::connect(window, &QObject::destroyed, [&] { gone.push_back("window"); });

  tray.popover()->close();  // Escape or a click outside
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(tray.isShown());
  EXPECT_EQ(tray.controller(), nullptr);
  EXPECT_EQ(tray.popover(), nullptr);
  EXPECT_TRUE(controller) << "not inside the popover's own signal";
  // The deletion waits in the scheduler, so a turn of zero seconds is enough to run it.
  clock.advanceSeconds(0);
  EXPECT_FALSE(controller);
  EXPECT_EQ(gone, (std::vector<std::string>{"view", "window"}));
}

TEST_F(TrayPopoverTest, ClosedByItsOwnerOrGoneItTakesWhatItShowedWithoutSayingDismissed) {
  int dismissed = 0;
  QPointer<ViewController> first, second;
  {
    TrayPopover tray({PopoverBehavior::Semitransient, true});
    QObject::connect(&tray, &TrayPopover::dismissed, [&] { ++dismissed; });
    tray.open(content(), QRect(10, 10, 1, 1), nullptr);
    first = tray.controller();
    tray.open(content(), QRect(10, 10, 1, 1), nullptr);  // replaces the open one at once
    second = tray.controller();
    // Replacing deletes the first controller inside open(), with no turn of the clock, unlike a
    // popover that closes by itself.
    EXPECT_FALSE(first);
    EXPECT_TRUE(tray.isShown());
  }
  // The tray's destructor takes the second controller with it, again without the clock.
  EXPECT_FALSE(second);
  EXPECT_EQ(dismissed, 0);
}

}  // namespace
}  // namespace wk
