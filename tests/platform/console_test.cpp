/*
 * Checks that consolePrint logs debug messages under wk.app, silent until a filter rule enables
 * them, and leaves standard output untouched.
 */
#include "platform/core/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLoggingCategory>

#include "log_capture.h"
#include "test_support.h"

namespace wk {
namespace {

TEST(Console, TraceLinesAreDebugMessagesOfTheAppCategoryNeverStandardOutput) {
  testing::TempDir dir;
  testing::ScopedStreamToFile out(STDOUT_FILENO, dir.path() / "stdout");
  testing::ScopedLogCapture log;
  consolePrint("SMLoginItemSetEnabled change to true worked!");
  EXPECT_EQ(log.text(), "") << "a trace line spoke without being enabled";

  QLoggingCategory::setFilterRules("wk.app.debug=true");
  consolePrint("LocationView");
  // Filter rules hold for the whole process, so the rule is cleared before other tests run.
  QLoggingCategory::setFilterRules("");
  EXPECT_EQ(log.text(), "wk.app: LocationView\n");
  EXPECT_EQ(out.written(), "");
}

}  // namespace
}  // namespace wk
