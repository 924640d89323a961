/*
 * Tests how Bundle reads Info.json, finds resource files and chooses the resource directory, using
 * small trees built in temporary directories. The last test instead loads the source tree's own
 * resources and compares them with the project's macros. Missing things are reported through empty
 * optionals, so the cases look for nullopt or has_value and not for exceptions.
 */
#include "platform/core/bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "project_info.h"
#include "test_support.h"

namespace wk {
namespace {

TEST(Bundle, LoadsInfoAndRenamesProducts) {
  wk::testing::TempDir dir;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before load reads it.
  std::ofstream(dir.path() / "Info.json")
      << R"({"CFBundleName": "Welkinary", "CFBundleIdentifier": "org.welkinary.Welkinary", "N": 3})";
  Bundle b = Bundle::load(dir.path());
  EXPECT_EQ(b.infoString("CFBundleName"), "Welkinary");
  EXPECT_EQ(b.infoString("N"), std::nullopt);  // not a string
  // The second argument replaces the name and the last part of the identifier, while the middle
  // part, welkinary, stays.
  Bundle h = Bundle::load(dir.path(), "Harbinel");
  EXPECT_EQ(h.infoString("CFBundleName"), "Harbinel");
  EXPECT_EQ(h.identifier(), "org.welkinary.Harbinel");
  Bundle none = Bundle::load(dir.path() / "missing");
  EXPECT_FALSE(none.infoDictionary().has_value());
}

TEST(Bundle, ResourcePathsStayInsideTheBundle) {
  wk::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Art.scnassets");
  std::ofstream(dir.path() / "Art.scnassets" / "theme_1.scn") << "{}";
  Bundle b(std::nullopt, dir.path());
  EXPECT_TRUE(b.pathForResource("Art.scnassets/theme_1.scn").has_value());
  EXPECT_FALSE(b.pathForResource("Art.scnassets/theme_99.scn").has_value());
  EXPECT_FALSE(b.pathForResource("../etc/passwd").has_value());
  // Joining an absolute path with std::filesystem drops the left side, and this file exists on a
  // usual Linux system, so testing for existence alone would accept it.
  EXPECT_FALSE(b.pathForResource("/etc/passwd").has_value());
}

// The program finds its resources in the build tree (resources/ beside it), in an installed
// tree (../share/welkinary from bin/) and wherever WELKINARY_RESOURCES points, which comes first.
TEST(Bundle, FindsResourcesOverrideFirstThenBesideThenInstalled) {
  wk::testing::TempDir dir;
  const auto root = dir.path();
  std::filesystem::create_directories(root / "build" / "resources");
  std::ofstream(root / "build" / "resources" / "Info.json") << "{}";
  // A resources directory beside the program counts only if it holds Info.json, so bin falls
  // through to the installed tree.
  std::filesystem::create_directories(root / "prefix" / "bin" / "resources");  // no Info.json
  std::filesystem::create_directories(root / "prefix" / "share" / "welkinary");
  const auto installed = root / "prefix" / "share" / "welkinary";
  struct Case {
    std::filesystem::path exeDir;
    const char* override;
    std::filesystem::path expected;
  };
  // The cases keep pointers into this string, so it must outlive them. Its directory is never
  // created: an override is returned as given, while an empty one counts as unset.
  const std::string custom = (root / "elsewhere").string();
  const Case cases[] = {
      {root / "build", nullptr, root / "build" / "resources"},
      {root / "build", "", root / "build" / "resources"},
      {root / "build", custom.c_str(), root / "elsewhere"},
      {root / "prefix" / "bin", nullptr, installed},
      {root / "prefix" / "bin", custom.c_str(), root / "elsewhere"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bundle::resourceDirectoryFor(c.exeDir, c.override), c.expected)
        << c.exeDir << " " << (c.override ? c.override : "(unset)");
  }
  // The installed tree reads its Info file from there.
  std::ofstream(installed / "Info.json") << R"({"CFBundleName": "Welkinary"})";
  EXPECT_EQ(Bundle::load(Bundle::resourceDirectoryFor(root / "prefix" / "bin", nullptr))
                .infoString("CFBundleName"),
            "Welkinary");
}

// The version the program shows comes from its Info file; it must be the project's.
TEST(Bundle, ShippedInfoCarriesTheProjectVersion) {
  Bundle shipped = Bundle::load(wk::testing::sourceDir() / "resources");
  EXPECT_EQ(shipped.infoString("CFBundleShortVersionString"), WK_PROJECT_VERSION);
  EXPECT_EQ(shipped.identifier(), WK_APP_ID);
}

}  // namespace
}  // namespace wk
