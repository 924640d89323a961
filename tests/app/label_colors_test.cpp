#include "app/label_colors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <memory>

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
    expectColor(colors.mainText, Color::white(level, 1.0));
    expectColor(colors.secondaryText, Color::white(level, 0.85));
    // The scrim is the text's opposite.
    EXPECT_NEAR(colors.scrim.red, 1.0 - level, 1e-9);
  }
}

TEST(WeatherLabelColors, EveryLabelReadsAtLeastFourAndAHalfToOneOverTheScrim) {
  struct Case {
    const char* what;
    bool night;
    Color base;
  } cases[] = {
      {"the default sky by day", false, Color::rgb255(125, 217, 255)},
      {"the default sky by night", true, Color::rgb255(125, 217, 255)},
      {"a cold-band violet by day", false, Color::rgb255(138, 110, 220)},
      {"the story's blue by day", false, Color::rgb255(66, 193, 247)},
      {"mid grey, just white text", false, Color::white(0.6)},
      {"just black text", false, Color::rgb255(150, 150, 150)},
      {"white", false, Color::white(1)},
      {"black", false, Color::white(0)},
  };
  auto blend = [](const Color& top, double alpha, const Color& under) {
    auto ch = [&](double t, double u) {
      return std::clamp(t, 0.0, 1.0) * alpha + std::clamp(u, 0.0, 1.0) * (1 - alpha);
    };
    return Color{ch(top.red, under.red), ch(top.green, under.green), ch(top.blue, under.blue), 1};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WeatherLabelColors colors = weatherLabelColors(c.night, c.base);
    const bool whiteText = colors.mainText.red > 0.5;
    for (const Color& g : colors.gradient) {
      // The sky itself, and a cloud half way to white on a sky behind white text (0.7 of the
      // way by night: lit clouds on the black sky), or a shade a third of the way to black
      // behind black text.
      const Color sky = blend(g, 1, g);
      const Color near = blend(colors.mainText, !whiteText ? 0.3 : c.night ? 0.7 : 0.5, sky);
      for (const Color& behind : {sky, near}) {
        const Color seen = blend(colors.scrim, colors.scrim.alpha, behind);
        EXPECT_GE(contrastRatio(colors.mainText, seen), 4.5);
        EXPECT_GE(contrastRatio(colors.secondaryText, seen), 4.5);
      }
    }
    EXPECT_LE(colors.scrim.alpha, 0.9);
    // The labels standing on the upper part of the gradient need no stronger a scrim.
    EXPECT_LE(weatherLabelColors(c.night, c.base, 0.4).scrim.alpha, colors.scrim.alpha);
  }
}

// A saved place's row stands partly over the scene's island, and the main window's control bar
// over its ground or, without a place, the bare sky: both reach 4.5:1 there.
TEST(WeatherLabelColors, TextsOverTheGroundReachFourAndAHalfToOne) {
  auto seen = [](const Color& scrim, const Color& under) {
    auto ch = [&](double t, double u) {
      return t * scrim.alpha + std::clamp(u, 0.0, 1.0) * (1 - scrim.alpha);
    };
    return Color{ch(scrim.red, under.red), ch(scrim.green, under.green), ch(scrim.blue, under.blue),
                 1};
  };
  // The island's grass in the daytime scene, lit and in its shade.
  const Color grass[] = {Color::rgb255(116, 186, 92), Color::rgb255(75, 120, 59)};
  for (const Color& sky : {Color::rgb255(66, 193, 247), Color::rgb255(125, 217, 255)}) {
    const WeatherLabelColors row = weatherLabelColors(false, sky, 1.0, SceneBehind::Ground);
    ASSERT_LT(row.mainText.red, 0.5);  // black text by day
    for (const Color& ground : grass) {
      EXPECT_GE(contrastRatio(row.mainText, seen(row.scrim, ground)), 4.5);
      EXPECT_GE(contrastRatio(row.secondaryText, seen(row.scrim, ground)), 4.5);
    }
    // The main window's labels, clear of the ground, keep their fainter scrim.
    EXPECT_LT(weatherLabelColors(false, sky).scrim.alpha, row.scrim.alpha);
  }

  // The bar's white glyphs: a dark scrim, over the gradient's lower part by day and by night,
  // over the grass and over a cloud half way to white.
  const Color glyph = Color::white(1, 200.0 / 255);
  for (bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    const Color sky = Color::rgb255(125, 217, 255);
    const Color scrim = controlBarScrim(night, sky, glyph, 0.85);
    EXPECT_LT(scrim.red, 0.5);
    EXPECT_LE(scrim.alpha, 0.9);
    const std::vector<Color> gradient = weatherLabelColors(night, sky).gradient;
    std::vector<Color> behind(grass, grass + 2);
    for (const Color& g : gradient) {
      const Color opaque = g.withAlpha(1);
      behind.push_back(opaque);
      behind.push_back(seen(Color::white(1, night ? 0.7 : 0.5), opaque));
    }
    for (const Color& under : behind) EXPECT_GE(contrastRatio(glyph, seen(scrim, under)), 4.5);
    // No stronger than the worst backdrop needs.
    EXPECT_LT(controlBarScrim(night, Color::white(0.2), glyph, 0.85).alpha, scrim.alpha);
  }
}

