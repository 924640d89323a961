/*
 * Checks reading JSON dictionaries from a path or a bundle, and making temporary folders. Files
 * are written into a TempDir first. Valid JSON that is not a dictionary gives nothing, whereas
 * unreadable paths and malformed text throw when read by path.
 */
#include "foundation/files/file_members.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "test_support.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // test reads it.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(JsonFromFile, DictionaryOrNothingAndErrorsThrown) {
  testing::TempDir dir;
  writeFile(dir.path() / "object.json", R"({"a": 1, "b": [true]})");
  writeFile(dir.path() / "array.json", "[1]");
  writeFile(dir.path() / "scalar.json", "42");
  writeFile(dir.path() / "broken.json", R"({"a": )");

  auto object = jsonFromFile(dir.path() / "object.json");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->at("a"), Value(1));
  EXPECT_EQ(jsonFromFile(dir.path() / "array.json"), std::nullopt);
  // Fragments are allowed by default; without them a bare number is a parse error.
  EXPECT_EQ(jsonFromFile(dir.path() / "scalar.json"), std::nullopt);
  // Empty options replace the default that allows fragments, so the same 42 now throws instead of
  // giving nothing.
  EXPECT_THROW(jsonFromFile(dir.path() / "scalar.json", json::ReadOptions{}), JSONReadError);
  EXPECT_THROW(jsonFromFile(dir.path() / "broken.json"), JSONReadError);

  try {
    jsonFromFile(dir.path() / "missing.json");
    ADD_FAILURE() << "no error for a missing file";
  } catch (const fs::filesystem_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.path1(), dir.path() / "missing.json");
  }
  EXPECT_THROW(jsonFromFile(dir.path()), fs::filesystem_error);  // a folder
}

TEST(JsonFromFile, BundleResourceByNameBeforeTheFirstFullStop) {
  testing::TempDir dir;
  writeFile(dir.path() / "config.json", R"({"from": "config"})");
  writeFile(dir.path() / "config.local.json", R"({"from": "local"})");
  writeFile(dir.path() / "list.json", "[]");
  Bundle bundle(std::nullopt, dir.path());

  // The name is cut at its first full stop, so "config.local.json" looks up "config" and finds
  // config.json, not the file with the full name.
  auto config = jsonFromFileNamed("config.local.json", &bundle);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->at("from"), Value("config"));
  EXPECT_TRUE(jsonFromFileNamed("config", &bundle));
  EXPECT_EQ(jsonFromFileNamed("list.json", &bundle), std::nullopt);
  EXPECT_EQ(jsonFromFileNamed("absent.json", &bundle), std::nullopt);  // no error either

  // The bundle is moved from here, so later lookups must go through the main bundle, which is used
  // when none is passed.
  ScopedMainBundle main(std::move(bundle));
  EXPECT_TRUE(jsonFromFileNamed("config.json"));
}

TEST(TemporaryDirectory, NewPrivateFolderEachTimeInTmpdir) {
  testing::TempDir base;
  testing::ScopedEnv tmpdir("TMPDIR", base.path().string());
  fs::path first = createTemporaryDirectory();
  fs::path second = createTemporaryDirectory();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), base.path());
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(fs::is_empty(first));
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type; 0700 gives access to the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Overrides the earlier TMPDIR with a folder that does not exist; it is not created, and the
  // call throws.
  testing::ScopedEnv missing("TMPDIR", (base.path() / "missing").string());
  EXPECT_THROW(createTemporaryDirectory(), fs::filesystem_error);
}

}  // namespace
}  // namespace wk
