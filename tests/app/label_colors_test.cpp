#include "app/label_colors.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "app_core_fixture.h"
#include "platform/ui/view.h"

namespace wk {
namespace {

using testing::AppCoreTest;

void expectColor(const Color& actual, const Color& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.red, expected.red, tolerance);
  EXPECT_NEAR(actual.green, expected.green, tolerance);
  EXPECT_NEAR(actual.blue, expected.blue, tolerance);
  EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

TEST(WeatherLabelColors, TextTurnsWhiteOrBlackByTheDarknessOfWhatItStandsOn) {
  struct Case {
    const char* what;
    bool night;
    Color base;
    double darkness;
    bool whiteText;
  } cases[] = {
      {"white by day", false, Color::white(1), 0.0, false},
      {"the default sky by day", false, Color::rgb255(125, 217, 255), 0.240, false},
      {"the default sky by night", true, Color::rgb255(125, 217, 255), 0.772, true},
      {"darkness exactly 0.4", false, Color::white(0.6), 0.4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WeatherLabelColors colors = weatherLabelColors(c.night, c.base);
    EXPECT_NEAR(colors.darkness, c.darkness, 0.001);
    const double level = c.whiteText ? 1.0 : 0.0;
    expectColor(colors.mainText, Color::white(level, 0.7));
    expectColor(colors.secondaryText, Color::white(level, 0.49));
  }
}

TEST(WeatherLabelColors, TheGradientBrightensByDayAndRunsFromBlackByNight) {
  const Color sky = Color::rgb255(125, 217, 255);
  const WeatherLabelColors day = weatherLabelColors(false, Color::white(1));
  ASSERT_EQ(day.gradient.size(), 2u);
  expectColor(day.gradient[0], Color::white(1));
  expectColor(day.gradient[1], Color::white(1.7, 0.9));  // asked for, not clamped

  const WeatherLabelColors night = weatherLabelColors(true, sky);
  expectColor(night.gradient[0], Color::white(0));
  const Color::Hsba dimmed = night.gradient[1].hsba();
  EXPECT_NEAR(dimmed.b, 0.3, 1e-9);
  EXPECT_NEAR(dimmed.a, 0.9, 1e-9);
  EXPECT_NEAR(dimmed.h, sky.hsba().h, 1e-9);
}

class LabelAnimationTest : public AppCoreTest {
 protected:
  LabelAnimationTest() {
    for (int i = 0; i < 4; ++i) {
      labels[i] = new QLabel("x");
      addSubview(&panel, labels[i]);
      QPalette p = labels[i]->palette();
      p.setColor(QPalette::WindowText, Qt::black);
      labels[i]->setPalette(p);
    }
    gradient->setColors({Color::white(0), Color::white(0)});
  }
  QWidget panel;
  QLabel* labels[4];
  std::shared_ptr<GradientLayer> gradient = std::make_shared<GradientLayer>();
};

TEST_F(LabelAnimationTest, ColoursEaseOutOverTwoSecondsAndANewerCallTakesOver) {
  animateLabelColors(true, Color::rgb255(125, 217, 255), &panel, *gradient);
  const WeatherLabelColors target = weatherLabelColors(true, Color::rgb255(125, 217, 255));
  scheduler.runPending();
  EXPECT_NEAR(labelTextColor(labels[0]).red, 0.0, 0.01);  // starts from what is shown
  scheduler.advanceSeconds(1.0);
  const double halfway = labelTextColor(labels[0]).red;
  EXPECT_GT(halfway, 0.6);  // ease-out: most of the way at half time
  EXPECT_LT(halfway, 1.0);
  scheduler.advanceSeconds(1.0);
  expectColor(labelTextColor(labels[0]), target.mainText, 0.01);
  expectColor(labelTextColor(labels[3]), target.secondaryText, 0.01);
  ASSERT_EQ(gradient->colors().size(), 2u);
  expectColor(gradient->colors()[1], target.gradient[1], 1e-9);

  // Day after night: the new animation starts from the white text shown now.
  animateLabelColors(false, Color::white(1), &panel, *gradient);
  scheduler.advanceSeconds(0.5);
  animateLabelColors(false, Color::white(1), &panel, *gradient);
  scheduler.advanceSeconds(0.1);
  const double taken = labelTextColor(labels[0]).red;
  EXPECT_GT(taken, 0.0);
  EXPECT_LT(taken, 1.0);
  scheduler.advanceSeconds(2.0);
  expectColor(labelTextColor(labels[0]), Color::white(0, 0.7), 0.01);
}

TEST_F(LabelAnimationTest, APanelWithFewerLabelsRecoloursTheOnesItHas) {
  QWidget small;
  auto* only = new QLabel("x");
  addSubview(&small, only);
  addSubview(&small, new QWidget);  // no text: left alone
  animateLabelColors(false, Color::white(0), &small, *gradient);
  scheduler.advanceSeconds(3);
  expectColor(labelTextColor(only), Color::white(1, 0.7), 0.01);
}

}  // namespace
}  // namespace wk
