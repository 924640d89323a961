/*
 * Drives ViewAnimation with a ManualScheduler rather than real time, so a test can stop at a
 * chosen second and look at the view there. The fixture installs that clock and gives each test a
 * fresh parent with one view framed at {100, 100, 50, 40}. A test sets options as Qt properties or
 * plain members, starts a run, advances the clock, then reads frame and alpha. Times add up within
 * a test, so each advance continues from where the previous one stopped. Runs can start from a
 * direct call, from the callAnimation or DoLoop property, or from a cleared hidden flag.
 */
#include "widgets/animation/view_animation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>

#include "platform/core/scheduler.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace wk {
namespace {

class ViewAnimationTest : public ::testing::Test {
 protected:
  // The view belongs to parent through Qt's object tree, so the fixture has no delete of its own.
  // Its 50 by 40 frame is the base for the expected offsets below.
  ViewAnimationTest() {
    parent.resize(400, 400);
    view = new ViewAnimation(&parent);
    setViewFrame(view, {100, 100, 50, 40});
  }
  // Takes a time counted from the clock's zero and turns it into the step that advance expects.
  // With the clock at 1.49 s, advanceTo(1.5) moves it by 0.01 s.
  void advanceTo(double seconds) { clock.advance(secondsToNanos(seconds) - clock.now()); }
  ManualScheduler clock;
  // Members are destroyed in reverse order: parent and its views go first, then this guard, then
  // the clock. Keep clock and guard declared above parent so that views are torn down while the
  // scheduler still exists.
  ScopedScheduler guard{clock};
  QWidget parent;
  ViewAnimation* view;
};

// Codes 2 and 4 shift y by plus or minus the height (20 + 40 = 60, 20 - 40 = -20), and 3 adds the
// width to x (10 + 30 = 40). The other codes tried, negative ones included, subtract the width: 10
// - 30 = -20.
TEST_F(ViewAnimationTest, EdgeCodesMoveByOneSide) {
  const Rect f{10, 20, 30, 40};
  struct Case {
    int code;
    Rect moved;
  } cases[] = {{2, {10, 60, 30, 40}},  {4, {10, -20, 30, 40}}, {3, {40, 20, 30, 40}},
               {0, {-20, 20, 30, 40}}, {1, {-20, 20, 30, 40}}, {7, {-20, 20, 30, 40}},
               {-5, {-20, 20, 30, 40}}};
  for (const auto& c : cases) EXPECT_EQ(ViewAnimation::movedByEdge(f, c.code), c.moved) << c.code;
}

TEST_F(ViewAnimationTest, FadeInReturnsToTheAlphaItHad) {
  view->setProperty("Delay", 0.5);
  setViewAlpha(view, 0.6);
  // The alpha drops to 0 at once, before the delay, and the value it had becomes the target. With
  // a delay of 0.5 s the fade ends at 1.5 s.
  view->fadeIn();
  EXPECT_EQ(viewAlpha(view), 0.0);
  clock.advanceSeconds(0.5);
  EXPECT_EQ(viewAlpha(view), 0.0);
  clock.advanceSeconds(1.0);
  EXPECT_NEAR(viewAlpha(view), 0.6, 1e-9);
  setViewAlpha(view, 0);  // a transparent view fades to opaque
  view->fadeIn();
  clock.advanceSeconds(1.6);
  EXPECT_EQ(viewAlpha(view), 1.0);
}

TEST_F(ViewAnimationTest, CallAnimationStartsARunEitherWay) {
  view->setProperty("Slide", 1);
  // Assigning the property starts the run even when the value is false, so the value does not work
  // as an off switch.
  view->setProperty("callAnimation", false);
  EXPECT_EQ(viewAlpha(view), 0.0);
  clock.advanceSeconds(0.1);
  EXPECT_EQ(view->MyFrame, (Rect{100, 100, 50, 40}));
  // The slide starts one view width to the left of the resting place: 100 - 50 = 50. MyFrame keeps
  // the resting frame meanwhile.
  EXPECT_EQ(viewFrame(view).origin.x, 50);  // from the left
  EXPECT_EQ(viewAlpha(view), 1.0);
  clock.advanceSeconds(1.0);
  EXPECT_EQ(viewFrame(view), (Rect{100, 100, 50, 40}));

  // Only a pulse: the view pulses while it stays transparent.
  auto* glow = new ViewAnimation(&parent);
  glow->setProperty("Glow", 2.0);
  glow->setProperty("callAnimation", true);
  clock.advanceSeconds(1.2);
  EXPECT_EQ(viewAlpha(glow), 0.0);
  EXPECT_GT(viewFrame(glow).size.width, glow->MyFrame.size.width);
}

TEST_F(ViewAnimationTest, SubviewsSlideInStaggered) {
  Rect finals[3];
  for (int i = 0; i < 3; ++i) {
    auto* sub = new QWidget(view);
    addSubview(view, sub);
    finals[i] = {5.0 * i, 5, 10, 10};
    setViewFrame(sub, finals[i]);
  }
  view->SlideSub = true;
  view->Slide = 3;
  view->Delay = 0.5;
  // Each subview arrives 0.2 s after the previous one: a delay of 0.5 s plus 1 s of travel gives
  // 1.5, then 1.7 and 1.9.
  view->slideIn();
  clock.runPending();
  const auto subs = subviews(view);
  ASSERT_EQ(subs.size(), 3u);
  for (auto* sub : subs) EXPECT_EQ(viewFrame(sub).origin.x, 150);  // the view's right edge
  const double arrivals[] = {1.5, 1.7, 1.9};
  for (int i = 0; i < 3; ++i) {
    // Looking 0.01 s early proves that the subview arrives at this moment and was not already in
    // place.
    advanceTo(arrivals[i] - 0.01);
    EXPECT_NE(viewFrame(subs[i]), finals[i]) << i;
    advanceTo(arrivals[i]);
    EXPECT_EQ(viewFrame(subs[i]), finals[i]) << i;
  }
}

TEST_F(ViewAnimationTest, FadeOutKeepsTheViewWhereSlideOutRemovesIt) {
  // The same WillRemove flag is set in both halves. After a fade out the view keeps its parent and
  // stays unhidden at alpha 0, while a slide out detaches it.
  view->FadeOut = true;
  view->WillRemove = true;
  view->startAnimation();
  clock.advanceSeconds(1.1);
  EXPECT_EQ(viewAlpha(view), 0.0);
  EXPECT_EQ(view->parentWidget(), &parent);
  EXPECT_FALSE(view->isHidden());

  // QPointer turns null if the object is deleted, so the later ASSERT_TRUE shows that removal
  // detaches the view without destroying it.
  QPointer<ViewAnimation> out = new ViewAnimation(&parent);
  out->SlideOut = 4;
  out->WillRemove = true;
  out->WillHide = true;
  const double startY = viewFrame(out).origin.y;
  out->startAnimation();
  clock.advanceSeconds(0.5);
  EXPECT_LT(viewFrame(out).origin.y, startY);  // on its way down
  clock.advanceSeconds(0.6);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->isHidden());
  EXPECT_EQ(out->parentWidget(), nullptr);
}

