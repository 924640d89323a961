// The keys that press a focused push button, in a plain window and in an alert.
#include "platform/ui/button_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/alert.h"
#include "test_support.h"

namespace wk {
namespace {

using testing::kPressKeys;
using testing::PressKey;

TEST(ButtonKeys, SpaceReturnAndKeypadEnterPressTheFocusedButtonInAWindow) {
  // Called in both tests so that either can run alone.
  installEnterPressesButtons();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QPushButton("First", &window);
  auto* second = new QPushButton("Second", &window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  window.activateWindow();
  // Keyboard focus needs an active window and activation is asynchronous, so the test waits before
  // it sends keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  int firstPresses = 0, secondPresses = 0;
  QObject::connect(first, &QPushButton::clicked, [&] { ++firstPresses; });
  QObject::connect(second, &QPushButton::clicked, [&] { ++secondPresses; });
  for (const PressKey& k : kPressKeys) {
    SCOPED_TRACE(k.name);
    // Reset for each key, so a press by one cannot stand in for a missing press by the next.
    firstPresses = secondPresses = 0;
    // Focus goes to the second button, so a key that pressed the window's first button instead
    // would show in firstPresses.
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, k.key, k.modifiers);
    EXPECT_EQ(secondPresses, 1);
    EXPECT_EQ(firstPresses, 0);
  }
  // Held down, the key presses once; with a modifier it is another key; a disabled button
  // takes nothing.
  secondPresses = 0;
  // The last argument marks the event as an auto-repeat, as a held key produces; keyClick sends a
  // fresh press, so this one is built by hand.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(second, &held);
  QTest::keyClick(second, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(secondPresses, 0);
  second->setEnabled(false);
  QTest::keyClick(second, Qt::Key_Return);
  EXPECT_EQ(secondPresses, 0);
}

TEST(ButtonKeys, SpaceReturnAndKeypadEnterPressTheFocusedButtonOfAnAlert) {
  installEnterPressesButtons();
  QtAlertPresenter desktop;
  for (const PressKey& k : kPressKeys) {
    SCOPED_TRACE(k.name);
    Alert alert;
    alert.setMessageText("Start me at Login");
    alert.addButton("Yes");
    alert.addButton("No");
    alert.addButton("Later");
    // Queued before present, which blocks in the dialog's event loop. The reference to k stays
    // valid because the timer fires during this iteration.
    QTimer::singleShot(0, [&k] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      for (auto* button : dialog->findChildren<QPushButton*>()) {
        // "No" is neither the first nor the last button, so SecondButton cannot come from the
        // first button or from closing the dialog.
        if (button->text() != "No") continue;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, k.key, k.modifiers);
        return;
      }
      ADD_FAILURE() << "no button No";
    });
    // An alert the key left open closes as "Later".
    QTimer leftOpen;
    // The timer is local to the iteration, so its destruction cancels a pending timeout that could
    // otherwise close the next key's dialog.
    leftOpen.setSingleShot(true);
    QObject::connect(&leftOpen, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    // Without this limit, a key that pressed nothing would leave present blocked for good.
    leftOpen.start(20000);
    EXPECT_EQ(desktop.present(alert).response, ModalResponse::SecondButton);
  }
}

}  // namespace
}  // namespace wk
