/*
 * Checks storyboards, segues, popovers and windows with real widgets on the actual primary screen.
 * The fixture shows the demo storyboard's "Start" controller in a window; its tests perform segues
 * by name, read the list of presented controllers and close what was opened. Closed controllers
 * may be deleted later, so loops flush deferred deletions before the next case. The other tests
 * drive windows, a popover and autoresized widgets directly, mostly through tables of cases. Rect
 * frames count y upwards and QRect counts it downwards, so Window::toQt() and Window::fromQt()
 * stand between the two.
 */
#include "platform/ui/storyboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include "demo_controllers.h"
#include "platform/core/defaults.h"
#include "platform/ui/popover.h"
#include "platform/ui/transition.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

using demo::DemoController;

class RecorderSegue : public Segue {
 public:
  using Segue::Segue;
  // Static because the registered factory makes the segue and the test holds no instance to ask.
  // It outlives each test, so it is set to zero before it is used.
  static inline int performed = 0;
  // A custom segue owns what it shows; this one shows nothing, so it goes with the segue.
  void perform() override { ++performed; }
};

// Puts a fresh "Start" controller on screen for each test. The fixture owns the controller; the
// window is only lent a raw pointer to it.
class StoryboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ties the name to the class, which is how performing "ShowCustom" ends up in
    // RecorderSegue::perform().
    Storyboard::registerSegueClass("Recorder", segueFactoryOf<RecorderSegue>());
    board = &demo::defineDemoStoryboard();
    // A unique_ptr to the base does not convert to one of the derived type, hence release() and
    // the cast. The cast is unchecked: "Start" has to be a DemoController.
    start.reset(static_cast<DemoController*>(board->instantiateViewController("Start").release()));
    window.setContentViewController(start.get());
    window.orderFront();
  }
  // Members are destroyed in reverse order, so start would go before window. The window is made to
  // let go of the controller first and keeps no pointer to a deleted one.
  void TearDown() override {
    window.orderOut();
    window.setContentViewController(nullptr);
    start.reset();
  }

  Storyboard* board = nullptr;
  Window window{Rect{{100, 100}, {360, 220}}};
  std::unique_ptr<DemoController> start;
};

TEST_F(StoryboardTest, EachInstantiationIsANewControllerSetUpFromItsForm) {
  std::unique_ptr<ViewController> other = board->instantiateViewController("Start");
  EXPECT_NE(other.get(), start.get());
  EXPECT_EQ(start->identifier(), "Start");
  EXPECT_EQ(start->storyboard(), board);
  // The form's inspectable property reached the controller before its awake step.
  ASSERT_GE(start->steps.size(), 2u);
  EXPECT_EQ(start->steps[0], "awake:Hello from the form");
  EXPECT_EQ(start->steps[1], "load");
  EXPECT_EQ(identifierOf(start->view()), "DemoRoot");
}

TEST_F(StoryboardTest, UnknownIdentifierStopsNamingBoth) {
  // The statement runs in a child process that must die, and the text is a pattern matched against
  // its error output. The second pattern only asks for the storyboard's name somewhere before the
  // segue's.
  EXPECT_DEATH(board->instantiateController("Nowhere"),
               "Storyboard \"Demo\" has no controller \"Nowhere\"");
  EXPECT_DEATH(start->performSegue("Nowhere"), "Demo.*Nowhere");
}

TEST_F(StoryboardTest, SubviewsKeepTheFormsOrderWhateverIsRaised) {
  auto views = subviews(start->view());
  ASSERT_EQ(views.size(), 3u);
  // raise() and lower() reorder Qt's own list of children, so subviews() cannot simply return that
  // list and still pass here.
  views[0]->raise();
  views[2]->lower();
  auto after = subviews(start->view());
  EXPECT_EQ(after, views);
  EXPECT_EQ(tagOf(after[0]), 1);
  EXPECT_EQ(tagOf(after[1]), 2);
  EXPECT_EQ(qobject_cast<QPushButton*>(viewWithTag(start->view(), 2))->text(), "Next");
  EXPECT_EQ(viewWithTag(start->view(), 9), nullptr);
  // A later child goes behind the declared ones.
  auto* extra = new QLabel;
  addSubview(start->view(), extra);
  EXPECT_EQ(subviews(start->view()).back(), extra);
}

