// Test entry: a pinned environment, a Qt application object (widgets when built with
// WK_TEST_GUI) on the offscreen platform, then GoogleTest.
#include <gmock/gmock.h>

#ifdef WK_TEST_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

#include "test_support.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Results must not depend on the machine or on the session the tests are started from.
  const wk::testing::TempDir home;
  wk::testing::pinTestEnvironment(home.path());
  TestApp app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