TEST(WeatherLabelColors, ContrastRatioFollowsTheWcagFormula) {
  EXPECT_NEAR(contrastRatio(Color::white(0), Color::white(1)), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(Color::white(1), Color::white(1)), 1.0, 1e-9);
  // #777 on white, a well-known 4.48:1.
  EXPECT_NEAR(contrastRatio(Color::rgb255(119, 119, 119), Color::white(1)), 4.48, 0.01);
  // Half-transparent black over white is the grey it paints.
  EXPECT_NEAR(contrastRatio(Color::white(0, 0.5), Color::white(1)),
              contrastRatio(Color::white(0.5), Color::white(1)), 1e-9);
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
  ASSERT_EQ(gradient->colors().size(), 2u);
  const double first = gradient->colors()[1].blue;
  EXPECT_NEAR(first, 0.0, 0.01);  // starts from what is shown
  scheduler.advanceSeconds(1.0);
  const double halfway = gradient->colors()[1].blue / target.gradient[1].blue;
  EXPECT_GT(halfway, 0.6);  // ease-out: most of the way at half time
  EXPECT_LT(halfway, 1.0);
  scheduler.advanceSeconds(1.0);
  expectColor(labelTextColor(labels[0]), target.mainText, 0.01);
  expectColor(labelTextColor(labels[3]), target.secondaryText, 0.01);
  expectColor(gradient->colors()[1], target.gradient[1], 1e-9);

  // Day after night: the new animation starts from the sky shown now.
  animateLabelColors(false, Color::white(1), &panel, *gradient);
  scheduler.advanceSeconds(0.5);
  const double taken = gradient->colors()[0].red;
  animateLabelColors(false, Color::white(1), &panel, *gradient);
  scheduler.advanceSeconds(0.02);
  EXPECT_GE(gradient->colors()[0].red, taken);
  EXPECT_LT(gradient->colors()[0].red, 1.0);
  scheduler.advanceSeconds(2.0);
  expectColor(labelTextColor(labels[0]), Color::white(0, 1.0), 0.01);
}

