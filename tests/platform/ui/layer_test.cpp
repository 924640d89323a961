#include "platform/ui/layer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cmath>

#include "platform/core/scheduler.h"
#include "platform/ui/view.h"
#include "platform/ui/view_animator.h"

namespace wk {
namespace {

class LayerTest : public ::testing::Test {
 protected:
  ManualScheduler clock;
  ScopedScheduler guard{clock};
};

TEST_F(LayerTest, ViewFramesAreYUpAndKeepFractions) {
  QWidget parent;
  parent.resize(200, 100);
  auto* child = new QWidget(&parent);
  setViewFrame(child, {10.25, 20, 50, 30});
  EXPECT_EQ(child->geometry(), QRect(10, 50, 50, 30));  // 100 - 20 - 30 from the top
  EXPECT_EQ(viewFrame(child), (Rect{10.25, 20, 50, 30}));
  child->move(0, 0);  // moved behind our back: read from the geometry again
  EXPECT_EQ(viewFrame(child), (Rect{0, 70, 50, 30}));
}

TEST_F(LayerTest, SublayerOrderAndReparenting) {
  auto root = std::make_shared<Layer>();
  auto a = std::make_shared<Layer>();
  std::shared_ptr<Layer> b = std::make_shared<GradientLayer>();
  root->addSublayer(a);
  root->insertSublayer(b, 0);
  root->insertSublayer(b, 99);  // moves, never duplicates
  ASSERT_EQ(root->sublayers().size(), 2u);
  EXPECT_EQ(root->sublayers()[1], b);
  auto other = std::make_shared<Layer>();
  other->addSublayer(a);
  EXPECT_EQ(root->sublayers().size(), 1u);
  EXPECT_EQ(a->superlayer(), other.get());
  a->removeFromSuperlayer();
  EXPECT_TRUE(other->sublayers().empty());
  EXPECT_EQ(a->superlayer(), nullptr);
}

TEST_F(LayerTest, AnimationsChangeOnlyThePresentedValues) {
  auto layer = std::make_shared<Layer>();
  layer->setFrame({10, 10, 20, 20});
  LayerAnimation blink{.keyPath = "opacity", .values = {{1}, {0.7}, {1}}, .duration = 2};
  blink.repeatCount = HUGE_VAL;
  layer->addAnimation(blink);
  LayerAnimation shake{.keyPath = "position", .values = {{10, 10}, {7, 10}}, .duration = 0.1};
  shake.repeatDuration = 1;
  shake.autoreverses = true;
  layer->addAnimation(shake, "position");
  clock.advanceSeconds(0.05);
  EXPECT_NEAR(layer->presentedFrame().origin.x, 8.5, 1e-6);
  EXPECT_EQ(layer->frame().origin.x, 10);
  clock.advanceSeconds(0.95);
  EXPECT_NEAR(layer->presentedOpacity(), 0.7, 1e-9);
  EXPECT_EQ(layer->opacity(), 1.0);
  clock.advanceSeconds(0.1);  // the shake is over, the blink goes on for ever
  EXPECT_EQ(layer->presentedFrame().origin.x, 10);
  EXPECT_TRUE(layer->hasRunningAnimations());
  layer->addAnimation(shake, "position");  // a key holds one animation
  EXPECT_EQ(layer->animationKeys().size(), 2u);
  layer->removeAllAnimations();
  EXPECT_EQ(layer->presentedOpacity(), 1.0);
  EXPECT_FALSE(layer->hasRunningAnimations());
}

TEST_F(LayerTest, GroupsAnimateAlphaAndFrameOnTheClock) {
  QWidget parent;
  parent.resize(200, 200);
  auto* view = new QWidget(&parent);
  setViewFrame(view, {0, 0, 10, 10});
  bool done = false;
  runAnimationGroup(
      {1.0, TimingFunction::Linear},
      [&](Animator& a) {
        a.setAlpha(view, 0);
        a.setFrame(view, {100, 0, 10, 10});
      },
      [&] { done = true; });
  clock.advanceSeconds(0.5);
  EXPECT_NEAR(viewAlpha(view), 0.5, 0.02);
  EXPECT_NEAR(viewFrame(view).origin.x, 50, 2);
  // A newer group takes the frame over from where it is; the older one still completes.
  runAnimationGroup({1.0, TimingFunction::Linear}, [&](Animator& a) {
    a.setFrame(view, {0, 0, 10, 10});
  });
  clock.advanceSeconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(viewAlpha(view), 0.0);
  EXPECT_NEAR(viewFrame(view).origin.x, 25, 2);
  clock.advanceSeconds(0.5);
  EXPECT_EQ(viewFrame(view), (Rect{0, 0, 10, 10}));
}

TEST_F(LayerTest, GroupsWithoutChangesOrDurationCompleteOnTheNextTurn) {
  QWidget view;
  int completions = 0;
  runAnimationGroup(
      {1.0}, [](Animator&) {}, [&] { ++completions; });
  runAnimationGroup(
      {NAN}, [&](Animator& a) { a.setAlpha(&view, 0.25); }, [&] { ++completions; });
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(viewAlpha(&view), 0.25);
  clock.runPending();
  EXPECT_EQ(completions, 2);
}

TEST_F(LayerTest, GradientRunsTopToBottomAndShapesStroke) {
  auto gradient = std::make_shared<GradientLayer>();
  gradient->setColors({Color{1, 0, 0, 1}, Color{0, 0, 1, 1}});
  auto shape = std::make_shared<ShapeLayer>();
  Path line;
  line.moveTo({0, 5});
  line.lineTo({20, 5});
  shape->setPath(line);
  shape->setFillColor(std::nullopt);
  shape->setStrokeColor(Color{0, 1, 0, 1});
  shape->setLineWidth(2);
  shape->setFrame({0, 0, 20, 20});
  gradient->addSublayer(shape);
  QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    gradient->render(p, QRectF(0, 0, 20, 20));
  }
  EXPECT_GT(img.pixelColor(10, 0).red(), 200);
  EXPECT_GT(img.pixelColor(10, 19).blue(), 200);
  EXPECT_EQ(img.pixelColor(10, 14), QColor(Qt::green));  // y-up 5 is 15 from the top
}

// Background, border, radius and shadow of a layer-backed view, as the screen shows them.
TEST_F(LayerTest, LayerBackedViewGrab) {
  QWidget window;
  window.resize(120, 120);
  window.setStyleSheet("background: white");
  window.setAutoFillBackground(true);
  auto* view = new QLabel("Hi", &window);
  setViewFrame(view, {20, 30, 80, 60});
  Layer& layer = viewLayer(view);
  layer.setBackgroundColor(Color{0.2, 0.4, 0.8, 1});
  layer.setBorderColor(Color{1, 0, 0, 1});
  layer.setBorderWidth(3);
  layer.setCornerRadius(12);
  layer.setShadowColor(Color{0, 0, 0, 1});
  layer.setShadowOpacity(0.8);
  layer.setShadowOffset({4, -4});
  layer.setShadowRadius(4);
  view->setStyleSheet("background: transparent");
  const QImage img = window.grab().toImage();
  if (const char* out = std::getenv("WK_LAYER_GRAB")) img.save(out);
  const QPoint topLeft = view->geometry().topLeft();
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(40, 30)), QColor::fromRgbF(0.2f, 0.4f, 0.8f));
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(40, 1)), QColor(Qt::red));  // the border
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(1, 1)).blue(), 255);  // outside the rounded corner
  // The shadow falls below and to the right, never above and to the left.
  EXPECT_LT(img.pixelColor(topLeft + QPoint(82, 30)).red(), 200);
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(-3, -3)), QColor(Qt::white));
}

