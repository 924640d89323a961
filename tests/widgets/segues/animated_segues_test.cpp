#include "widgets/segues/animated_segues.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/scheduler.h"
#include "platform/ui/layer.h"
#include "platform/ui/transition.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

TEST(SegueTransitionOptions, FirstPieceOfTheIdentifierChoosesTheTransition) {
  struct Case {
    const char* identifier;
    int options;
  } cases[] = {
      {"SlideUp_more", 16},
      {"AudioTheme2_x", 64},
      {"VerseTheme0", 64},
      {"VideoTheme3_a_b", 64},
      {"ImageTheme4", 0},
      {"slideleft", 0},
      {"_SlideLeft", 0},
      {"SlideLeft", 64},
      {"SlideRight", 128},
      {"SlideDown", 32},
      {"SlideForward", 320},
      {"SlideBackward", 384},
      {"Crossfade_1", 1},
      {"AllowUserInteraction", 4096},
      {"CallWelcomeStory", 0},
      {"LocateMe", 0},
      {"LaunchWeatherOut", 0},
      {"showDetails", 0},
      {"", 0},
      {"AudioTheme", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(segueTransitionOptions(c.identifier), c.options) << c.identifier;
}

class AnimatedSegueTest : public ::testing::Test {
 protected:
  ViewController* controller(const char* name, Size size = {200, 100}) {
    auto* vc = new ViewController;
    vc->setIdentifier(name);
    setViewFrame(vc->view(), {0, 0, size.width, size.height});
    return vc;
  }
  static std::vector<std::string> childNames(const ViewController* vc) {
    std::vector<std::string> names;
    for (auto* c : vc->childViewControllers()) names.push_back(c->identifier());
    return names;
  }
  using Names = std::vector<std::string>;
  ManualScheduler clock;
  ScopedScheduler guard{clock};
};

TEST_F(AnimatedSegueTest, ChildEmbedsFirstThenSwapsKeepingOneChild) {
  std::unique_ptr<ViewController> source(controller("source", {300, 200}));
  auto* first = controller("first");
  AnimationSegueChild("SlideLeft", source.get(), first, SegueKind::Custom).perform();
  EXPECT_EQ(childNames(source.get()), (Names{"first"}));
  EXPECT_EQ(first->view()->parentWidget(), source->view());
  EXPECT_EQ(viewFrame(first->view()).size, (Size{300, 200}));
  EXPECT_TRUE(clock.idle());  // nothing animated

  auto* second = controller("second");
  AnimationSegueChild("SlideLeft_page2", source.get(), second, SegueKind::Custom).perform();
  EXPECT_EQ(childNames(source.get()), (Names{"first", "second"}));
  clock.advanceSeconds(kTransitionDuration / 2);
  EXPECT_GT(viewFrame(second->view()).origin.x, 0);  // sliding in from the right
  EXPECT_LT(viewFrame(first->view()).origin.x, 0);
  clock.advanceSeconds(kTransitionDuration);
  EXPECT_EQ(childNames(source.get()), (Names{"second"}));
  EXPECT_EQ(viewFrame(second->view()), (Rect{0, 0, 300, 200}));
  EXPECT_EQ(second->view()->parentWidget(), source->view());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AnimatedSegueTest, SubKeepsEveryChild) {
  std::unique_ptr<ViewController> source(controller("source"));
  auto* kept = controller("kept");
  source->addChildViewController(kept);
  kept->view()->setParent(source->view());
  AnimationSegueSub("Crossfade", source.get(), controller("d1"), SegueKind::Custom).perform();
  clock.advanceSeconds(1);
  AnimationSegueSub("Crossfade", source.get(), controller("d2"), SegueKind::Custom).perform();
  clock.advanceSeconds(1);
  EXPECT_EQ(childNames(source.get()), (Names{"kept", "d2", "d1"}));
  // Without children it does nothing.
  std::unique_ptr<ViewController> lonely(controller("lonely"));
  std::unique_ptr<ViewController> destination(controller("destination"));
  AnimationSegueSub("SlideUp", lonely.get(), destination.get(), SegueKind::Custom).perform();
  EXPECT_TRUE(lonely->childViewControllers().empty());
}

TEST_F(AnimatedSegueTest, ParentDropsTheSourceWhenOrAsTheTransitionStarts) {
  std::unique_ptr<ViewController> parent(controller("parent", {320, 240}));
  auto* source = controller("source");
  parent->addChildViewController(source);
  source->view()->setParent(parent->view());
  auto* next = controller("next");
  AnimationSegue("SlideLeft", source, next, SegueKind::Custom).perform();
  EXPECT_EQ(childNames(parent.get()), (Names{"source", "next"}));
  EXPECT_EQ(viewFrame(next->view()).size, (Size{320, 240}));
  clock.advanceSeconds(kTransitionDuration);
  EXPECT_EQ(childNames(parent.get()), (Names{"next"}));

  AnimationSeguePop("LocateMe", next, controller("popped"), SegueKind::Custom).perform();
  EXPECT_EQ(childNames(parent.get()), (Names{"popped"}));
  clock.advanceSeconds(kTransitionDuration);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Without a parent nothing happens.
  std::unique_ptr<ViewController> orphan(controller("orphan"));
  std::unique_ptr<ViewController> other(controller("other"));
  AnimationSegue("SlideLeft", orphan.get(), other.get(), SegueKind::Custom).perform();
  EXPECT_TRUE(other->childViewControllers().empty());
  EXPECT_EQ(other->parentViewController(), nullptr);
}

TEST_F(AnimatedSegueTest, WindowTakesTheDestinationSizeAroundItsCentre) {
  Window window({{100, 100}, {400, 300}});
  auto* parent = controller("parent", {400, 300});
  window.setContentViewController(parent);
  window.setFrame({100, 100, 400, 300});
  ASSERT_EQ(viewFrame(parent->view()).size, (Size{400, 300}));
  auto* source = controller("source");
  parent->addChildViewController(source);
  source->view()->setParent(parent->view());
  AnimationSegueWin("SlideLeft", source, controller("big", {600, 500}), SegueKind::Custom)
      .perform();
  EXPECT_EQ(window.frame(), (Rect{0, 0, 600, 500}));
  EXPECT_EQ(childNames(parent), (Names{"big"}));
  clock.advanceSeconds(1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  window.setContentViewController(nullptr);
  delete parent;
}

TEST_F(AnimatedSegueTest, RegisteredByClassName) {
  registerAnimatedSegues();
  Storyboard& board = Storyboard::define("segue-classes");
  board.addSegue({"a", "SlideUp_x", "b", SegueKind::Custom, "AnimationSegueSub", ""});
  std::unique_ptr<ViewController> source(controller("a"));
  std::unique_ptr<ViewController> destination(controller("b"));
  auto segue = board.makeSegue(*board.segue("a", "SlideUp_x"), source.get(), destination.get());
  EXPECT_NE(dynamic_cast<AnimationSegueSub*>(segue.get()), nullptr);
}

}  // namespace
}  // namespace wk