// While a page's sky fades from a light one to a dark one and back (and a fade is overtaken half
// way), the text never passes through grey: every frame, title and subtitle read at 4.5:1 over
// the scrim on the gradient shown then, down to where the labels stand. Over a scene's sky,
// which takes its colour at once, the labels and scrim take theirs at once too.
TEST_F(LabelAnimationTest, LabelsReadAtFourAndAHalfToOneInEveryFrameOfAFade) {
  QWidget root;
  root.resize(360, 440);
  auto* onPanel = new QWidget(&root);
  onPanel->setGeometry(0, 20, 360, 120);
  QLabel* title = new QLabel("Rain", onPanel);
  QLabel* subtitle = new QLabel("The scene follows the sky", onPanel);
  const double reach = (140.0 + 20) / 440;
  auto opaque = [](const Color& c) {
    const double a = std::clamp(c.alpha, 0.0, 1.0);
    return Color{c.red * a, c.green * a, c.blue * a, 1};
  };
  auto over = [](const Color& top, const Color& under) {
    const double a = top.alpha;
    return Color{top.red * a + under.red * (1 - a), top.green * a + under.green * (1 - a),
                 top.blue * a + under.blue * (1 - a), 1};
  };
  double worst = 21;
  auto sampleFade = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      scheduler.advanceSeconds(1.0 / 60);
      const std::vector<Color>& g = gradient->colors();
      ASSERT_EQ(g.size(), 2u);
      const Color top = opaque(g[0]), bottom = opaque(g[1]);
      const Color scrim = labelScrimColor(labelScrimOf(onPanel));
      for (double at : {0.0, reach}) {
        const Color sky{top.red + (bottom.red - top.red) * at,
                        top.green + (bottom.green - top.green) * at,
                        top.blue + (bottom.blue - top.blue) * at, 1};
        for (QLabel* label : {title, subtitle})
          worst = std::min(worst, contrastRatio(labelTextColor(label), over(scrim, sky)));
      }
    }
  };
  const Color story = Color::rgb255(66, 193, 247), rain = Color::rgb255(96, 110, 128);
  gradient->setColors(weatherLabelColors(false, story).gradient);
  animateLabelColors(false, story, onPanel, *gradient);
  sampleFade(2.2);
  const struct {
    const char* what;
    bool night;
    Color base;
  } fades[] = {
      {"to a rainy sky", false, rain},
      {"to the night", true, story},
      {"back to the story's blue", false, story},
      {"to a pale sky", false, Color::rgb255(230, 240, 250)},
  };
  for (const auto& fade : fades) {
    SCOPED_TRACE(fade.what);
    worst = 21;
    animateLabelColors(fade.night, fade.base, onPanel, *gradient);
    sampleFade(2.2);
    EXPECT_GE(worst, 4.5);
    expectColor(labelTextColor(title), weatherLabelColors(fade.night, fade.base, reach).mainText);
  }
  {
    SCOPED_TRACE("overtaken half way");
    worst = 21;
    animateLabelColors(true, rain, onPanel, *gradient);
    sampleFade(0.5);
    animateLabelColors(false, story, onPanel, *gradient);
    sampleFade(2.2);
    EXPECT_GE(worst, 4.5);
  }
  {
    SCOPED_TRACE("over a sky set at once");
    animateLabelColors(true, rain, onPanel, *gradient, SceneBehind::Sky, LabelBackdrop::SetAtOnce);
    scheduler.advanceSeconds(1.0 / 60);
    const WeatherLabelColors target = weatherLabelColors(true, rain, reach);
    expectColor(labelTextColor(title), target.mainText);
    expectColor(labelScrimColor(labelScrimOf(onPanel)), target.scrim, 0.011);
  }
}

TEST_F(LabelAnimationTest, TheScrimLiesUnderThePanelAndFollowsIt) {
  QWidget root;
  root.resize(360, 440);
  auto* scene = new QWidget(&root);
  auto* onPanel = new QWidget(&root);
  auto* label = new QLabel("3", onPanel);
  (void)label;
  onPanel->setGeometry(0, 24, 360, 150);
  animateLabelColors(false, Color::rgb255(138, 110, 220), onPanel, *gradient);
  QWidget* scrim = labelScrimOf(onPanel);
  ASSERT_NE(scrim, nullptr);
  const QObjectList& order = root.children();  // back to front
  EXPECT_LT(order.indexOf(scene), order.indexOf(scrim));
  EXPECT_EQ(order.indexOf(scrim) + 1, order.indexOf(onPanel));
  EXPECT_TRUE(scrim->geometry().contains(onPanel->geometry()));
  root.show();  // Qt holds back the moves of a widget not shown
  onPanel->setGeometry(0, 40, 400, 150);
  EXPECT_TRUE(scrim->geometry().contains(onPanel->geometry()));
  scheduler.advanceSeconds(3);
  // Dark under the white text; the panel stands on the gradient's upper part only, so the scrim
  // is no stronger than one for labels reaching the gradient's bottom.
  const Color whole = weatherLabelColors(false, Color::rgb255(138, 110, 220)).scrim;
  const Color shown = labelScrimColor(scrim);
  EXPECT_NEAR(shown.red, 0.0, 1e-9);
  EXPECT_GT(shown.alpha, 0.0);
  EXPECT_LE(shown.alpha, whole.alpha);
  // A second call keeps the one scrim.
  animateLabelColors(true, Color::rgb255(138, 110, 220), onPanel, *gradient);
  EXPECT_EQ(labelScrimOf(onPanel), scrim);
  EXPECT_EQ(scene->parentWidget()->findChildren<QWidget*>("labelScrim").size(), 1);
}

