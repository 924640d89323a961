#include "platform/core/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "log_capture.h"
#include "test_support.h"

namespace wk {
namespace {

// Standard output sent to a file while the guard lives.
class StdoutToFile {
 public:
  explicit StdoutToFile(const std::filesystem::path& file) : file_(file) {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    std::FILE* f = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(f), STDOUT_FILENO);
    std::fclose(f);
  }
  ~StdoutToFile() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  std::string written() const {
    std::fflush(stdout);
    std::ostringstream all;
    all << std::ifstream(file_).rdbuf();
    return all.str();
  }

 private:
  std::filesystem::path file_;
  int saved_ = -1;
};

TEST(Console, TraceLinesAreDebugMessagesOfTheAppCategoryNeverStandardOutput) {
  testing::TempDir dir;
  StdoutToFile out(dir.path() / "stdout");
  testing::ScopedLogCapture log;
  consolePrint("SMLoginItemSetEnabled change to true worked!");
  EXPECT_EQ(log.text(), "") << "a trace line spoke without being enabled";

  QLoggingCategory::setFilterRules("wk.app.debug=true");
  consolePrint("LocationView");
  QLoggingCategory::setFilterRules("");
  EXPECT_EQ(log.text(), "wk.app: LocationView\n");
  EXPECT_EQ(out.written(), "");
}

}  // namespace
}  // namespace wk