// A view on a white window, masked to its rounded bounds, blue, with a shadow falling left.
Layer& maskedAndShadowed(QWidget& window, QWidget* view, Rect frame, double radius) {
  window.setStyleSheet("background: white");
  window.setAutoFillBackground(true);
  setViewFrame(view, frame);
  Layer& layer = viewLayer(view);
  layer.setBackgroundColor(Color{0.2, 0.4, 0.8, 1});
  layer.setMasksToBounds(true);
  layer.setCornerRadius(radius);
  layer.setShadowColor(Color{0, 0, 0, 1});
  layer.setShadowOpacity(0.8);
  layer.setShadowOffset({-2, 0});
  layer.setShadowRadius(4);
  return layer;
}

// A layer that masks to its rounded bounds clips the view's content, never its own shadow: the
// shadow shows in the cut corners and around the view.
TEST_F(LayerTest, AMaskedRoundedViewStillShowsItsShadow) {
  QWidget window;
  window.resize(120, 120);
  auto* view = new QWidget(&window);
  maskedAndShadowed(window, view, {20, 20, 80, 80}, 12);
  const QImage img = window.grab().toImage();
  if (const char* out = std::getenv("WK_LAYER_GRAB")) img.save(out);
  const QPoint topLeft = view->geometry().topLeft();
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(40, 40)), QColor::fromRgbF(0.2f, 0.4f, 0.8f));
  // Outside the rounded corner, and left of the view where the offset takes it.
  EXPECT_LT(img.pixelColor(topLeft + QPoint(1, 1)).red(), 250);
  EXPECT_LT(img.pixelColor(topLeft + QPoint(-2, 40)).red(), 200);
  EXPECT_EQ(img.pixelColor(topLeft + QPoint(90, 40)), QColor(Qt::white));
}