// The scrim is a sibling of its panel: whichever of the two, or their parent, goes first, and
// wherever the panel moves, nothing is left pointing at what has gone.
TEST_F(LabelAnimationTest, TheScrimStaysWithItsPanelAndNeverOutlivesIt) {
  const Color violet = Color::rgb255(138, 110, 220);
  auto make = [&](QWidget* parent) {
    auto* onPanel = new QWidget(parent);
    new QLabel("3", onPanel);
    onPanel->setGeometry(0, 24, 360, 150);
    animateLabelColors(false, violet, onPanel, *gradient);
    return onPanel;
  };
  auto under = [](QWidget* panel) {
    const QObjectList& order = panel->parentWidget()->children();
    return order.indexOf(labelScrimOf(panel)) + 1 == order.indexOf(panel);
  };

  {
    SCOPED_TRACE("the panel goes first, mid-animation");
    QWidget root;
    QWidget* onPanel = make(&root);
    QPointer<QWidget> scrim = labelScrimOf(onPanel);
    ASSERT_TRUE(scrim);
    scheduler.advanceSeconds(0.5);
    delete onPanel;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(scrim);
    scheduler.advanceSeconds(3);  // the animation's later steps find nothing to recolour
  }
  {
    SCOPED_TRACE("the scrim goes first");
    QWidget root;
    QWidget* onPanel = make(&root);
    delete labelScrimOf(onPanel);
    EXPECT_EQ(labelScrimOf(onPanel), nullptr);
    scheduler.advanceSeconds(3);
    animateLabelColors(true, violet, onPanel, *gradient);  // a new one
    EXPECT_NE(labelScrimOf(onPanel), nullptr);
    scheduler.advanceSeconds(3);
  }
  {
    SCOPED_TRACE("the parent goes with both, mid-animation");
    auto root = std::make_unique<QWidget>();
    make(root.get());
    root->show();
    scheduler.advanceSeconds(0.5);
    root.reset();
    scheduler.advanceSeconds(3);
  }
  {
    SCOPED_TRACE("hidden, raised, moved to another parent");
    QWidget root, other;
    auto* scene = new QWidget(&root);
    QWidget* onPanel = make(&root);
    root.show();
    QWidget* scrim = labelScrimOf(onPanel);
    onPanel->hide();
    EXPECT_FALSE(scrim->isVisible());
    onPanel->show();
    EXPECT_TRUE(scrim->isVisible());
    scene->raise();  // as a screen raising its scene, then its panel again
    onPanel->raise();
    EXPECT_TRUE(under(onPanel));
    auto* otherScene = new QWidget(&other);
    onPanel->setParent(&other);
    onPanel->show();
    other.show();
    EXPECT_EQ(labelScrimOf(onPanel), scrim);
    EXPECT_EQ(scrim->parentWidget(), &other);
    EXPECT_TRUE(under(onPanel));
    EXPECT_LT(other.children().indexOf(otherScene), other.children().indexOf(scrim));
    EXPECT_TRUE(scrim->isVisible());
  }
}

TEST_F(LabelAnimationTest, APanelWithFewerLabelsRecoloursTheOnesItHas) {
  QWidget small;
  auto* only = new QLabel("x");
  addSubview(&small, only);
  addSubview(&small, new QWidget);  // no text: left alone
  animateLabelColors(false, Color::white(0), &small, *gradient);
  scheduler.advanceSeconds(3);
  expectColor(labelTextColor(only), Color::white(1, 1.0), 0.01);
}

}  // namespace
}  // namespace wk
