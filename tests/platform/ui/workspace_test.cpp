#include "platform/workspace/workspace.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

TEST(Workspace, OpeningAUrlIsRecordedWithoutTheBackend) {
  Workspace::shared().setBackendEnabled(false);
  const auto before = Workspace::shared().requests().size();
  Workspace::shared().activateFileViewerSelecting({"/tmp/x"});
  EXPECT_EQ(Workspace::shared().requests().size(), before + 1);
}

}  // namespace
}  // namespace wk
