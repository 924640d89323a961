/*
 * Checks number counts and text fades that change a field over time. Each call starts its work on
 * the scheduler and returns, and the tests step a manual clock and collect the texts the field
 * goes through. A field runs one update at a time, so a newer one replaces the older, and
 * fieldFinalText() tells where the field will end up while the old text still shows.
 */
#include "widgets/text/animated_text.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/ui/layer.h"

namespace wk {
namespace {

class AnimatedTextTest : public ::testing::Test {
 protected:
  // What the field shows now and every text it is given afterwards, with the time, until the
  // clock goes idle.
  struct Shown {
    std::string text;
    double at;
  };
  // The clock moves in steps of 0.5 ms, so recorded times are good to about that much, and the 60
  // second limit ends a count that never goes idle. textChanged is not sent when the same text is
  // set again, so repeats do not appear.
  std::vector<Shown> record(QLineEdit* field) {
    std::vector<Shown> seen{{field->text().toStdString(), seconds()}};
    auto connection = QObject::connect(field, &QLineEdit::textChanged, [&](const QString& t) {
      seen.push_back({t.toStdString(), seconds()});
    });
    while (!clock.idle() && seconds() < 60) clock.advance(std::chrono::microseconds(500));
    // The lambda refers to locals of this function, so the connection must not outlive the call.
    QObject::disconnect(connection);
    return seen;
  }
  double seconds() const { return std::chrono::duration<double>(clock.now()).count(); }
  static std::vector<std::string> texts(const std::vector<Shown>& shown) {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
  }