TEST_F(StoryboardTest, EmbedSegueMakesTheFirstChildInsideTheContainer) {
  ASSERT_EQ(start->childViewControllers().size(), 1u);
  ViewController* child = start->childViewControllers()[0];
  EXPECT_EQ(child->identifier(), "Detail");
  EXPECT_EQ(child->view()->parentWidget(), viewWithTag(start->view(), 3));
  // The embed segue has already run by the end of SetUp, and it has no identifier, so the one
  // preparation recorded is an empty string.
  EXPECT_EQ(start->prepared, std::vector<std::string>{""});
}

// Runs each kind through the same round on one controller: perform, inspect, dismiss. The check
// for exactly one presented controller also shows that the round before left none behind.
TEST_F(StoryboardTest, EverySegueKindPresentsAndDismisses) {
  struct Case {
    const char* segue;
    PresentationKind kind;
  };
  for (const Case& c :
       {Case{"ShowWindow", PresentationKind::Window}, Case{"ShowModal", PresentationKind::Modal},
        Case{"ShowSheet", PresentationKind::Sheet},
        Case{"ShowPopover", PresentationKind::Popover}}) {
    SCOPED_TRACE(c.segue);
    start->performSegue(c.segue, viewWithTag(start->view(), 2));
    ASSERT_EQ(start->presentedViewControllers().size(), 1u);
    ViewController* shown = start->presentedViewControllers()[0];
    EXPECT_EQ(shown->presentingViewController(), start.get());
    EXPECT_EQ(shown->presentationKind(), c.kind);
    EXPECT_EQ(start->prepared.back(), c.segue);
    if (c.kind == PresentationKind::Popover) {
      EXPECT_TRUE(shown->presentationPopover()->isShown());
    } else {
      ASSERT_NE(shown->presentationWindow(), nullptr);
      EXPECT_TRUE(shown->presentationWindow()->isVisible());
      EXPECT_EQ(shown->window(), shown->presentationWindow());
      if (c.kind == PresentationKind::Sheet) {
        // A sheet's window is a child widget of the window it came from, which sets it apart from
        // the other windows presented here.
        EXPECT_EQ(shown->presentationWindow()->widget()->parentWidget(), window.widget());
      }
    }
    shown->dismiss();
    EXPECT_TRUE(start->presentedViewControllers().empty());
    // The controller is still read after dismiss(), so dismissing must not delete it on the spot.
    EXPECT_EQ(shown->presentationKind(), PresentationKind::None);
    // Carries out deletions that would otherwise wait for an event loop to turn. From here on
    // shown may dangle and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  RecorderSegue::performed = 0;
  start->performSegue("ShowCustom");
  EXPECT_EQ(RecorderSegue::performed, 1);
  EXPECT_EQ(start->prepared.back(), "ShowCustom");
}

TEST_F(StoryboardTest, ClosingAPresentedWindowEndsItsPresentation) {
  start->performSegue("ShowWindow");
  ASSERT_EQ(start->presentedViewControllers().size(), 1u);
  // Closes the window itself instead of calling dismiss(), so the presentation has to notice the
  // close and take itself off the list.
  start->presentedViewControllers()[0]->presentationWindow()->performClose();
  EXPECT_TRUE(start->presentedViewControllers().empty());
}

// Each case opens a new popover, does one thing to it and states whether it stays open. Closing
// must also empty the list of presented controllers, so the popover and the list are compared with
// the same flag.
TEST_F(StoryboardTest, PopoverClosesOnAClickElsewhereEscapeOrLeavingTheProgram) {
  // sendEvent() delivers at once and passes through the application's event filters, so a popover
  // that watches the whole program sees the press before this returns.
  auto press = [](QWidget* target) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  auto key = [](QWidget* target, int code) {
    QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  struct Case {
    const char* description;
    std::function<void(Popover&)> act;
    bool staysOpen;
  } cases[] = {
      {"a click inside", [&](Popover& p) { press(p.widget()); }, true},
      {"a press on a window opened from it, also at its QWindow",
       [&](Popover& p) {
         // Qt::Window makes this a top-level window of its own although it remains a child of the
         // popover's widget. Only the parent chain ties it to the popover.
         auto* sheet = new QWidget(p.widget(), Qt::Window);  // goes with the popover
         sheet->resize(40, 40);
         sheet->show();
         press(sheet);
         // The same kind of press, now sent to the QWindow. That is no QWidget, so a search
         // through widget parents alone would take it for a click elsewhere.
         QMouseEvent atWindow(QEvent::MouseButtonPress, QPointF(5, 5),
                              sheet->mapToGlobal(QPointF(5, 5)), Qt::RightButton, Qt::RightButton,
                              Qt::NoModifier);
         QApplication::sendEvent(sheet->windowHandle(), &atWindow);
       },
       true},
      {"a click in a menu opened from it",
       [&](Popover&) {
         // The menu has no parent, so its ancestry does not lead to the popover; a press in it
         // must still count as inside.
         QMenu menu;
         menu.addAction("Delete");
         menu.popup(QPoint(10, 10));
         press(&menu);
       },
       true},
      {"another key inside", [&](Popover& p) { key(p.widget(), Qt::Key_A); }, true},
      {"a click elsewhere in the program", [&](Popover&) { press(viewWithTag(start->view(), 1)); },
       false},
      {"Escape inside", [&](Popover& p) { key(p.widget(), Qt::Key_Escape); }, false},
      {"the program going inactive (a click on the desktop)",
       [&](Popover& p) {
         // Let the popover's own activation settle first; then the program leaves.
         QTRY_VERIFY(QGuiApplication::applicationState() == Qt::ApplicationActive);
         QApplicationStateChangeEvent e(Qt::ApplicationInactive);
         QApplication::sendEvent(qApp, &e);
         // The wait turns the event loop, and the popover may be deleted meanwhile. A null pointer
         // therefore counts as closed, and p must not be read again.
         QPointer<Popover> watched(&p);
         QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isShown(), 5000);
       },
       false},
      {"focus passing between two of its windows",
       [&](Popover&) {
         QTRY_VERIFY(QGuiApplication::applicationState() == Qt::ApplicationActive);
         // Leaving and coming straight back, as when focus moves from one window of the program to
         // another. The return must cancel whatever close the leaving had set off.
         QApplicationStateChangeEvent away(Qt::ApplicationInactive);
         QApplication::sendEvent(qApp, &away);
         QApplicationStateChangeEvent back(Qt::ApplicationActive);
         QApplication::sendEvent(qApp, &back);
         QTest::qWait(500);  // past the grace: nothing is pending to close it
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    start->performSegue("ShowPopover", viewWithTag(start->view(), 2));
    ASSERT_EQ(start->presentedViewControllers().size(), 1u);
    // A popover that closes goes with its controller on a later turn.
    QPointer<Popover> popover = start->presentedViewControllers()[0]->presentationPopover();
    c.act(*popover);
    // A popover already deleted reads as null and counts as closed; the null test also keeps
    // isShown() from being called on it.
    EXPECT_EQ(popover && popover->isShown(), c.staysOpen);
    EXPECT_EQ(start->presentedViewControllers().empty(), !c.staysOpen);
    // Cases that leave the popover open are dismissed by hand, or the next one would find two
    // presented controllers.
    if (c.staysOpen) start->presentedViewControllers()[0]->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(StoryboardTest, PresentedWindowsOpenBesideOrOverTheWindowTheyCameFrom) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    SCOPED_TRACE("a sheet hangs over its window, in a corner of the screen");
    window.setFrame(Window::fromQt(QRect(area.topLeft() + QPoint(10, 10), QSize(360, 220))));
    start->performSegue("ShowSheet");
    ASSERT_EQ(start->presentedViewControllers().size(), 1u);
    const QRect opened = Window::toQt(start->presentedViewControllers()[0]->window()->frame());
    const QRect from = window.widget()->frameGeometry();
    // The sheet starts 24 pixels below the top of its window's frame, give or take 2: a frame at y
    // 10 puts it at about 34.
    EXPECT_NEAR(opened.top(), from.top() + 24, 2);
    // Asks only that the window's centre line crosses the sheet. In the screen's corner, exact
    // centring could push a wide sheet off the edge.
    EXPECT_LE(opened.left(), from.center().x());
    EXPECT_GE(opened.right(), from.center().x());
    start->presentedViewControllers()[0]->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A window of its own opens beside, on the side with room, within the screen's area.
  const int w = 240;
  // The positions derive from the real screen's area, so the cases hold at any resolution with
  // enough room. The side is compared only where clear is true, so the last case's value for it is
  // not read.
  const struct {
    const char* what;
    QPoint at;
    bool right;  // beside on the right; false: on the left
    bool clear;  // without covering the window it came from
  } cases[] = {
      {"at the left edge", area.topLeft() + QPoint(10, 10), true, true},
      {"at the right edge", QPoint(area.right() - w - 10, area.top() + 40), false, true},
      {"at the bottom", QPoint(area.left() + 10, area.bottom() - 100), true, true},
      {"as wide as the screen", area.topLeft(), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // At the full width of the area there is no room on either side, so that case requires only
    // that the new window lies on screen.
    const QSize size(std::string(c.what) == "as wide as the screen" ? area.width() : w, 220);
    window.setFrame(Window::fromQt(QRect(c.at, size)));
    window.orderFront();
    start->performSegue("ShowWindow");
    ASSERT_EQ(start->presentedViewControllers().size(), 1u);
    const QRect opened = Window::toQt(start->presentedViewControllers()[0]->window()->frame());
    const QRect from = window.widget()->frameGeometry();
    EXPECT_TRUE(area.contains(opened)) << opened.x() << "," << opened.y();
    if (c.clear) {
      EXPECT_FALSE(opened.intersects(from));
      EXPECT_EQ(opened.left() > from.right(), c.right);
      // The tops line up unless that would push the new window off screen. In an area from y 0 to
      // 799, a window 300 high can start at 500 at the lowest, so one opened from a window at 699
      // starts at 500. The 1 is there because QRect's bottom() is the last row inside.
      EXPECT_EQ(opened.top(),
                std::clamp(from.top(), area.top(), area.bottom() + 1 - opened.height()));
    }
    start->presentedViewControllers()[0]->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A window (the main window's 720 x 880 form here) is moved and shrunk into the available area of
// the screen (the screen less its panels), whatever its size and scale factor.
TEST(WindowTest, FramesAreFittedIntoTheScreensAvailableArea) {
  const QSize form(720, 880);
  // The screen text is only a label for failures; the area already has the scale factor applied,
  // so 1280 pixels at 2 are 640 here.
  const struct {
    const char* screen;  // size in pixels, scale factor, panel
    QRect area;          // the available area in Qt's logical pixels
    QPoint at;           // where the frame would go
    QRect fitted;
  } cases[] = {
      {"1280x800 at 1, panel on top", {0, 28, 1280, 772}, {280, -54}, {280, 28, 720, 772}},
      {"1280x800 at 2, panel on top", {0, 14, 640, 386}, {-40, -247}, {0, 14, 640, 386}},
      {"1920x1080 at 2, panel below", {0, 0, 960, 526}, {120, -170}, {120, 0, 720, 526}},
      {"1920x1080 at 1, panel below", {0, 0, 1920, 1052}, {600, 86}, {600, 86, 720, 880}},
      {"2560x1440 at 1, off its right edge",
       {0, 28, 2560, 1412},
       {2200, 600},
       {1840, 560, 720, 880}},
      {"a second screen, 1280x1024 at 1", {1280, 0, 1280, 1024}, {900, 200}, {1280, 144, 720, 880}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // Size is cut first, then position. In the first case 880 exceeds 772, so the height becomes
    // 772 and y moves from -54 to 28, while x stays at 280. At the right edge nothing shrinks: x
    // becomes 2560 - 720 = 1840 and y becomes 28 + 1412 - 880 = 560. The second screen starts at x
    // 1280, so 900 moves there and not to 0.
    EXPECT_EQ(Window::fittedInto(QRect(c.at, form), c.area), c.fitted);
  }
}

// A window placed by the program (the main window centred on the story's, which may reach past a
// small screen's edge) is moved, and shrunk where it is larger, into the available area.
TEST(WindowTest, AWindowPlacedPastTheAreaIsKeptWithinIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Each frame breaks the area in one direction. The first, 300 high from 100 above the last row,
  // reaches 199 rows past it; the last is 40 too tall and cannot be cured by moving alone.
  const struct {
    const char* where;
    QRect at;
  } cases[] = {{"under the bottom edge", {area.left() + 20, area.bottom() - 100, 300, 300}},
               {"over the top edge", {area.left() + 20, area.top() - 9, 300, 300}},
               {"taller than the area", {area.left(), area.top(), 300, area.height() + 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Window w(Window::fromQt(c.at));
    w.keepWithinAvailableArea();
    const QRect placed = Window::toQt(w.frame());
    EXPECT_TRUE(area.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // The width already fits, so only the height may be shrunk.
    EXPECT_EQ(placed.width(), 300);
  }
}

TEST(WindowTest, ALargeWindowIsCentredAndBoundedByTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  Window w(Rect{{0, 0}, {double(area.width() + 300), double(area.height() + 200)}});
  // The minimum is also larger than the screen. Qt does not size a widget below its minimum, so
  // center() has to lower the minimum as well, which the last check confirms.
  w.setContentMinSize(Size{double(area.width() + 300), double(area.height() + 200)});
  w.center();
  const QRect placed = Window::toQt(w.frame());
  EXPECT_TRUE(area.contains(placed))
      << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_EQ(placed.size(), area.size());
  EXPECT_EQ(w.widget()->minimumSize(), area.size());
}

// A popover taller than the room on either side of its anchor stays within the screen's available
// area (above its panels), shrunk to it, whether it opens below the anchor or above it.
TEST(PopoverTest, APopoverStaysWithinTheScreensAvailableArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The popover gets only a pointer to this controller, so the controller is declared first and is
  // destroyed after it.
  ViewController content;
  content.view()->resize(300, 200);
  Popover popover;
  popover.setContentViewController(&content);
  const struct {
    const char* anchor;
    QRect at;
    int height;
  } cases[] = {{"near the top, taller than the room below",
                {area.left() + 40, area.top() + 10, 20, 20},
                area.height() + 100},
               {"near the bottom, taller than the room above",
                {area.left() + 40, area.bottom() - 30, 20, 20},
                area.height() + 100},
               {"near the bottom, fits above",
                {area.left() + 40, area.bottom() - 30, 20, 20},
                area.height() / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    popover.setContentSize(Size{300, double(c.height)});
    popover.show(c.at, nullptr);
    const QRect shown = popover.widget()->frameGeometry();
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // Only the last case, at half the area's height, passes this test; the others are 100 taller
    // than the area. It fits above an anchor near the bottom, so it must end above the anchor and
    // not cover it.
    if (c.height < area.height() / 2 + 1) {
      EXPECT_LT(shown.bottom(), c.at.top());
    }
    // The same popover serves all cases; closing it makes the next show() start from a closed one.
    popover.close();
  }
}

// Answers close requests as told and counts them apart from closes that go through, so a refusal
// shows up as asked rising while willClose stands still.
struct CloseRecorder : WindowDelegate {
  bool allow = true;
  int asked = 0, willClose = 0;
  bool windowShouldClose(Window*) override {
    ++asked;
    return allow;
  }
  void windowWillClose(Window*) override { ++willClose; }
};

TEST(WindowTest, OrderingOutIsNoCloseAndARefusedCloseChangesNothing) {
  Window w;
  CloseRecorder d;
  w.setDelegate(&d);
  w.makeKeyAndOrderFront();
  // Hiding a window this way must not reach the delegate's closing calls; asked is still 0 when
  // performClose() comes.
  w.orderOut();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(d.willClose, 0);
  w.orderFront();
  d.allow = false;
  w.performClose();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(d.willClose, 0);
  d.allow = true;
  w.widget()->close();  // the desktop's close button takes the same road
  EXPECT_FALSE(w.isVisible());
  // One request was refused and one allowed. Both roads, performClose() and the widget's own
  // close(), ask exactly once.
  EXPECT_EQ(d.asked, 2);
  EXPECT_EQ(d.willClose, 1);
}

// At namespace scope so that the observer, a lambda without captures, can reach it.
int processWideReaches = 0;

// A window keeps its frame in the store it is given, never in the process-wide one: a
// process-wide store is installed to catch a stray write, and every reach for it is counted.
TEST(WindowTest, FrameAutosaveRoundTripsThroughTheGivenSettings) {
  DefaultsStore processWide;
  // Declared after the store it installs, so it is undone before that store is destroyed.
  ScopedStandardDefaults installed(processWide);
  processWideReaches = 0;
  setGlobalReachObserver([](const char*) { ++processWideReaches; });
  DefaultsStore store;
  const Rect saved{{120, 80}, {420, 300}};
  {
    Window w;
    // The store is still empty, so naming the window restores nothing. The frame set next is what
    // the store must hold once this window is gone.
    w.setFrameAutosaveName("position", store);
    w.setFrame(saved);
  }
  Window again;
  // If a new window already had the saved frame, the comparison after naming it would prove
  // nothing.
  EXPECT_NE(again.frame(), saved);
  again.setFrameAutosaveName("position", store);
  EXPECT_EQ(again.frame(), saved);
  // A move the desktop makes is saved too.
  const QRect moved = Window::toQt(Rect{{140, 90}, {420, 300}});
  const QRect before = again.widget()->geometry();
  again.widget()->setGeometry(moved);
  // This window was not shown, and Qt holds back move events for hidden widgets, so the test sends
  // the one the desktop would have caused.
  QMoveEvent move(moved.topLeft(), before.topLeft());
  QApplication::sendEvent(again.widget(), &move);
  // The entry holds x, y, width and height with y counted upwards, so it shows 90 and not the
  // converted value given to setGeometry().
  EXPECT_EQ(store.stringForKey("Window Frame position"), "140 90 420 300");
  // A hand-edited, unreadable entry is ignored.
  store.setString("Window Frame broken", "12 x");
  Window third(Rect{{1, 2}, {300, 200}});
  third.setFrameAutosaveName("broken", store);
  EXPECT_EQ(third.frame(), (Rect{{1, 2}, {300, 200}}));
  // The observer is process-wide and would go on counting in later tests if it were left in place.
  setGlobalReachObserver(nullptr);
  EXPECT_EQ(processWideReaches, 0);
  EXPECT_TRUE(processWide.persistentDomain().empty());
}

// A saved frame the user could not see (smaller than the minimum, or on no screen) is ignored;
// the minimum holds for later frames too.
TEST(WindowTest, SavedFramesTooSmallOrOffEveryScreenAreIgnored) {
  DefaultsStore store;
  const Rect start{{100, 100}, {360, 440}};
  // The second entry is one short of the minimum width and exactly at the minimum height, so
  // failing in one direction is enough. The next two are large enough but lie far off screen: x
  // -5000 and width 400 end at -4600.
  struct Case {
    const char* saved;
    bool restored;
  } cases[] = {{"1 1 1 1", false},
               {"100 100 359 440", false},
               {"90000 90000 400 500", false},
               {"-5000 200 400 500", false},
               {"120 80 400 500", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.saved);
    store.setString("Window Frame position", k.saved);
    Window w(start);
    // The minimum has to be set before the name, because setFrameAutosaveName() reads the saved
    // frame at once and judges it by the minimum in force.
    w.setContentMinSize({360, 440});
    w.setFrameAutosaveName("position", store);
    EXPECT_EQ(w.frame(), k.restored ? (Rect{{120, 80}, {400, 500}}) : start);
  }
  Window small(Rect{{0, 0}, {100, 100}});
  // A minimum set on a window that is already smaller enlarges it at once, here from 100 x 100 to
  // 360 x 440.
  small.setContentMinSize({360, 440});
  EXPECT_EQ(small.frame().size, (Size{360, 440}));
  EXPECT_EQ(small.widget()->minimumSize(), QSize(360, 440));
}

// Children follow their superview by their masks: filling, kept at the top, kept at the bottom
// with controls at the left, centre and right; halves are not lost over many small steps.
TEST(AutoresizingTest, MarginsAndSizesShareTheChangeAndKeepTheirPlace) {
  QWidget window;
  QWidget root(&window);
  root.resize(360, 440);
  auto child = [&root](QRect g, int mask) {
    auto* w = new QWidget(&root);
    w->setGeometry(g);
    setAutoresizingMask(w, mask);
    return w;
  };
  QWidget* fill = child({0, 0, 360, 440}, kViewWidthSizable | kViewHeightSizable);
  // The mask's margins count y upwards: kViewMinYMargin is the gap below. Letting that gap stretch
  // keeps this child at y 24, while kViewMaxYMargin on the next one stretches the gap above and
  // holds it to the bottom edge.
  QWidget* top = child({0, 24, 360, 150}, kViewWidthSizable | kViewMinYMargin);
  QWidget* bottom = child({0, 396, 360, 44}, kViewWidthSizable | kViewMaxYMargin);
  QWidget* centred = child({140, 10, 80, 32}, kViewMinXMargin | kViewMaxXMargin);
  QWidget* right = child({316, 10, 32, 32}, kViewMinXMargin);
  window.show();  // a hidden widget hears of its size only when shown
  // Makes 101 steps of 1 in width and 2 in height, ending at 461 x 642. The centred child is due
  // half a pixel each step, so rounding from its last whole position would drift. The bottom one
  // ends at 642 - 44 = 598 and the right one at 316 + 101 = 417.
  for (int w = 361; w <= 461; ++w) root.resize(w, 440 + (w - 360) * 2);
  EXPECT_EQ(fill->geometry(), QRect(0, 0, 461, 642));
  EXPECT_EQ(top->geometry(), QRect(0, 24, 461, 150));
  EXPECT_EQ(bottom->geometry(), QRect(0, 598, 461, 44));
  EXPECT_EQ(centred->geometry().x(), 191);  // 140 + 101 / 2, rounded
  EXPECT_EQ(right->geometry().x(), 417);
  // One large step back must land on the starting geometry exactly, whatever fractions the small
  // steps left.
  root.resize(360, 440);
  EXPECT_EQ(centred->geometry(), QRect(140, 10, 80, 32));
  EXPECT_EQ(bottom->geometry(), QRect(0, 396, 360, 44));
}

TEST(WindowTest, FramesAreYUpOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  Window w(Rect{{10, 0}, {200, 100}});
  // At y 0 the window rests on the screen's lower edge. On a screen 1080 high its 100 rows run
  // from 980 to 1079, and 1079 is also what bottom() gives for the screen.
  EXPECT_EQ(w.widget()->geometry().bottom(), screen.bottom());
  EXPECT_EQ(Window::fromQt(Window::toQt(Rect{{7, 9}, {50, 60}})), (Rect{{7, 9}, {50, 60}}));
}

TEST(WindowTest, TransparentTitleBarOverFullSizeContentIsFrameless) {
  Window w;
  EXPECT_FALSE(w.isFrameless());
  w.setTitlebarAppearsTransparent(true);
  // The bit is added to the existing mask so that the window's other styles stay. With both
  // conditions met, the widget's own Qt flag must agree with isFrameless().
  w.setStyleMask(w.styleMask() | style_mask::FullSizeContentView);
  EXPECT_TRUE(w.isFrameless());
  EXPECT_TRUE(w.widget()->windowFlags() & Qt::FramelessWindowHint);
  // Hiding is kept per button, so the Close button must be unaffected.
  w.setStandardButtonHidden(StandardButton::Zoom, true);
  EXPECT_TRUE(w.isStandardButtonHidden(StandardButton::Zoom));
  EXPECT_FALSE(w.isStandardButtonHidden(StandardButton::Close));
}

}  // namespace
}  // namespace wk
