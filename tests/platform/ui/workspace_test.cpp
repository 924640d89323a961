/*
 * Checks how the workspace passes addresses to the desktop and asks whether a scheme has a
 * handler. The fixture writes small shell scripts into a temporary folder and puts it first on
 * PATH, so they are found ahead of the system's own tools. The scripts report through files, and
 * the tests run Qt events until those files or a callback's answer turn up. PATH belongs to the
 * whole process, so the fixture saves it and puts it back.
 */
#include "platform/workspace/workspace.h"

#include "platform/render/gl_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wk {
namespace {

TEST(Workspace, OpeningAUrlIsRecordedWithoutTheBackend) {
  Workspace::shared().setBackendEnabled(false);
  // The workspace is shared by the whole process, so the test counts from what is already
  // recorded, not from zero.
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
    // Clears scripts left by an earlier call: with nullopt the folder ends up without xdg-mime,
    // whereas an empty string installs one that prints a bare newline.
    std::filesystem::remove_all(bin);
    std::filesystem::create_directories(bin);
    // Each also notes the environment it was started with.
    if (handler) script(bin / "xdg-mime", noted("xdg-mime") + "echo '" + *handler + "'");
    // The address goes to a .part file that is renamed once complete, so a test that sees `opened`
    // exist cannot read half of it. printf '%s' adds no newline, which allows an exact comparison.
    script(bin / "xdg-open", noted("xdg-open") + "printf '%s' \"$1\" > '" + opened().string() +
                                 ".part' && mv '" + opened().string() + ".part' '" +
                                 opened().string() + "'");
    // Only the scripts and the shell's own tools.
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":/usr/bin:/bin");
  }
  std::filesystem::path opened() const {
    return std::filesystem::path(dir_.path().toStdString()) / "opened";
  }
  std::filesystem::path environment(const std::string& tool) const {
    return std::filesystem::path(dir_.path().toStdString()) / (tool + ".env");
  }
  // Keeps Qt's events running while it waits, so that answers delivered through them can arrive;
  // gives up after 20 seconds. The condition is evaluated repeatedly and once more at the end, so
  // it must bear repeating.
  static bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

 private:
  std::string noted(const std::string& tool) const {
    const std::string file = environment(tool).string();
    // The closing newline lets the caller append the tool's own command as the script's next line.
    return "env > '" + file + ".part' && mv '" + file + ".part' '" + file + "'\n";
  }
  static void script(const std::filesystem::path& path, const std::string& body) {
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before it is made executable.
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
    // Empty means not answered yet, which a plain bool could not tell from an answer of false.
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

// The renderer's settings stay this program's: the browser opened from a link and the mime
// database's query run with the environment the user started the program with.
TEST_F(DesktopToolsTest, ProgramsStartedFromHereGetTheUsersEnvironment) {
  qputenv("LP_NUM_THREADS", "3");
  qunsetenv("QT_XCB_NO_MITSHM");
  render::prepareSoftwareRasteriser();
  // Unless the setting really changed in this process, finding 3 in the scripts' environment would
  // prove nothing.
  ASSERT_EQ(qgetenv("LP_NUM_THREADS"), "0");
  install("org.example.Store.desktop");
  std::optional<bool> answer;
  workspace_backend::askSchemeHandler("appstream", [&](bool handled) { answer = handled; });
  ASSERT_TRUE(workspace_backend::openUrl("https://example.org/"));
  for (const char* tool : {"xdg-open", "xdg-mime"}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(environment(tool)); }));
    std::ifstream file(environment(tool));
    std::vector<std::string> seen;
    for (std::string line; std::getline(file, line);)
      if (line.starts_with("LP_NUM_THREADS=") || line.starts_with("QT_XCB_NO_MITSHM="))
        seen.push_back(line);
    // QT_XCB_NO_MITSHM must be missing altogether: even an empty setting would add a second line
    // to the list.
    EXPECT_EQ(seen, std::vector<std::string>{"LP_NUM_THREADS=3"});
  }
  // The environment files appear before the scripts' remaining work is done. The callback writes
  // to the local `answer` and xdg-open still writes into the temporary folder, so both are awaited
  // before the test returns.
  EXPECT_TRUE(waitFor([&] { return answer.has_value() && std::filesystem::exists(opened()); }));
}

}  // namespace
}  // namespace wk