TEST_F(ViewAnimationTest, RepeatLoopRunsWhileTheCountLasts) {
  // The count and MyFrame are set before DoLoop because assigning that property starts the loop,
  // with no call to startAnimation.
  view->DoLoopCount = 2;
  view->MyFrame = {1, 2, 3, 4};
  view->setProperty("DoLoop", 3.0);
  clock.advanceSeconds(2.9);
  EXPECT_EQ(viewFrame(view).origin.x, 100);
  clock.advanceSeconds(0.1);
  EXPECT_EQ(viewFrame(view), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(view->DoLoopCount, 1);
  // Moving the view away makes the next restore visible. Once the count has reached 0, the same
  // move at 6 s is still in place at 9 s and the scheduler has nothing left to run.
  setViewFrame(view, {9, 9, 9, 9});
  clock.advanceSeconds(3);
  EXPECT_EQ(view->DoLoopCount, 0);
  setViewFrame(view, {9, 9, 9, 9});
  clock.advanceSeconds(3);
  EXPECT_EQ(viewFrame(view), (Rect{9, 9, 9, 9}));
  EXPECT_TRUE(clock.idle());
}

TEST_F(ViewAnimationTest, PulseGrowsAndShrinksOnItsSchedule) {
  view->Glow = 4;
  view->Delay = 3;
  view->startAnimation();
  // A Glow of 4 adds 4 on every side: the origin goes from 100 to 96 and the size from 50 by 40 to
  // 58 by 48.
  const Rect base{100, 100, 50, 40}, grown{96, 96, 58, 48};
  // Times are absolute. The first pulse starts after the delay at 3 s, peaks at 4 and ends at 5;
  // the next starts at 7.
  struct Step {
    double at;
    Rect frame;
  } steps[] = {{3.0, base}, {4.0, grown}, {5.0, base}, {7.0, base}, {8.0, grown}, {9.0, base}};
  double now = 0;
  for (const auto& s : steps) {
    clock.advanceSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(viewFrame(view), s.frame) << s.at;
  }
  // Deleting a child also takes it out of parent's list, so parent does not delete it a second
  // time.
  delete view;  // pending steps hold the view weakly
  clock.advanceSeconds(10);
}

TEST_F(ViewAnimationTest, ShakesAndBlinksOnlyChangeWhatIsShown) {
  view->Attraction = 2;
  view->isBlinking = true;
  view->startAnimation();
  // The layer has model values, which viewFrame and opacity() read, and presented values, which
  // the running effects alter. A shake therefore leaves x at 100 in the model while 97.5 is shown.
  const Layer& layer = viewLayer(view);
  clock.advanceSeconds(1);
  EXPECT_NEAR(layer.presentedOpacity(), 0.7, 1e-9);
  clock.advanceSeconds(1.05);
  EXPECT_NEAR(layer.presentedFrame().origin.x, 98.5, 1e-6);  // half way to x - 3
  clock.advanceSeconds(2);
  EXPECT_NEAR(layer.presentedFrame().origin.x, 97.5, 1e-6);  // the second shake, to x - 5
  clock.advanceSeconds(1);
  EXPECT_EQ(layer.presentedFrame().origin.x, 100);
  EXPECT_EQ(viewFrame(view).origin.x, 100);
  EXPECT_EQ(layer.opacity(), 1.0);
}

TEST_F(ViewAnimationTest, UnhidingStartsARun) {
  parent.show();
  view->Fade = true;
  view->setHidden(true);
  // Lets whatever was started earlier run out, so that the alpha of 0 seen below can come only
  // from clearing the hidden flag.
  clock.advanceSeconds(5);
  setViewAlpha(view, 1);
  view->setHidden(false);
  EXPECT_EQ(viewAlpha(view), 0.0);
  EXPECT_EQ(view->MyFrame, (Rect{100, 100, 50, 40}));
  clock.advanceSeconds(1.01);
  EXPECT_EQ(viewAlpha(view), 1.0);
}

TEST_F(ViewAnimationTest, OnlyAHiddenFlagOfTheViewOrItsContainersRestartsTheRun) {
  auto* box = new QWidget(&parent);
  auto* inner = new ViewAnimation(box);
  for (ViewAnimation* v : {view, inner}) v->Fade = true;
  parent.show();
  // Reports whether the step began a run: alpha is forced to 1 first, so a reading of 0 right
  // after it means a fade-in has started. The 2 s then let that run finish before the next check.
  const auto runStarted = [&](ViewAnimation* v, const auto& step) {
    setViewAlpha(v, 1);
    step();
    const bool started = viewAlpha(v) == 0.0;  // a run's fade-in starts transparent
    clock.advanceSeconds(2);
    return started;
  };
  // The window closed and reopened, or minimised and restored (hide and show events only).
  EXPECT_FALSE(runStarted(view, [&] { parent.hide(), parent.show(); }));
  // The events are sent by hand, which leaves the view's hidden flag untouched, so no run may
  // follow.
  EXPECT_FALSE(runStarted(view, [&] {
    QHideEvent hidden;
    QCoreApplication::sendEvent(view, &hidden);
    QShowEvent shown;
    QCoreApplication::sendEvent(view, &shown);
  }));
  // Here inner's own flag does not change; hiding and showing the container around it is enough.
  EXPECT_TRUE(runStarted(inner, [&] { box->hide(), box->show(); }));
  EXPECT_TRUE(runStarted(view, [&] { view->hide(), view->show(); }));
  // Hidden while the window was closed: the run starts once, when the flag clears.
  EXPECT_TRUE(runStarted(view, [&] { view->hide(), parent.hide(), view->show(); }));
  EXPECT_FALSE(runStarted(view, [&] { parent.show(); }));
}

}  // namespace
}  // namespace wk
