/*
 * Checks the gradient and shadow switches of a view, whose work is put off by 0.1 seconds through
 * the scheduler. A manual clock moves time forward, so each test can look at the view's layer just
 * before and after the work runs.
 */
#include "widgets/views/gradient_styling.h"

#include <gtest/gtest.h>

#include "platform/core/scheduler.h"
#include "platform/ui/view.h"

namespace wk {
namespace {

class GradientStylingTest : public ::testing::Test {
 protected:
  GradientStylingTest() {
    window.resize(100, 100);
    window.setStyleSheet("background: white");
    view = new QWidget(&window);
    setViewFrame(view, {20, 20, 60, 60});
  }
  ManualScheduler clock;
  // Declared after clock, which it is built from, and so destroyed before it.
  ScopedScheduler guard{clock};
  QWidget window;
  QWidget* view;
};

TEST_F(GradientStylingTest, RoutineReadsTheValuesCurrentWhenItRuns) {
  GradientShadowStyle style(view);
  style.setGradientOn(true);
  // Set after the switch, yet it appears in the gradient because colours are read when the delay
  // ends.
  style.topColor = Color{0, 0, 1, 1};
  // At 0.09 of the 0.1 seconds nothing has run, so the view has no layer yet.
  clock.advanceSeconds(0.09);
  EXPECT_EQ(existingViewLayer(view), nullptr);
  clock.advanceSeconds(0.01);
  ASSERT_NE(existingViewLayer(view), nullptr);
  EXPECT_EQ(style.gradientLayer()->colors(), (std::vector<Color>{{0, 0, 1, 1}, {1, 1, 0, 1}}));
  // Left to right by default: blue on the left, yellow on the right.
  const QImage img = view->grab().toImage();
  EXPECT_GT(img.pixelColor(2, 30).blue(), 200);
  EXPECT_GT(img.pixelColor(57, 30).red(), 200);
}

TEST_F(GradientStylingTest, OneGradientLayerStaysAtTheBottom) {
  GradientShadowStyle style(view);
  auto other = std::make_shared<Layer>();
  viewLayer(view).addSublayer(other);
  style.setGradientOn(true);
  clock.advanceSeconds(0.1);
  // This pushes the gradient up to index 1. The second run must bring the same layer back to 0,
  // giving three sublayers, not four.
  viewLayer(view).insertSublayer(std::make_shared<Layer>(), 0);
  style.endPoint = {0, 1};
  style.setGradientOn(true);
  clock.advanceSeconds(0.1);
  const auto& subs = viewLayer(view).sublayers();
  ASSERT_EQ(subs.size(), 3u);
  EXPECT_EQ(subs[0], style.gradientLayer());
  EXPECT_EQ(style.gradientLayer()->endPoint(), (Point{0, 1}));
  // It follows the view's size from then on.
  setViewFrame(view, {20, 20, 30, 40});
  EXPECT_EQ(style.gradientLayer()->frame(), (Rect{0, 0, 30, 40}));
}

TEST_F(GradientStylingTest, SwitchesRunInOrderAndOffDoesNotUndo) {
  GradientShadowStyle style(view, {3, -3});
  style.setShadowOn(true);
  style.setGradientOn(true);
  clock.advanceSeconds(0.1);
  EXPECT_TRUE(viewLayer(view).masksToBounds());  // the gradient ran last
  // Switching off leaves the mask, shadow colour and offset as they were.
  style.setGradientOn(false);
  style.setShadowOn(false);
  clock.advanceSeconds(0.1);
  EXPECT_TRUE(viewLayer(view).masksToBounds());
  EXPECT_EQ(viewLayer(view).shadowColor(), (Color{0, 0, 0, 1}));
  EXPECT_EQ(viewLayer(view).shadowOffset(), (Size{3, -3}));
  EXPECT_NE(existingViewLayer(&window), nullptr);  // the superview became layer-backed too
  // A (3, -3) shadow falls right and below the view, not above it.
  const QImage img = window.grab().toImage();
  // The view covers 20 to 79 both ways, so x 81 lies within the 3 pixel shadow and y 18 is just
  // above the top edge.
  EXPECT_LT(img.pixelColor(81, 50).red(), 128);
  EXPECT_EQ(img.pixelColor(50, 18), QColor(Qt::white));
}

}  // namespace
}  // namespace wk
