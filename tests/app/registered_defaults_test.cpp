/*
 * Checks the default settings in three stages: the bare table, its registration for a given
 * bundle, and a delegate registering it in the standard store beneath stored values. Tests that go
 * through the global accessors first install their own store, and where needed a bundle, with
 * scoped objects.
 */
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/registered_defaults.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "shared/globals.h"

namespace wk {
namespace {

TEST(RegisteredDefaults, TheTableHoldsTheDocumentedKeysAndKinds) {
  Dictionary t = registeredDefaultsTable();
  EXPECT_EQ(t.size(), 31u);
  EXPECT_EQ(t["UVUveraraFeed"], Value(2));
  EXPECT_EQ(t["UDDockIcon"], Value(true));
  EXPECT_EQ(t["UDStatusBarIcon"], Value(false));
  EXPECT_EQ(t["UDNotifyStrs"], Value("---"));
  EXPECT_EQ(t["UDFeed5"], Value(""));
  EXPECT_EQ(t["UDWinTrans"], Value(1.0));
  // This is only the fallback: registration replaces it when the bundle has a usable name.
  EXPECT_EQ(t["UVUveraraTimer"], Value(1));
}

TEST(RegisteredDefaults, RefreshIntervalFollowsTheBundleName) {
  // A name containing "free" in any case gives 60 minutes and another string gives 30. A missing
  // or non-string name leaves the table's 1.
  struct Case {
    const char* what;
    std::optional<Value> name;
    std::int64_t minutes;
  } cases[] = {
      {"free at the end", Value("WelkinaryFree"), 60},
      {"FREE at the start", Value("FREEWeather"), 60},
      {"inside a word", Value("CarefreeSky"), 60},
      {"no free", Value("Welkinary"), 30},
      {"no name", std::nullopt, 1},
      {"non-string name", Value(5), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dictionary info;
    if (c.name) info["CFBundleName"] = *c.name;
    // A new store for each case, so no interval carries over from the one before.
    DefaultsStore d;
    registerApplicationDefaults(d, Bundle(info, {}));
    EXPECT_EQ(d.integerForKey("UVUveraraTimer"), c.minutes);
  }
}

TEST(RegisteredDefaults, StoredValuesWinAndRemovalBringsTheDefaultBack) {
  DefaultsStore d;
  ScopedStandardDefaults installed(d);
  ScopedMainBundle bundle(Bundle(Dictionary{{"CFBundleName", Value("Welkinary")}}, {}));
  // Stored before registration, to show that registering doesn't overwrite them.
  d.setInteger("UVUveraraFeed", 4);
  d.setBool("UDStatusBarIcon", true);
  AppDelegate delegate;
  delegate.registerDefaults();
  EXPECT_EQ(userDefaults().integerForKey("UVUveraraFeed"), 4);
  EXPECT_EQ(userDefaults().integerForKey("UDStatusBarIcon"), 1);  // a bool read as an integer
  // A stored 0 is still a value. Removing it must uncover the registered 2, not the earlier 4.
  d.setInteger("UVUveraraFeed", 0);
  d.removeObjectForKey("UVUveraraFeed");
  EXPECT_EQ(userDefaults().integerForKey("UVUveraraFeed"), 2);
  EXPECT_EQ(userDefaults().integerForKey("UVUveraraTimer"), 30);
}

TEST(Delegate, PublishesItselfForItsLifetime) {
  DefaultsStore store;
  ScopedStandardDefaults installed(store);
  EXPECT_EQ(appDelegate(), nullptr);
  {
    AppDelegate d;
    EXPECT_EQ(appDelegate(), &d);
  }
  EXPECT_EQ(appDelegate(), nullptr);
}

}  // namespace
}  // namespace wk
