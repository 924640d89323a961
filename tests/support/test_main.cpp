// Test entry: a Qt application object (widgets when built with WK_TEST_GUI) on the offscreen
// platform, then GoogleTest.
#include <gmock/gmock.h>

#ifdef WK_TEST_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Results must not depend on the machine's locale; tests that need one set it themselves.
  qputenv("LC_ALL", "C.UTF-8");
  TestApp app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
