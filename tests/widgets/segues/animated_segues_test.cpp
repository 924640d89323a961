/*
 * Checks segues that move a destination view controller into a container, with a transition picked
 * by the segue's identifier. A segue owns its destination until perform() finds a parent for it;
 * otherwise the destination dies with the segue. The variants differ in which children leave and
 * when: some swap one child for another, one keeps them all, and one also resizes the window.
 * Where the old child stays until the transition ends, a test must move the manual clock past
 * kTransitionDuration before it looks at the final children.
 */
#include "widgets/segues/animated_segues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "platform/core/scheduler.h"
#include "platform/ui/layer.h"
#include "platform/ui/transition.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

TEST(SegueTransitionOptions, FirstPieceOfTheIdentifierChoosesTheTransition) {
  // Only the text before the first underscore counts, and case matters: "SlideUp_more" gives 16,
  // while "_SlideLeft" has an empty first piece and gives 0. A theme name needs its digit, so
  // "AudioTheme" alone gives 0. SlideForward and SlideBackward are the values of SlideLeft and
  // SlideRight plus 256.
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
  // Returns the QObject pointer type that the segue constructors take. The default size differs
  // from the containers used below, so a view fitted to its container can be told from one left
  // alone.
  std::unique_ptr<QObject> controller(const char* name, Size size = {200, 100}) {
    auto vc = std::make_unique<ViewController>();
    vc->setIdentifier(name);
    setViewFrame(vc->view(), {0, 0, size.width, size.height});
    return vc;
  }
  // Take this borrowed pointer before the controller is moved into a segue, because the unique_ptr
  // is empty afterwards.
  static ViewController* vc(const std::unique_ptr<QObject>& c) {
    return static_cast<ViewController*>(c.get());
  }
  // Takes ownership over under the real type. The unchecked cast holds because controller() makes
  // nothing but ViewControllers.
  static std::unique_ptr<ViewController> owned(std::unique_ptr<QObject> c) {
    return std::unique_ptr<ViewController>(static_cast<ViewController*>(c.release()));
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
  std::unique_ptr<ViewController> source = owned(controller("source", {300, 200}));
  auto firstOwned = controller("first");
  ViewController* first = vc(firstOwned);
  // With no child to replace, the destination is embedded and sized at once, whatever transition
  // the identifier names.
  AnimationSegueChild("SlideLeft", source.get(), std::move(firstOwned), SegueKind::Custom)
      .perform();
  EXPECT_EQ(childNames(source.get()), (Names{"first"}));
  EXPECT_EQ(first->view()->parentWidget(), source->view());
  EXPECT_EQ(viewFrame(first->view()).size, (Size{300, 200}));
  EXPECT_TRUE(clock.idle());  // nothing animated

  auto secondOwned = controller("second");
  ViewController* second = vc(secondOwned);
  // The segue is a temporary and is gone after this statement, so the running transition has to
  // manage without it.
  AnimationSegueChild("SlideLeft_page2", source.get(), std::move(secondOwned), SegueKind::Custom)
      .perform();
  // Both controllers stay children while the views slide; the old one is removed only when the
  // transition ends.
  EXPECT_EQ(childNames(source.get()), (Names{"first", "second"}));
  clock.advanceSeconds(kTransitionDuration / 2);
  EXPECT_GT(viewFrame(second->view()).origin.x, 0);  // sliding in from the right
  EXPECT_LT(viewFrame(first->view()).origin.x, 0);
  clock.advanceSeconds(kTransitionDuration);
  EXPECT_EQ(childNames(source.get()), (Names{"second"}));
  EXPECT_EQ(viewFrame(second->view()), (Rect{0, 0, 300, 200}));
  EXPECT_EQ(second->view()->parentWidget(), source->view());
  // No event loop runs in the test, so objects waiting for a deferred delete are destroyed here,
  // while the container still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AnimatedSegueTest, SubKeepsEveryChild) {
  std::unique_ptr<ViewController> source = owned(controller("source"));
  ViewController* kept = source->addChildViewController(owned(controller("kept")));
  kept->view()->setParent(source->view());
  AnimationSegueSub("Crossfade", source.get(), controller("d1"), SegueKind::Custom).perform();
  clock.advanceSeconds(1);
  AnimationSegueSub("Crossfade", source.get(), controller("d2"), SegueKind::Custom).perform();
  clock.advanceSeconds(1);
  // The second destination lands directly after "kept", ahead of d1, and not at the end of the
  // list.
  EXPECT_EQ(childNames(source.get()), (Names{"kept", "d2", "d1"}));
  // Without children it does nothing.
  std::unique_ptr<ViewController> lonely = owned(controller("lonely"));
  AnimationSegueSub("SlideUp", lonely.get(), controller("destination"), SegueKind::Custom)
      .perform();
  EXPECT_TRUE(lonely->childViewControllers().empty());
}

TEST_F(AnimatedSegueTest, ParentDropsTheSourceWhenOrAsTheTransitionStarts) {
  std::unique_ptr<ViewController> parent = owned(controller("parent", {320, 240}));
  ViewController* source = parent->addChildViewController(owned(controller("source")));
  source->view()->setParent(parent->view());
  auto nextOwned = controller("next");
  ViewController* next = vc(nextOwned);
  AnimationSegue("SlideLeft", source, std::move(nextOwned), SegueKind::Custom).perform();
  EXPECT_EQ(childNames(parent.get()), (Names{"source", "next"}));
  EXPECT_EQ(viewFrame(next->view()).size, (Size{320, 240}));
  clock.advanceSeconds(kTransitionDuration);
  EXPECT_EQ(childNames(parent.get()), (Names{"next"}));

  AnimationSeguePop("LocateMe", next, controller("popped"), SegueKind::Custom).perform();
  // Unlike the segue above, this one has dropped its source by the time perform() returns, before
  // the clock moves. From here on next must not be used.
  EXPECT_EQ(childNames(parent.get()), (Names{"popped"}));
  clock.advanceSeconds(kTransitionDuration);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Without a parent nothing happens.
  std::unique_ptr<ViewController> orphan = owned(controller("orphan"));
  QPointer<QObject> other;
  {
    // Named rather than temporary, so that the destination can be examined after perform() while
    // the segue still owns it; the closing brace then ends both, and the QPointer turns null.
    AnimationSegue segue("SlideLeft", orphan.get(), controller("other"), SegueKind::Custom);
    other = segue.destinationController();
    segue.perform();
    ASSERT_TRUE(other);
    EXPECT_EQ(static_cast<ViewController*>(other.data())->parentViewController(), nullptr);
  }
  EXPECT_TRUE(orphan->childViewControllers().empty());
  EXPECT_FALSE(other) << "a destination nobody took goes with its segue";
}

TEST_F(AnimatedSegueTest, WindowTakesTheDestinationSizeAroundItsCentre) {
  Window window({{100, 100}, {400, 300}});
  std::unique_ptr<ViewController> parentOwned = owned(controller("parent", {400, 300}));
  ViewController* parent = parentOwned.get();
  window.setContentViewController(parent);
  // Set again after the content controller, so that the starting frame is known whatever size the
  // content brought along.
  window.setFrame({100, 100, 400, 300});
  ASSERT_EQ(viewFrame(parent->view()).size, (Size{400, 300}));
  ViewController* source = parent->addChildViewController(owned(controller("source")));
  source->view()->setParent(parent->view());
  AnimationSegueWin("SlideLeft", source, controller("big", {600, 500}), SegueKind::Custom)
      .perform();
  // The centre stays at (100 + 200, 100 + 150) = (300, 250), so a 600 by 500 frame begins at (300
  // - 300, 250 - 250) = (0, 0).
  EXPECT_EQ(window.frame(), (Rect{0, 0, 600, 500}));
  EXPECT_EQ(childNames(parent), (Names{"big"}));
  clock.advanceSeconds(1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Detached first, so that the window does not keep a controller that the next line destroys.
  window.setContentViewController(nullptr);
  parentOwned.reset();
}

TEST_F(AnimatedSegueTest, RegisteredByClassName) {
  // Has to come before makeSegue(), which finds the class by the name stored in the segue's
  // description.
  registerAnimatedSegues();
  Storyboard& board = Storyboard::define("segue-classes");
  board.addSegue({"a", "SlideUp_x", "b", SegueKind::Custom, "AnimationSegueSub", ""});
  std::unique_ptr<ViewController> source = owned(controller("a"));
  auto segue = board.makeSegue(*board.segue("a", "SlideUp_x"), source.get(), controller("b"));
  EXPECT_NE(dynamic_cast<AnimationSegueSub*>(segue.get()), nullptr);
}

}  // namespace
}  // namespace wk
