// The clock editions' faces on a pinned clock, calendar and locale.
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>

#include "app/app_delegate.h"
#include "app_core_fixture.h"
#include "platform/time/date.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "widgets/animation/view_animation.h"

namespace wk {
namespace {

using testing::AppCoreTest;

// 2026-03-10 (a Tuesday) 10:00:00 UTC, 15:30 in Kolkata.
constexpr double kTenUtc = 1773136800;

// A face as the interface files build it: the dial, then the digital panel.
struct Face {
  // Must stay declared before view: members are initialised in declaration order, and view is
  // bound to *owner.
  std::unique_ptr<QWidget> owner;
  QWidget& view;
  QWidget* dial = new QWidget;
  QWidget* digital = new QWidget;
  BaseImageView* dialArt = new BaseImageView;
  QLabel* weekday = new QLabel;
  QLabel* day = new QLabel;
  QLabel* emblemName = new QLabel("London");
  BaseImageView* emblem = new BaseImageView;
  QLabel* zone = new QLabel;
  BaseImageView* hourHand = new BaseImageView;
  BaseImageView* minuteHand = new BaseImageView;
  BaseImageView* secondHand = new BaseImageView;
  BaseImageView* digitalArt = new BaseImageView;
  QLabel* longDate = new QLabel;
  QLabel* time = new QLabel;
  BaseImageView* emblemCopy = new BaseImageView;

  // The root widget is handed to the delegate with no object names on its children, so the order
  // in which they are added here is what tells them apart. Moving an entry in either list gives
  // its widget another's role. The nameless QWidget in the second list holds the fourth place,
  // which keeps emblemCopy fifth.
  explicit Face(const char* zoneText, bool animated = false)
      : owner(animated ? new ViewAnimation : new QWidget), view(*owner) {
    zone->setText(zoneText);
    view.setHidden(true);
    addSubview(&view, dial);
    addSubview(&view, digital);
    for (QWidget* w : std::initializer_list<QWidget*>{dialArt, weekday, day, emblemName, emblem,
                                                      zone, hourHand, minuteHand, secondHand}) {
      addSubview(dial, w);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{digitalArt, longDate, time, new QWidget, emblemCopy}) {
      addSubview(digital, w);
    }
  }
};

class ClockTest : public AppCoreTest {
 protected:
  // Starting 14 seconds past the minute gives the second hand a turn that isn't zero, so a hand
  // never moved would be noticed.
  ClockTest() : AppCoreTest("Chronvale") { at(kTenUtc + 14); }
  void at(double unixSeconds) { now = Date::fromUnixSeconds(unixSeconds); }
  // One tick of the timer, then the hands drawn one turn later.
  void tick() {
    d.clocksLoop();
    scheduler.runPending();
  }
  // The middle pixel is where the hand turns, so it can be sampled at whatever angle the hand is
  // drawn and however large the turned picture has become.
  static QColor centre(const BaseImageView* hand) {
    const QImage picture = hand->image()->rendered();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
  }

