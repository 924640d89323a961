#include "widgets/views/gradient_view.h"

#include "controls/control_fixture.h"

namespace wk::testing {
namespace {

using GradientViewTest = ControlTest;

QColor pixel(QWidget* view, int x, int y) {
  return view->grab().toImage().pixelColor(x, y);
}

TEST_F(GradientViewTest, FormGradientsRunLeftToRightInsideTheCorners) {
  loadForm();
  clock.advanceSeconds(0.1);
  // Default colours, red to yellow; the corner radius of the view's layer cuts the corners.
  ViewGradient* v = form.gradientView;
  EXPECT_EQ(v->shadowOffset(), QSizeF(1, 1));
  const QColor left = pixel(v, 2, 40), right = pixel(v, 157, 40);
  EXPECT_GT(left.red(), 240);
  EXPECT_LT(left.green(), 20);
  EXPECT_GT(right.red(), 240);
  EXPECT_GT(right.green(), 230);
  EXPECT_GT(pixel(v, 0, 0).blue(), 200);  // the background, not the red-to-yellow gradient
  // The button's gradient took the colour its form set after the switch.
  EXPECT_GT(pixel(form.gradientButton, 2, 16).blue(), 200);
}

TEST_F(GradientViewTest, PatternFillsTheBoxWithTheTiledImage) {
  loadForm();
  Box* box = form.patternBox;
  EXPECT_EQ(box->shadowOffset(), QSizeF(3, -3));
  ASSERT_TRUE(box->fillPattern());
  EXPECT_EQ(box->fillPattern()->size(), (Size{10, 10}));
  // Tiles from the bottom-left corner: 80 high, so rows start at 0; columns repeat every 10.
  for (int x : {10, 22, 101}) EXPECT_EQ(pixel(box, x, 40), QColor(Qt::red)) << x;
  for (int x : {16, 28, 107}) EXPECT_EQ(pixel(box, x, 40), QColor(Qt::blue)) << x;
}

TEST_F(GradientViewTest, PatternSizeAndAngle) {
  Box box(&root);
  struct Case {
    std::string pattern;
    Size size;
  };
  const std::vector<Case> cases = {
      {"tile*0", {10, 10}},
      {"tile*4", {4, 4}},
      {"tile*20*90", {20, 20}},
      {"tile*20*0*junk", {20, 20}},
  };
  for (const Case& c : cases) {
    box.setPatternImage(c.pattern);
    ASSERT_TRUE(box.fillPattern()) << c.pattern;
    EXPECT_EQ(box.fillPattern()->size(), c.size) << c.pattern;
  }
  // A quarter turn puts the blue half of the 20 x 20 tile on top.
  box.setPatternImage("tile*20*90");
  const QImage turned = box.fillPattern()->rendered();
  EXPECT_EQ(turned.pixelColor(10, 3), QColor(Qt::blue));
  EXPECT_EQ(turned.pixelColor(10, 16), QColor(Qt::red));
}

TEST_F(GradientViewTest, BadPatternsLeaveTheFill) {
  Box box(&root);
  box.setPatternImage("tile*4");
  for (const char* bad : {"", "missing", "tile*x", "tile*4.5", "tile*4*ninety", "tile*"}) {
    box.setPatternImage(bad);
    ASSERT_TRUE(box.fillPattern()) << bad;
    EXPECT_EQ(box.fillPattern()->size(), (Size{4, 4})) << bad;
    EXPECT_EQ(box.patternImage(), bad);
  }
}

TEST_F(GradientViewTest, AlternativesArePickedFromTheRandomSource) {
  Box box(&root);
  colors::ColorRandom seeded(7);
  box.setRandomSource(&seeded);
  std::map<double, int> picks;
  for (int i = 0; i < 60; ++i) {
    box.setPatternImage("tile*2|tile*3|tile*4");
    ++picks[box.fillPattern()->size().width];
  }
  ASSERT_EQ(picks.size(), 3u);
  for (auto [size, count] : picks) EXPECT_GT(count, 8) << size;
  // The same seed repeats the same choices.
  colors::ColorRandom again(7), other(7);
  std::vector<double> first, second;
  for (auto* generator : {&again, &other}) {
    box.setRandomSource(generator);
    auto& out = generator == &again ? first : second;
    for (int i = 0; i < 10; ++i) {
      box.setPatternImage("tile*2|tile*3|tile*4");
      out.push_back(box.fillPattern()->size().width);
    }
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace wk::testing
