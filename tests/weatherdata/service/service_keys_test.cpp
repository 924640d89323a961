// The weather services' configuration (bundled file, override file) and the user's service keys
// (keyring, else the settings store).
#include <gmock/gmock.h>

#include <fstream>
#include <map>

#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "test_support.h"
#include "weatherdata/service/service_config.h"
#include "weatherdata/service/user_keys.h"

namespace wk {
namespace {

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

TEST(ServiceConfiguration, BundledValuesThenOverrideFile) {
  testing::TempDir dir;
  writeFile(dir.path() / "services.json",
            R"({"weatherUnderground": {"base": "https://wu.example", "keyA": "a", "keyB": "b"},
                "worldWeatherOnline": {"base": "https://wwo.example/", "key": "w"},
                "forecastService": {"base": "https://fs.example", "key": ""},
                "openWeatherMap": {"base": "https://owm.example", "key": "o"}})");
  writeFile(
      dir.path() / "override.json",
      R"({"worldWeatherOnline": {"base": "http://127.0.0.1:9"}, "openWeatherMap": {"key": "x"}})");
  // The bundle's resource directory is the temporary one, so load() picks up the services.json
  // written above and not the one in the source tree.
  ScopedMainBundle bundle(Bundle(std::nullopt, dir.path()));
  {
    // An override named in the surrounding environment would change the values, so the variable is
    // unset here. The block ends this setting before the second ScopedEnv takes over the same
    // variable.
    testing::ScopedEnv env("WELKINARY_SERVICES_FILE", std::nullopt);
    auto c = ServiceConfiguration::load();
    EXPECT_EQ(c.undergroundBase, "https://wu.example");
    EXPECT_EQ(c.undergroundKeyB, "b");
    EXPECT_EQ(c.worldWeatherBase, "https://wwo.example");  // trailing slash dropped
    EXPECT_EQ(c.openWeatherKey, "o");
  }
  // The override is laid over the bundled values member by member. Naming a service there does not
  // replace it as a whole: worldWeatherOnline changes only its base, openWeatherMap only its key.
  testing::ScopedEnv env("WELKINARY_SERVICES_FILE", (dir.path() / "override.json").string());
  auto c = ServiceConfiguration::load();
  EXPECT_EQ(c.worldWeatherBase, "http://127.0.0.1:9");
  EXPECT_EQ(c.worldWeatherKey, "w");  // not in the override: the bundled value stays
  EXPECT_EQ(c.openWeatherKey, "x");
  EXPECT_EQ(c.undergroundKeyA, "a");
}

// The cases are text that is no JSON, JSON whose root is a list, and a key given as a number. For
// each, merge() returns false and the key that was set beforehand stays as it was.
TEST(ServiceConfiguration, BadDocumentsChangeNothingAndNameNoValue) {
  struct Case {
    const char* text;
  } cases[] = {{"not json"}, {"[1]"}, {R"({"openWeatherMap": {"key": 12}})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ServiceConfiguration config;
    config.openWeatherKey = "secret-key";
    std::string error;
    EXPECT_FALSE(config.merge(c.text, error));
    EXPECT_EQ(config.openWeatherKey, "secret-key");
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("secret")));
  }
}

TEST(ServiceConfiguration, ShippedFileUsesHttpsAndHoldsNoKey) {
  ServiceConfiguration c;
  // The file is read from the source tree into a default-constructed configuration, so neither the
  // main bundle nor the override variable has a say in the result.
  std::ifstream in(wk::testing::sourceDir() / "resources" / "services.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  ASSERT_TRUE(c.merge(text, error)) << error;
  // rfind with start position 0 can match only at the very beginning, so it gives 0 for a text
  // with this prefix and npos for one without it.
  for (const auto* base : {&c.undergroundBase, &c.worldWeatherBase, &c.openWeatherBase,
                           &c.undergroundSite, &c.worldWeatherSite})
    EXPECT_EQ(base->rfind("https://", 0), 0u) << *base;
  EXPECT_EQ(c.referralToken, "e7c5a3f1d9b8e6c4");
  // The coordinate-addressed service has no known host; users configure one.
  EXPECT_TRUE(c.forecastServiceBase.empty());
  for (const auto* key : {&c.undergroundKeyA, &c.undergroundKeyB, &c.worldWeatherKey,
                          &c.forecastServiceKey, &c.openWeatherKey})
    EXPECT_TRUE(key->empty());
}

// A keyring in memory.
class MemoryKeyring : public SecretBackend {
 public:
  bool available() override { return true; }
  std::optional<std::string> lookup(std::string_view name) override {
    auto it = items.find(std::string(name));
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  bool store(std::string_view name, std::string_view secret) override {
    items[std::string(name)] = secret;
    return true;
  }
  // Erasing a name that is not there does nothing and still counts as success.
  bool remove(std::string_view name) override {
    items.erase(std::string(name));
    return true;
  }
  std::map<std::string, std::string> items;
};

// Member order matters: the store needs the directory's path, and the scoped standard defaults
// need the store. They are destroyed in reverse, so the standard defaults let go of the store
// before it goes away.
class UserKeysTest : public ::testing::Test {
 protected:
  // The backend is shared by the whole process, so one left in place would reach the tests that
  // run later.
  void TearDown() override { UserKeys::resetBackend(); }
  testing::TempDir dir;
  DefaultsStore store{dir.path() / "settings.json"};
  ScopedStandardDefaults standard{store};
};

TEST_F(UserKeysTest, KeyringKeepsTheKeyOutOfTheSettingsFile) {
  auto keyring = std::make_shared<MemoryKeyring>();
  UserKeys::setBackend(keyring);
  // A key kept in the settings before a keyring was in use. Writing the new key must also remove
  // this entry, or the old text would stay readable in the file.
  store.setString("UDFeed4", "old-clear-key");
  UserKeys::write("UDFeed4", "k3y");
  EXPECT_EQ(keyring->items["UDFeed4"], "k3y");
  EXPECT_TRUE(store.objectForKey("UDFeed4").isAbsent());
  EXPECT_EQ(UserKeys::read("UDFeed4"), "k3y");
  // An empty key means removal: the keyring entry is erased, not stored as empty text. The read
  // then finds neither a keyring entry nor a setting and gives empty text.
  UserKeys::write("UDFeed4", "");
  EXPECT_TRUE(keyring->items.empty());
  EXPECT_EQ(UserKeys::read("UDFeed4"), "");
}

TEST_F(UserKeysTest, WithoutKeyringTheSettingsStoreHoldsIt) {
  // Without a backend, reads and writes both go to the standard defaults, which the fixture has
  // pointed at its own store.
  UserKeys::setBackend(nullptr);
  store.registerDefaults({{"UDFeed1", Value("")}});
  EXPECT_EQ(UserKeys::read("UDFeed1"), "");
  UserKeys::write("UDFeed1", "mine");
  EXPECT_EQ(store.stringForKey("UDFeed1"), "mine");
  EXPECT_EQ(UserKeys::read("UDFeed1"), "mine");
  store.setInteger("UDFeed3", 7);  // not text: no user key
  EXPECT_EQ(UserKeys::read("UDFeed3"), "");
  EXPECT_EQ(UserKeys::settingName(5), "UDFeed5");
}

}  // namespace
}  // namespace wk
