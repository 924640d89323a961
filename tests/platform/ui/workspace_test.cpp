#include "platform/workspace/workspace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace wk {
namespace {

TEST(Workspace, OpeningAUrlIsRecordedWithoutTheBackend) {
  Workspace::shared().setBackendEnabled(false);
  const auto before = Workspace::shared().requests().size();
  Workspace::shared().activateFileViewerSelecting({"/tmp/x"});
  EXPECT_EQ(Workspace::shared().requests().size(), before + 1);
}

// The desktop's tools played by scripts on PATH: xdg-mime answers with `handler` (nothing when
// empty), xdg-open notes the address it was given.
class DesktopToolsTest : public ::testing::Test {
 protected:
  DesktopToolsTest() : oldPath_(qgetenv("PATH")) {}
  ~DesktopToolsTest() override { qputenv("PATH", oldPath_); }

  void install(const std::optional<std::string>& handler) {
    const std::filesystem::path bin = std::filesystem::path(dir_.path().toStdString()) / "bin";
    std::filesystem::remove_all(bin);
    std::filesystem::create_directories(bin);
    if (handler) script(bin / "xdg-mime", "echo '" + *handler + "'");
    script(bin / "xdg-open", "printf '%s' \"$1\" > '" + opened().string() + ".part' && mv '" +
                                 opened().string() + ".part' '" + opened().string() + "'");
    // Only the scripts and the shell's own tools.
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":/usr/bin:/bin");
  }
  std::filesystem::path opened() const {
    return std::filesystem::path(dir_.path().toStdString()) / "opened";
  }
  static bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

 private:
  static void script(const std::filesystem::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  QTemporaryDir dir_;
  QByteArray oldPath_;
};

TEST_F(DesktopToolsTest, ASchemeCountsAsHandledOnlyWhenTheMimeDatabaseNamesAnApplication) {
  const struct {
    const char* description;
    std::optional<std::string> answer;
    bool handled;
  } cases[] = {
      {"an application", "org.example.Store.desktop", true},
      {"no application", "", false},
      {"no xdg-mime at all", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    install(c.answer);
    std::optional<bool> answer;
    workspace_backend::askSchemeHandler("appstream", [&](bool handled) { answer = handled; });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.handled);
  }
  // Web addresses need no question.
  EXPECT_EQ(Workspace::shared().handlesScheme("https"), true);
}

// An address URL parsing would change (the host lower-cased) reaches the desktop as written.
TEST_F(DesktopToolsTest, ASoftwareCentreAddressKeepsTheApplicationsCase) {
  install("org.example.Store.desktop");
  ASSERT_TRUE(workspace_backend::openUrl("appstream://org.welkinary.Welkinary"));
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(opened()); }));
  std::stringstream text;
  text << std::ifstream(opened()).rdbuf();
  EXPECT_EQ(text.str(), "appstream://org.welkinary.Welkinary");
}

}  // namespace
}  // namespace wk