  ManualScheduler clock;
  ScopedScheduler guard{clock};
  QLineEdit label;
};

using Texts = std::vector<std::string>;

TEST_F(AnimatedTextTest, CountsFollowTheirDirectionAndComparisons) {
  // With the last flag set, a count steps up by one until it has passed its end and then settles
  // on it: 20.5 to 22 shows 21.5 and 22.5 before 22.0. If the start is already above the end, it
  // jumps there, as 10 to 5 does. Without the flag it counts down.
  struct Case {
    float from, to;
    bool intType, reverse;
    Texts shown;
  } cases[] = {
      {20, 22, true, true, {"<20°", "<21°", "<22°", "<23°", "<22°"}},
      {22, 20, true, false, {"<22°", "<21°", "<20°"}},  // and 20 once more
      {7, 7, true, true, {"<7°", "<8°", "<7°"}},
      {7, 7, true, false, {"<7°"}},
      {10, 5, true, true, {"<10°", "<5°"}},
      {20.5f, 22, false, true, {"<20.5°", "<21.5°", "<22.5°", "<22.0°"}},
  };
  for (const auto& c : cases) {
    // No count produces this text, so the first one recorded must have been set by floatUpdate()
    // itself.
    label.setText("-");
    floatUpdate(&label, c.from, c.to, 0.07, "<", "°", c.intType, c.reverse);
    EXPECT_EQ(texts(record(&label)), c.shown) << c.from << " " << c.to;
  }
}

TEST_F(AnimatedTextTest, StepsSpeedUpUntilTheyFollowWithoutWaiting) {
  label.setText("-");
  floatUpdate(&label, 0, 5, 0.01, "", "", true, true);
  const auto shown = record(&label);
  ASSERT_EQ(texts(shown), (Texts{"0", "1", "2", "3", "4", "5", "6", "5"}));
  EXPECT_NEAR(shown[1].at - shown[0].at, 0.01, 0.001);
  EXPECT_NEAR(shown[2].at - shown[1].at, 0.005, 0.001);
  // The four steps from "2" to "6" together fit within the tolerance of 1 ms.
  EXPECT_NEAR(shown[6].at - shown[2].at, 0.0, 0.001);
}

TEST_F(AnimatedTextTest, ANewerCountReplacesTheRunningOne) {
  floatUpdate(&label, 0, 30, 0.07, "", "", true, true);
  clock.advanceSeconds(0.2);
  floatUpdate(&label, 10, 12, 0.07, "", "", true, true);
  EXPECT_EQ(texts(record(&label)).back(), "12");
  floatUpdate(&label, 0, 30, 0.07, "", "", true, true);
  clock.advanceSeconds(0.2);
  strUpdate(&label, "calm", 0.1);
  record(&label);
  EXPECT_EQ(label.text(), "calm");
}

TEST_F(AnimatedTextTest, UnboundedCountsShowTheirEndAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A start that is not a number, an infinite end, a million steps and an undefined delay all skip
  // the counting: the end is shown at once and nothing is scheduled.
  struct Case {
    float from, to;
    double speed;
    std::string shown;
  } cases[] = {
      {nan, 20, 0.07, "20"}, {0, inf, 0.07, "inf"}, {0, 1e6f, 0.07, "1000000"}, {0, 2, NAN, "2"}};
  for (const auto& c : cases) {
    floatUpdate(&label, c.from, c.to, c.speed, "", "", true, true);
    EXPECT_EQ(label.text().toStdString(), c.shown);
    EXPECT_TRUE(clock.idle());
  }
}

TEST_F(AnimatedTextTest, TextUpdateFadesOutAndBackToOpaque) {
  setViewAlpha(&label, 0.5);
  label.setText("old");
  strUpdate(&label, "new", 1.0);
  clock.advanceSeconds(0.5);
  EXPECT_EQ(label.text(), "old");
  EXPECT_LT(viewAlpha(&label), 0.5);
  clock.advanceSeconds(0.51);
  // At 1.01 s the fade out is over, and the text changes while the field is invisible. The fade in
  // then ends at full opacity, not at the 0.5 the field started with.
  EXPECT_EQ(label.text(), "new");
  EXPECT_EQ(viewAlpha(&label), 0.0);
  clock.advanceSeconds(1.0);
  EXPECT_EQ(viewAlpha(&label), 1.0);
}

TEST_F(AnimatedTextTest, TheFinalTextIsTheOneATextUpdateFadesTo) {
  label.setText("old");
  strUpdate(&label, "new", 1.0);
  EXPECT_EQ(label.text(), "old");
  EXPECT_EQ(fieldFinalText(&label), "new");
  clock.advanceSeconds(2.1);
  label.setText("set by hand");
  EXPECT_EQ(fieldFinalText(&label), "set by hand");
  // A count started later wins over the text still fading.
  strUpdate(&label, "calm", 1.0);
  floatUpdate(&label, 5, 5, 0.07, "", "", true, true);
  EXPECT_EQ(fieldFinalText(&label), "5");
}

TEST_F(AnimatedTextTest, NumberCountOnlyCountsUpInTheOtherField) {
  QLineEdit obj;
  numUpdate(&label, 1, 3, &obj, 0.05, "", "");
  EXPECT_EQ(texts(record(&obj)), (Texts{"1.0", "2.0", "3.0", "4.0", "3.0"}));
  numUpdate(&label, 5, 3, &obj, 0.05, "", "");
  // A start above the end is not counted down; the other field goes straight from 5.0 to 3.0, and
  // the first field stays untouched throughout.
  EXPECT_EQ(texts(record(&obj)), (Texts{"5.0", "3.0"}));
  EXPECT_EQ(label.text(), "");
}

TEST_F(AnimatedTextTest, FontBackgroundBelongsToTextFields) {
  setFontBackground(&label, 2);
  EXPECT_EQ(fontBackground(&label), 2);
  QWidget plain;
  setFontBackground(&plain, 2);
  EXPECT_EQ(fontBackground(&plain), 0);
  // -0.4 rounds to zero but keeps its sign.
  EXPECT_EQ(countText("", -0.4, "", true), "-0");
  // 2.25 is exact in binary, so this is a true tie, and it goes to the even digit.
  EXPECT_EQ(countText("", 2.25, "", false), "2.2");
}

}  // namespace
}  // namespace wk