// A shadow follows the view's shape, not what it shows: painting the view again with new
// content inside costs no blur, a new shape (a resize, content that changes the coverage of a
// clear view) does.
TEST_F(LayerTest, AShadowIsBlurredOncePerShape) {
  QWidget window;
  window.resize(160, 120);
  auto* view = new QLabel("one", &window);
  view->setStyleSheet("background: transparent");
  Layer& layer = maskedAndShadowed(window, view, {20, 20, 80, 60}, 5);
  const QPoint topLeft = view->geometry().topLeft();
  const QPoint inside = topLeft + QPoint(60, 30), shadow = topLeft + QPoint(-2, 30);

  const std::uint64_t before = blurredShadowCount();
  const QImage first = window.grab().toImage();
  view->setText("two");
  layer.setBackgroundColor(Color{0.8, 0.3, 0.1, 1});
  const QImage second = window.grab().toImage();
  EXPECT_EQ(blurredShadowCount() - before, 1u);
  EXPECT_NE(first.pixelColor(inside), second.pixelColor(inside));  // the new content shows
  EXPECT_LT(second.pixelColor(shadow).red(), 200);                 // under the same shadow
  EXPECT_EQ(first.pixelColor(shadow), second.pixelColor(shadow));

  setViewFrame(view, {20, 20, 100, 60});
  const QImage wider = window.grab().toImage();
  EXPECT_EQ(blurredShadowCount() - before, 2u);
  EXPECT_EQ(wider.pixelColor(shadow), second.pixelColor(shadow));

  // A clear view's coverage is its content: new text is a new shape.
  layer.setBackgroundColor(std::nullopt);
  window.grab();
  const std::uint64_t clear = blurredShadowCount();
  view->setText("three, longer");
  window.grab();
  EXPECT_EQ(blurredShadowCount() - clear, 1u);
}

// A view tree given its own scheduler times its groups, its layers' animations (sublayers
// included) and its delayed steps on it, and never asks for the process-wide one.
TEST(ViewTreeSchedulerTest, ATreeAnimatesOnItsOwnSchedulerAlone) {
  static int reaches;
  reaches = 0;
  setGlobalReachObserver([](const char*) { ++reaches; });
  ManualScheduler own;
  QWidget root;
  root.resize(100, 100);
  setViewScheduler(&root, [&own]() -> Scheduler& { return own; });
  auto* child = new QWidget(&root);
  setViewFrame(child, {0, 0, 10, 10});

  bool finished = false;
  runAnimationGroup(
      {1.0, TimingFunction::Linear}, [&](Animator& a) { a.setAlpha(child, 0); },
      [&] { finished = true; });
  auto sublayer = std::make_shared<Layer>();
  viewLayer(child).addSublayer(sublayer);
  sublayer->addAnimation({.keyPath = "opacity", .values = {{0}, {1}}, .duration = 1});
  bool delayed = false, dropped = true;
  viewDelay(child, 0.5, [&] { delayed = true; });
  auto* gone = new QWidget(&root);
  viewDelay(gone, 0.1, [&] { dropped = false; });
  delete gone;

  own.advanceSeconds(0.5);
  EXPECT_TRUE(delayed);
  EXPECT_TRUE(dropped);
  EXPECT_NEAR(viewAlpha(child), 0.5, 0.05);
  EXPECT_NEAR(sublayer->presentedOpacity(), 0.5, 0.05);
  EXPECT_TRUE(sublayer->hasRunningAnimations());
  own.advanceSeconds(0.6);
  EXPECT_TRUE(finished);
  EXPECT_EQ(viewAlpha(child), 0);
  EXPECT_FALSE(sublayer->hasRunningAnimations());
  EXPECT_TRUE(own.idle());  // the layer's repaint ticks stopped with its animation
  EXPECT_EQ(reaches, 0);
  setGlobalReachObserver(nullptr);
}

}  // namespace
}  // namespace wk
