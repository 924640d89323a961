#include "platform/core/bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace wk {
namespace {

TEST(Bundle, LoadsInfoAndRenamesProducts) {
  wk::testing::TempDir dir;
  std::ofstream(dir.path() / "Info.json")
      << R"({"CFBundleName": "Welkinary", "CFBundleIdentifier": "org.welkinary.Welkinary", "N": 3})";
  Bundle b = Bundle::load(dir.path());
  EXPECT_EQ(b.infoString("CFBundleName"), "Welkinary");
  EXPECT_EQ(b.infoString("N"), std::nullopt);  // not a string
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
  EXPECT_FALSE(b.pathForResource("/etc/passwd").has_value());
}

}  // namespace
}  // namespace wk
