#include "platform/core/defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace wk {
namespace {

using wk::testing::TempDir;

TEST(DefaultsStore, DomainsSearchStoredThenGlobalThenRegistered) {
  DefaultsStore d;
  d.registerDefaults({{"k", Value(1)}, {"style", Value("Light")}});
  d.setGlobalDomain({{"style", Value("Dark")}});
  EXPECT_EQ(d.integerForKey("k"), 1);
  EXPECT_EQ(d.stringForKey("style"), "Dark");
  d.setInteger("k", 5);
  EXPECT_EQ(d.integerForKey("k"), 5);
  d.removeObjectForKey("k");
  EXPECT_EQ(d.integerForKey("k"), 1);  // the registered default comes back
  d.registerDefaults({{"k", Value(30)}});
  EXPECT_EQ(d.integerForKey("k"), 30);  // later registrations win
}

TEST(DefaultsStore, TypedGettersCoerceLikeThePlatformStore) {
  DefaultsStore d;
  d.setBool("flag", true);
  d.setDouble("temp", 21.0);
  d.setString("num", "42");
  EXPECT_EQ(d.integerForKey("flag"), 1);
  EXPECT_EQ(d.objectForKey("flag").kind(), Value::Kind::Bool);
  EXPECT_EQ(d.stringForKey("temp"), "21");
  EXPECT_EQ(d.integerForKey("num"), 42);
  EXPECT_EQ(d.integerForKey("missing"), 0);
  EXPECT_FALSE(d.boolForKey("missing"));
  EXPECT_EQ(d.stringForKey("missing"), std::nullopt);
  EXPECT_EQ(d.arrayForKey("temp"), std::nullopt);
}

TEST(DefaultsStore, PersistsTypedValuesAtomicallyWithPrivateMode) {
  TempDir dir;
  auto file = dir.path() / "sub" / "settings.json";
  Dictionary report{{"TempC", Value("21")}, {"$date", Value(1)}};
  {
    DefaultsStore d(file);
    d.registerDefaults({{"reg", Value(9)}});
    d.setBool("b", true);
    d.setInteger("i", 1);
    d.setDouble("d", 1.0);
    d.setObject("u", Value(18446744073709551615ull));
    d.setObject("when", Value(DateValue{12.5}));
    d.setObject("bytes", Value(Bytes{{0, 1, 255}}));
    d.setObject("report", Value(Array{Value(report), Value(Null{})}));
    ASSERT_TRUE(d.synchronize());
  }
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  DefaultsStore again(file);
  EXPECT_EQ(again.objectForKey("b"), Value(true));
  EXPECT_EQ(again.objectForKey("i"), Value(1));
  EXPECT_EQ(again.objectForKey("d"), Value(1.0));
  EXPECT_EQ(again.objectForKey("u"), Value(18446744073709551615ull));
  EXPECT_EQ(again.objectForKey("when"), Value(DateValue{12.5}));
  EXPECT_EQ(again.objectForKey("bytes"), Value(Bytes{{0, 1, 255}}));
  EXPECT_EQ(again.objectForKey("report"), Value(Array{Value(report), Value(Null{})}));
  EXPECT_TRUE(again.objectForKey("reg").isAbsent());  // registrations are never written
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_EQ(e.path().filename(), "settings.json");  // no temporary left behind
}

TEST(DefaultsStore, UnreadableFileIsKeptAsideAndReported) {
  TempDir dir;
  auto file = dir.path() / "settings.json";
  {
    std::ofstream(file) << "{\"UDLocations\": [1, 2";  // truncated
  }
  std::ostringstream diag;
  {
    DefaultsStore d(file, &diag);
    EXPECT_EQ(d.integerForKey("UDLocations"), 0);
    d.setInteger("fresh", 1);
    ASSERT_TRUE(d.synchronize());
  }
  EXPECT_NE(diag.str().find("could not be read"), std::string::npos);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().filename().string().starts_with("settings.json.unreadable-")) {
      ++aside;
      std::ifstream in(e.path());
      std::string content((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(content, "{\"UDLocations\": [1, 2");
    }
  }
  EXPECT_EQ(aside, 1);
  DefaultsStore again(file);
  EXPECT_EQ(again.integerForKey("fresh"), 1);
}

TEST(DefaultsStore, ScalarAtTopLevelIsUnreadable) {
  TempDir dir;
  auto file = dir.path() / "s.json";
  std::ofstream(file) << "42";
  std::ostringstream diag;
  DefaultsStore d(file, &diag);
  EXPECT_FALSE(diag.str().empty());
}

TEST(DefaultsStore, ConcurrentWritersDoNotCorrupt) {
  DefaultsStore d;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) d.setInteger("k" + std::to_string(t), i);
    });
  for (auto& t : threads) t.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(d.integerForKey("k" + std::to_string(t)), 499);
}

TEST(DesktopGlobalDomain, DarkPreference) {
  wk::testing::ScopedEnv theme("GTK_THEME", "Adwaita:dark");
  EXPECT_EQ(desktopGlobalDomain()["AppleInterfaceStyle"], Value("Dark"));
  wk::testing::ScopedEnv light("GTK_THEME", "Adwaita");
  TempDir dir;
  wk::testing::ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().string());
  EXPECT_TRUE(desktopGlobalDomain().empty());
}

}  // namespace
}  // namespace wk