  // Declared before the time context, whose clock reads it through this at each call, so at()
  // moves the time without installing a new context. The delegate comes last and is destroyed
  // first, while its clock still exists.
  Date now;
  ScopedTimeContext time{[this] {
    TimeSettings s;
    s.locale = "en_US_POSIX";
    s.clock = [this] { return now; };
    return s;
  }()};
  AppDelegate d;
};

TEST_F(ClockTest, TheFirstTickShowsTheWholeFaceInItsZone) {
  Face face("Asia/Kolkata");
  d.clocks.emplace_back(&face.view);
  tick();
  EXPECT_FALSE(face.view.isHidden());
  EXPECT_EQ(face.weekday->text(), "Tue");
  EXPECT_EQ(face.day->text(), "10");
  EXPECT_EQ(face.longDate->text(), "Tue, 10 Mar 2026");
  EXPECT_EQ(face.time->text(), "03:30 PM");
  ASSERT_TRUE(face.secondHand->image());
  // A second is 360 / 60 = 6 degrees, negative for clockwise, so 14 seconds is -84.
  EXPECT_EQ(face.secondHand->frameCenterRotation(), 14 * -6.0);
  EXPECT_TRUE(face.dialArt->image() && face.digitalArt->image());
  EXPECT_FALSE(face.emblem->image());  // no "london" image in the bundle: left empty
  // 3:30 pm: the minute hand at 180 degrees, the hour hand at 105, both the night hands.
  ASSERT_TRUE(face.minuteHand->image() && face.hourHand->image());
  EXPECT_EQ(face.minuteHand->image()->size(), (Size{200, 200}));
  // The hour hand is at 3 * 30 + 30 / 2 = 105 degrees. A 200-point square turned that far needs a
  // box of 200 * (0.259 + 0.966), about 245 points. The cosine is negative past 90 degrees, hence
  // abs.
  const double turned = 200 * (std::abs(std::cos(105 * M_PI / 180)) + std::sin(105 * M_PI / 180));
  EXPECT_NEAR(face.hourHand->image()->size().width, turned, 1.0);
  EXPECT_GT(centre(face.minuteHand).lightness(), 200);  // the light night hand
}

TEST_F(ClockTest, AnAnimatedFaceFadesInOnItsFirstPassOnly) {
  Face face("Europe/London", true);
  d.clocks.emplace_back(&face.view);
  tick();
  EXPECT_LT(viewAlpha(&face.view), 0.5);
  scheduler.advanceSeconds(1.5);
  EXPECT_EQ(viewAlpha(&face.view), 1.0);
  at(kTenUtc + 60);  // a full update, but no second fade
  tick();
  EXPECT_EQ(viewAlpha(&face.view), 1.0);
}

TEST_F(ClockTest, OnlyTheSecondHandMovesUntilTheMinuteTurnsOrATickIsMissed) {
  Face face("Europe/London");
  d.clocks.emplace_back(&face.view);
  tick();
  // The first tick was at 14. Second 15 follows directly and moves only the hand, 17 skips 16 and
  // redraws, and so does 59 after 18. Second 60 follows 59 but starts a new minute, so it redraws
  // as well.
  struct Step {
    double second;
    bool redraws;
  } steps[] = {{15, false}, {17, true}, {18, false}, {59, true}, {60, true}, {61, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.second);
    // A marker that only a full update overwrites, put back before each step so that one redraw
    // can't hide the lack of the next.
    face.weekday->setText("stale");
    at(kTenUtc + s.second);
    tick();
    EXPECT_EQ(face.weekday->text() != "stale", s.redraws);
    EXPECT_EQ(face.secondHand->frameCenterRotation(), std::fmod(s.second, 60) * -6.0);
  }
}

TEST_F(ClockTest, MidnightIsTwelveWithTheDayHandsAndAnUnknownZoneIsTheDefaultOne) {
  Face face("Nowhere/Atlantis");
  d.clocks.emplace_back(&face.view);
  at(kTenUtc - 10 * 3600 + 5);  // 00:00:05 in the default zone (GMT)
  tick();
  EXPECT_EQ(face.time->text(), "12:00 AM");
  EXPECT_EQ(face.hourHand->image()->size(), (Size{200, 200}));  // 360 degrees
  EXPECT_LT(centre(face.minuteHand).lightness(), 100);          // the dark day hand
}

TEST_F(ClockTest, HandsAndDayOrNightDoNotDependOnHowTheLocaleWritesTime) {
  // Copying the current settings keeps the fixture's pinned clock, so only the locale differs from
  // the first test.
  TimeSettings arabic = TimeContext::current();
  arabic.locale = "ar_EG";  // Arabic-Indic digits and its own AM/PM words
  ScopedTimeContext context(arabic);
  Face face("Asia/Kolkata");
  d.clocks.emplace_back(&face.view);
  tick();
  EXPECT_NE(face.day->text(), "10");  // written in the locale's digits
  EXPECT_EQ(face.secondHand->frameCenterRotation(), 14 * -6.0);
  EXPECT_EQ(face.minuteHand->image()->size(), (Size{200, 200}));
  EXPECT_GT(centre(face.minuteHand).lightness(), 200);  // still the afternoon
}

TEST_F(ClockTest, TheTwinReadsTheZoneAsAnAbbreviation) {
  // 10:00 UTC is 06:00 at the summer offset of four hours. A fixed five-hour offset would give
  // 05:00.
  Face face("EST");  // New York, on summer time since 8 March
  d.clocks.emplace_back(&face.view);
  // Called directly because tick() runs clocksLoop(), so the pending drawing has to be run here
  // too.
  d.clocksLoop2();
  scheduler.runPending();
  EXPECT_EQ(face.time->text(), "06:00 AM");
  EXPECT_EQ(face.longDate->text(), "Tue, 10 Mar 2026");
  EXPECT_LT(centre(face.minuteHand).lightness(), 100);  // morning: the day hands
}

TEST_F(ClockTest, AnEmptyListOnlyRecordsTheSecondAndBrokenFacesAreSkipped) {
  tick();
  EXPECT_EQ(d.lastSS, 14);
  // Neither a widget with a single label nor a null entry may stop the tick, which still has to
  // record its second.
  QWidget notAFace;
  addSubview(&notAFace, new QLabel);
  d.clocks.emplace_back(&notAFace);
  d.clocks.emplace_back(nullptr);
  at(kTenUtc + 20);
  tick();
  EXPECT_EQ(d.lastSS, 20);
}

class CountingClocks : public AppDelegate {
 public:
  int ticks = 0;
  void clocksLoop() override { ++ticks; }
};

TEST_F(AppCoreTest, StartingTheClockTimerAgainLeavesOneTimer) {
  CountingClocks d;
  d.startClockTimer(1.0);
  d.startClockTimer(1.0);
  // One timer fires three times in three seconds. A second one left running would bring the count
  // to 6.
  scheduler.advanceSeconds(3);
  EXPECT_EQ(d.ticks, 3);
}

}  // namespace
}  // namespace wk
