/*
 * Checks, in temporary folders on the real file system, how a program is made to start at login: a
 * desktop entry is written to the autostart folder when this is switched on and deleted when it is
 * switched off. The tests run from the pure parts, quoting one argument and turning an identifier
 * into a path, to the calls that touch the disk and the command to be started. Environment
 * variables decide the folder and the product name, so a test sets them before it asks for a path
 * or command.
 */
#include "platform/ui/login_item.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace wk {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LoginItem, ExecArgumentsAreQuotedAndEscapedAsTheDesktopEntryFormatReadsThem) {
  struct Case {
    const char* argument;
    // Text expected in the file after both rounds of escaping. In `/a\b` the quoting turns one
    // backslash into two, and the string value turns those two into four.
    const char* written;
  } cases[] = {
      {"/usr/bin/welkinary", "/usr/bin/welkinary"},
      {"/opt/my app/welkinary", R"("/opt/my app/welkinary")"},
      // Inside quotes ", `, $ and \ take a backslash; the string value then doubles every \.
      {R"(/a"b)", R"("/a\\"b")"},
      {R"(/a\b)", R"("/a\\\\b")"},
      {"/a$HOME`x`", R"("/a\\$HOME\\`x\\`")"},
      {"/100%/x", "/100%%/x"},  // never a field code
      {"/a;rm -rf ~", R"("/a;rm -rf ~")"},
      {"/a\nb", "\"/a\\nb\""},
      {"", R"("")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(desktopExecArgument(c.argument), c.written);
  }
}

TEST(LoginItem, TheFileLivesInTheAutostartFolderUnderItsIdentifier) {
  TempDir home;
  ScopedEnv config("XDG_CONFIG_HOME", home.path().string());
  EXPECT_EQ(loginItemFile("org.welkinary.Welkinary.helper"),
            home.path() / "autostart" / "org.welkinary.Welkinary.helper.desktop");
  // A relative value is ignored, as the base-directory rules say.
  ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
  // HOME supplies the fallback once the relative value is refused, so it has to point into the
  // temporary folder too.
  ScopedEnv homeDir("HOME", home.path().string());
  EXPECT_EQ(autostartDirectory(), home.path() / ".config" / "autostart");
  // The identifier becomes a file name, so an empty one, a leading dot or a slash yields no path
  // at all.
  for (const char* bad : {"", "../escape.helper", ".hidden", "a/b.helper"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(loginItemFile(bad));
  }
}

TEST(LoginItem, EnablingWritesTheEntryAndDisablingRemovesIt) {
  TempDir home;
  ScopedEnv config("XDG_CONFIG_HOME", home.path().string());
  const auto file = *loginItemFile("org.welkinary.Harbinel.helper");
  EXPECT_EQ(registerLoginItem(file), 0);
  ASSERT_TRUE(std::filesystem::is_directory(file.parent_path()));

  ASSERT_TRUE(setLoginItemEnabled(file, true, "Harbinel",
                                  {"env", "WELKINARY_BUNDLE_NAME=Harbinel", "/opt/w k/welkinary"}));
  const std::string entry = read(file);
  // Searching backwards from position 0 can match only at the very start, so this proves the group
  // header comes first.
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(entry.find("\nName=Harbinel\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=env WELKINARY_BUNDLE_NAME=Harbinel \"/opt/w k/welkinary\"\n"),
            std::string::npos);
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  // Nothing half-written is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

  EXPECT_TRUE(setLoginItemEnabled(file, false, "Harbinel", {"/x"}));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(setLoginItemEnabled(file, false, "Harbinel", {"/x"}));  // already gone
}

TEST(LoginItem, FailuresAreReportedNotHidden) {
  TempDir home;
  // The autostart folder's place is taken by a file: it cannot be made or written into.
  std::ofstream(home.path() / "autostart") << "x";
  ScopedEnv config("XDG_CONFIG_HOME", home.path().string());
  const auto file = *loginItemFile("id.helper");
  EXPECT_NE(registerLoginItem(file), 0);
  EXPECT_FALSE(setLoginItemEnabled(file, true, "W", {"/x"}));
}

TEST(LoginItem, TheCommandStartsThisBuildAsTheRunningProduct) {
  {
    ScopedEnv name("WELKINARY_BUNDLE_NAME", std::nullopt);
    const auto command = loginItemCommand();
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0], std::filesystem::read_symlink("/proc/self/exe").string());
  }
  // With a name set, `env` goes in front so that the started process gets the same variable.
  ScopedEnv name("WELKINARY_BUNDLE_NAME", "Chronvale");
  const auto command = loginItemCommand();
  ASSERT_EQ(command.size(), 3u);
  EXPECT_EQ(command[0], "env");
  EXPECT_EQ(command[1], "WELKINARY_BUNDLE_NAME=Chronvale");
}

}  // namespace
}  // namespace wk
