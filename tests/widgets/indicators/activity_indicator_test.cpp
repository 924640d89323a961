/*
 * Checks an activity indicator view through its layers: starting it puts two ring sublayers under
 * the view's layer and stopping takes them away, so the tests start a view first and then read
 * frames, colours and presented transforms from the rings. Tests that depend on time install a
 * manual clock before they make the view, which makes the animation progress exact. The others
 * cover type names and raw values, the class-wide defaults a view takes when it is made, and the
 * shape factory, which needs no view.
 */
#include "widgets/indicators/activity_indicator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <numbers>

#include "platform/core/scheduler.h"

namespace wk {
namespace {

// Call this only while the view is animating, because the rings exist only between a start and a
// stop. Index 0 is the outer ring and 1 the inner one; the cast is unchecked, so every sublayer
// has to be a ring.
IndicatorRingLayer& ring(NyActivityIndicatorView& v, std::size_t i) {
  return static_cast<IndicatorRingLayer&>(*viewLayer(&v).sublayers().at(i));
}

TEST(ActivityIndicator, TypeNamesAndRawValues) {
  EXPECT_EQ(activityIndicatorTypeFromRaw(31), NyActivityIndicatorType::audioEqualizer);
  // 32 and -1 lie on either side of the accepted range and give no value, rather than the nearest
  // type.
  EXPECT_EQ(activityIndicatorTypeFromRaw(32), std::nullopt);
  EXPECT_EQ(activityIndicatorTypeFromRaw(-1), std::nullopt);
  EXPECT_EQ(activityIndicatorTypeName(NyActivityIndicatorType::lineScalePulseOutRapid),
            "lineScalePulseOutRapid");

  NyActivityIndicatorView view({{0, 0}, {40, 40}});
  EXPECT_EQ(view.typeName(), "blank");
  view.setTypeName("BALLPULSE");
  EXPECT_EQ(view.type, NyActivityIndicatorType::ballPulse);
  // An unknown name leaves the type as it was instead of falling back to blank.
  view.setTypeName("spinner");
  EXPECT_EQ(view.type, NyActivityIndicatorType::ballPulse);
  view.setProperty("typeName", "Orbit");  // as a form sets it
  EXPECT_EQ(view.typeName(), "orbit");
}

TEST(ActivityIndicator, RingFramesFollowSizeAndPadding) {
  // Padding is taken from width and height separately, the absolute results are compared, and the
  // smaller is the outer side; the inner ring is half of that, and both are centred. For 20 by 30
  // with padding 50 the sides are |-30| and |-20|, so the outer ring is 20 wide at x (20 - 20) / 2
  // = 0 and y (30 - 20) / 2 = 5.
  struct Case {
    Size size;
    double padding;
    Rect outer, inner;
  } cases[] = {
      {{100, 60}, 0, {{20, 0}, {60, 60}}, {{35, 15}, {30, 30}}},
      // The padding comes off once and the rings stay centred.
      {{100, 100}, 10, {{5, 5}, {90, 90}}, {{27.5, 27.5}, {45, 45}}},
      // A padding larger than the frame counts by its distance.
      {{20, 30}, 50, {{0, 5}, {20, 20}}, {{5, 10}, {10, 10}}},
  };
  for (const auto& c : cases) {
    NyActivityIndicatorView view({{0, 0}, c.size}, std::nullopt, std::nullopt, c.padding);
    view.startAnimating();
    ASSERT_EQ(viewLayer(&view).sublayers().size(), 2u);
    EXPECT_EQ(ring(view, 0).frame(), c.outer) << c.size.width << " " << c.padding;
    EXPECT_EQ(ring(view, 1).frame(), c.inner) << c.size.width << " " << c.padding;
  }
}

TEST(ActivityIndicator, StartAndStopStates) {
  ManualScheduler clock;
  ScopedScheduler scoped(clock);
  // Both types are expected to show the same two rings, so one body serves for them.
  for (auto t : {NyActivityIndicatorType::blank, NyActivityIndicatorType::pacman}) {
    NyActivityIndicatorView view({{0, 0}, {50, 50}}, t, Color{1, 0, 0, 1});
    EXPECT_TRUE(view.isHidden());
    EXPECT_FALSE(view.isAnimating());
    view.stopAnimating();  // never animated
    EXPECT_TRUE(view.isHidden());
    // A view that never animated may have no layer yet, so a null layer passes as well as an empty
    // one.
    EXPECT_TRUE(!existingViewLayer(&view) || existingViewLayer(&view)->sublayers().empty());

    view.startAnimating();
    view.startAnimating();  // rebuilds, never stacks
    EXPECT_FALSE(view.isHidden());
    EXPECT_TRUE(view.isAnimating());
    ASSERT_EQ(viewLayer(&view).sublayers().size(), 2u);
    EXPECT_EQ(ring(view, 0).strokeColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ring(view, 0).fillColor(), std::nullopt);
    EXPECT_EQ(ring(view, 0).lineWidth(), 2);

    // Changes wait for the next start.
    view.color = Color{0, 0, 1, 1};
    EXPECT_EQ(ring(view, 1).strokeColor(), (Color{1, 0, 0, 1}));

    view.stopAnimating();
    EXPECT_TRUE(view.isHidden());
    EXPECT_FALSE(view.isAnimating());
    EXPECT_TRUE(viewLayer(&view).sublayers().empty());
    clock.advanceSeconds(1);  // no repaint step outlives the animation
    EXPECT_TRUE(clock.idle());
  }
}

TEST(ActivityIndicator, RingsScaleAndTurnOppositeWaysOnTheClock) {
  ManualScheduler clock;
  ScopedScheduler scoped(clock);
  NyActivityIndicatorView view({{0, 0}, {60, 60}});
  view.startAnimating();
  auto& outer = ring(view, 0);
  auto& inner = ring(view, 1);
  EXPECT_DOUBLE_EQ(outer.presentedScale(), 1);
  EXPECT_DOUBLE_EQ(outer.presentedRotation(), 0);
  clock.advanceSeconds(0.5);
  EXPECT_NEAR(outer.presentedScale(), 0.6, 1e-9);
  // The full turn uses a float constant that is about 1.5e-7 short of pi, far more than the
  // tolerance, so a double pi would fail here.
  EXPECT_NEAR(outer.presentedRotation(), double(3.1415925f), 1e-9);
  EXPECT_NEAR(inner.presentedRotation(), -double(3.1415925f), 1e-9);
  // Eased within each half: halfway through the first half is halfway to 0.6.
  clock.advanceSeconds(0.75);  // 1.25 s: a quarter into the second cycle
  EXPECT_NEAR(outer.presentedScale(), 0.8, 1e-9);
  clock.advanceSeconds(100);
  EXPECT_TRUE(view.isAnimating());
  EXPECT_FALSE(clock.idle());  // keeps repainting
}

TEST(ActivityIndicator, ClassDefaultsApplyToLaterViews) {
  NyActivityIndicatorView before({{0, 0}, {10, 10}});
  EXPECT_EQ(before.color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(before.padding, 0);
  const Color saved = NyActivityIndicatorView::DEFAULT_COLOR();
  // The default is one value shared by the whole process, so it is put back as soon as the view is
  // made; left red, it would reach the views of later tests.
  NyActivityIndicatorView::DEFAULT_COLOR() = Color{1, 0, 0, 1};
  NyActivityIndicatorView after({{0, 0}, {10, 10}});
  NyActivityIndicatorView::DEFAULT_COLOR() = saved;
  EXPECT_EQ(after.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(before.color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(NyActivityIndicatorView::DEFAULT_BLOCKER_SIZE(), (Size{60, 60}));
  EXPECT_EQ(NyActivityIndicatorView::DEFAULT_BLOCKER_BACKGROUND_COLOR(), (Color{0, 0, 0, 0.5}));
}

TEST(ActivityIndicator, ShapesStartWhereTheirArcsStart) {
  // The box is 20 by 20, so arcs centre on (10, 10) with radius 10 unless noted. Shape 1 starts at
  // -30 degrees, which gives x = 10 + 8.66 and y = 10 - 5.
  struct Case {
    int shape;
    Point first;
    bool stroked;
  } cases[] = {
      {0, {20, 10}, false},   // full circle from 0 degrees
      {42, {20, 10}, false},  // unknown numbers draw the circle
      {1, {10 + 10 * std::cos(-std::numbers::pi / 6), 10 - 5}, false},
      {4,
       {10 + 10 * std::cos(3 * std::numbers::pi / 4), 10 + 10 * std::sin(3 * std::numbers::pi / 4)},
       true},
      {6, {0, 0}, false},
      {9, {15, 10}, true},  // radius w/4
  };
  for (const auto& c : cases) {
    auto layer = makeShapeLayer(c.shape, {20, 20}, Color{0, 1, 0, 1});
    ASSERT_FALSE(layer->path().isEmpty());
    const Point p = layer->path().element(0).points[0];
    EXPECT_NEAR(p.x, c.first.x, 1e-9) << c.shape;
    EXPECT_NEAR(p.y, c.first.y, 1e-9) << c.shape;
    EXPECT_EQ(layer->strokeColor().has_value(), c.stroked) << c.shape;
    EXPECT_EQ(layer->frame(), (Rect{{0, 0}, {20, 20}}));
  }
  // A full turn ends where it began; a clockwise 120-degree arc ends at -150 degrees.
  const Path full = makeShapeLayer(2, {20, 20}, {})->path();
  // The last element is a curve, whose third point is its end.
  const Point end = full.element(full.elementCount() - 1).points[2];
  EXPECT_NEAR(end.x, 20, 1e-9);
  EXPECT_NEAR(end.y, 10, 1e-9);
  const Path wedge = makeShapeLayer(1, {20, 20}, {})->path();
  // The arc is the last element but one here, hence the 2. Its end at -150 degrees is x = 10 -
  // 8.66 = 1.34, y = 10 - 5 = 5.
  const Point wedgeEnd = wedge.element(wedge.elementCount() - 2).points[2];
  EXPECT_NEAR(wedgeEnd.x, 10 + 10 * std::cos(-5 * std::numbers::pi / 6), 1e-9);
  EXPECT_NEAR(wedgeEnd.y, 5, 1e-9);
}

}  // namespace
}  // namespace wk
