// The provider page: where it navigates (stored address with the referral token, site roots
// per provider, refused schemes), the window's sizes by provider and its chrome, and what a page
// set-up hands the web view and the settings, with a recording web view in place of the engine.
#include <gmock/gmock.h>

#include <filesystem>

#include "main_view_fixture.h"
#include "platform/ui/storyboard.h"
#include "screens/weather_web.h"

namespace wk {
namespace {

using ::testing::ElementsAre;

// Providers 0, 1 and 9 fall back to the first root in the cases below, provider 2 to the second.
// The third value is the token expected as apiref. The window tests at the end do not pass these
// sites; their expected addresses come from the page's own set.
const ProviderPageSites kSites{"https://wu.example", "https://wwo.example", "e7c5a3f1d9b8e6c4"};

// A stored address is used when, trimmed, it is http or https with a host; otherwise the
// provider's root opens. The token goes only on https addresses whose whole host matches a site,
// whichever provider is set. Existing apiref items are dropped first, compared after decoding: in
// "?apiref=other&b=2&%61piref=x" the %61 is an "a", so only b=2 stays and the token follows it.
// Empty items go too, so "c=d+e&&" keeps just "c=d+e". Provider 2's bare root stays without the
// token, though a stored page on the same host gets it.
TEST(ProviderPageAddress, StoredAddressOnASiteHostGetsTheTokenAsItsLastQueryItem) {
  struct Case {
    const char* description;
    std::int64_t feed;
    // Both nullopt and an empty string lead to the provider's root.
    std::optional<std::string> stored;
    std::optional<std::string> expected;
  } cases[] = {
      {"with a query", 0, "https://wu.example/weather/oslo?units=m",
       "https://wu.example/weather/oslo?units=m&apiref=e7c5a3f1d9b8e6c4"},
      {"without a query", 0, "https://wu.example/weather/oslo",
       "https://wu.example/weather/oslo?apiref=e7c5a3f1d9b8e6c4"},
      {"with a fragment", 0, "https://wu.example/p?a=1#now",
       "https://wu.example/p?a=1&apiref=e7c5a3f1d9b8e6c4#now"},
      {"plain http on the site's host: no token", 0, "http://wu.example/p?a=1",
       "http://wu.example/p?a=1"},
      {"encoded items stay as written", 0, "https://wu.example/p?q=a%20b&c=d+e&&",
       "https://wu.example/p?q=a%20b&c=d+e&apiref=e7c5a3f1d9b8e6c4"},
      {"its own token is replaced", 0, "https://wu.example/p?apiref=other&b=2&%61piref=x",
       "https://wu.example/p?b=2&apiref=e7c5a3f1d9b8e6c4"},
      {"blanks around it", 0, "  https://wu.example/p \n",
       "https://wu.example/p?apiref=e7c5a3f1d9b8e6c4"},
      {"provider 2 with a stored page", 2, "https://wwo.example/oslo",
       "https://wwo.example/oslo?apiref=e7c5a3f1d9b8e6c4"},
      {"site host in capitals", 0, "https://WU.example/p",
       "https://wu.example/p?apiref=e7c5a3f1d9b8e6c4"},
      {"another host: no token", 0, "https://elsewhere.example/p?x=1",
       "https://elsewhere.example/p?x=1"},
      {"a look-alike host: no token", 2, "https://wu.example.attacker.test/p",
       "https://wu.example.attacker.test/p"},
      {"another host keeps its own items", 0, "http://elsewhere.example/p?apiref=mine",
       "http://elsewhere.example/p?apiref=mine"},
      {"no stored page", 0, std::nullopt, "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"an empty stored page", 1, "", "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"no stored page, provider 2: no token", 2, std::nullopt, "https://wwo.example/"},
      {"another provider number", 9, std::nullopt, "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"script address refused", 0, "javascript:alert(1)//?x",
       "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"file address refused", 2, "file:///etc/passwd", "https://wwo.example/"},
      {"data address refused", 0, "data:text/html,<b>x</b>",
       "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"other scheme refused", 0, "ftp://wu.example/p",
       "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"no host", 0, "https:///p", "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
      {"plain text", 0, "weather in oslo", "https://wu.example/?apiref=e7c5a3f1d9b8e6c4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const std::optional<QUrl> target = providerPageAddress(c.feed, c.stored, kSites);
    // A mismatch ends the whole test here, so the expected value is read below only when it
    // exists.
    ASSERT_EQ(target.has_value(), c.expected.has_value());
    if (target) {
      // The fully encoded form keeps %20 as written; the default form would show a space and hide
      // a change in the encoding.
      EXPECT_EQ(target->toString(QUrl::FullyEncoded).toStdString(), *c.expected);
    }
  }
}

TEST(ProviderPageAddress, TokenIsEncodedAndSiteRootsMustBeWebAddresses) {
  ProviderPageSites odd = kSites;
  odd.referralToken = "a b&c=d";
  // Left raw, the "&" and "=" in the token would split it into a second item, so they must arrive
  // as %26 and %3D.
  EXPECT_EQ(providerPageAddress(0, "https://wu.example/p", odd)->toString(QUrl::FullyEncoded),
            "https://wu.example/p?apiref=a%20b%26c%3Dd");
  // With an empty token the old apiref is still removed and none is added; as it was the only
  // item, the "?" goes as well.
  odd.referralToken.clear();
  EXPECT_EQ(providerPageAddress(0, "https://wu.example/p?apiref=x", odd)->toString(),
            "https://wu.example/p");
  // Each value serves as both roots, so providers 0 and 2 are both left without one. The last has
  // a host's look but no scheme.
  for (const char* site : {"", "javascript:alert(1)", "file:///tmp", "wu.example"}) {
    SCOPED_TRACE(site);
    ProviderPageSites broken{site, site, "t"};
    EXPECT_FALSE(providerPageAddress(0, std::nullopt, broken));
    // The ftp address is refused first, and the root it falls back to is unusable too, so no
    // address comes back.
    EXPECT_FALSE(providerPageAddress(2, "ftp://x/", broken));
    // A usable stored page does not need the site root.
    EXPECT_TRUE(providerPageAddress(0, "https://wu.example/p", broken));
  }
  // A site root over plain http opens without the token.
  const ProviderPageSites plain{"http://wu.example", "http://wwo.example", "t"};
  // The root is given without a path and comes back with "/".
  EXPECT_EQ(providerPageAddress(0, std::nullopt, plain)->toString(), "http://wu.example/");
  EXPECT_EQ(providerPageAddress(0, "http://wu.example/p", plain)->toString(),
            "http://wu.example/p");
}

// Records what the page is given.
class RecordingPage : public WebPageView {
 public:
  explicit RecordingPage(std::filesystem::path f) : folder(std::move(f)) {}
  void setUserStyleSheet(const std::string& css) override { calls.push_back("style " + css); }
  void setLoadScript(const std::string& script) override { calls.push_back("script " + script); }
  void setDrawsBackground(bool draws) override {
    calls.push_back(draws ? "background" : "no background");
  }
  void load(const QUrl& url) override { calls.push_back("load " + url.toString().toStdString()); }
  void stopLoading() override { calls.push_back("stop"); }
  std::filesystem::path folder;
  // One list holds the calls of all kinds, each with a word in front, so a test can check their
  // order as well as their values.
  std::vector<std::string> calls;
};

// Puts a recording page behind the provider window. The factory registered in the constructor
// notes each page it makes, so pages[n] belongs to the n-th opening of the test.
class WeatherWebTest : public testing::MainViewTest {
 protected:
  WeatherWebTest() {
    registerWeatherWeb(screenServices.get(), [this](const std::filesystem::path& folder) {
      auto* page = new RecordingPage(folder);
      pages.push_back(page);
      return page;
    });
  }
  // The registered factory captures this fixture, so its segue must not stay in the shared
  // storyboard for a later test.
  ~WeatherWebTest() override {
    Storyboard::define("Main").removeSegue("WeatherController", "ShowWeatherWeb");
  }

  // Opens the page from the main view's action, as the options menu does.
  WeatherWeb& openPage() {
    // The main view is opened once and reused, so later calls in a test are further openings from
    // the same view.
    if (!main) main = &open();
    main->showProviderPage(nullptr);
    auto* page = dynamic_cast<WeatherWeb*>(main->presentedViewControllers().back());
    EXPECT_NE(page, nullptr);
    return *page;
  }

  // Must stay declared before dataHome: members are initialised in order, and dataHome reads this
  // path.
  testing::TempDir data;
  testing::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().string()};
  std::vector<RecordingPage*> pages;
  WeatherController* main = nullptr;
};

TEST_F(WeatherWebTest, WindowSizesFollowTheProvider) {
  struct Case {
    // Provider 2 narrows the window from 500 x 700 to 360 x 540; the other two keep the size they
    // had.
    std::int64_t feed;
    Size before;
    Size after;
    QSize maximum;
  } cases[] = {
      {2, {500, 700}, {360, 540}, {360, 1720}},
      {0, {500, 700}, {500, 700}, {960, 1720}},
      {4, {400, 460}, {400, 460}, {960, 1720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed);
    // Set before opening, since the sizes depend on the provider stored by then.
    store.setInteger("UVUveraraFeed", c.feed);
    WeatherWeb& page = openPage();
    Window* w = page.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Provider Page");
    // The starting size is given before the clock moves on, so that the resizing during the wait
    // has something to change.
    w->setFrame(Rect{{100, 200}, c.before});
    settle(0.1);
    // Resized in place; the test screen (800 x 600) is smaller than the page, which is moved
    // up into it, so only the left edge keeps the old origin.
    EXPECT_EQ(w->frame().size, c.after);
    EXPECT_EQ(w->frame().origin.x, 100);
    // The minimum is the same for the three providers. With provider 2 the maximum width is also
    // 360, so only the height can change, from 440 to 1720.
    EXPECT_EQ(w->widget()->minimumSize(), QSize(360, 440));
    EXPECT_EQ(w->widget()->maximumSize(), c.maximum);
    EXPECT_TRUE(w->titlebarAppearsTransparent());
    EXPECT_FALSE(w->isFrameless());  // the desktop's frame closes and moves the page
    EXPECT_FALSE(w->widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w->titleVisible());
    EXPECT_EQ(w->backgroundColor(), Color::hex("1E2023"));
    w->performClose();
    settle(0.1);
  }
}

TEST_F(WeatherWebTest, EachOpeningSetsUpThePageHalfASecondAfterItAppears) {
  // A page on the bundled site's host, which takes the token.
  store.setString("UDCurrentWeatherURL", "https://www.wunderground.com/weather/oslo");
  WeatherWeb& first = openPage();
  // The web view is made, with its folder, at the opening itself; only its set-up waits.
  ASSERT_EQ(pages.size(), 1u);
  const std::filesystem::path folder = data.path() / "welkinary" / "org.welkinary.Welkinary";
  EXPECT_EQ(pages[0]->folder, folder);
  // The two steps bracket the half second: nothing at 0.45 s, everything by 0.51 s.
  scheduler.advanceSeconds(0.45);
  EXPECT_TRUE(pages[0]->calls.empty());
  scheduler.advanceSeconds(0.06);
  // The order counts: background, style and script are handed over before the load, so they are in
  // place for the first page.
  EXPECT_THAT(
      pages[0]->calls,
      ElementsAre("no background", std::string("style ") + WeatherWeb::kUserStyleSheet,
                  std::string("script ") + WeatherWeb::kCleanUpScript,
                  "load https://www.wunderground.com/weather/oslo?apiref=e7c5a3f1d9b8e6c4"));
  EXPECT_TRUE(first.window()->isMovableByWindowBackground());
  // The folder is the user's alone.
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);

  // The four storage settings are written again at the next opening.
  const char* keys[] = {"WebDatabaseDirectory", "LocalStorageDatabasePath",
                        "_setLocalStorageDatabasePath"};
  // Overwriting each value after checking it means the second check can pass only if the next
  // opening writes it again.
  for (const char* key : keys) {
    EXPECT_EQ(store.stringForKey(key), folder.string());
    store.setString(key, "changed");
  }
  EXPECT_TRUE(store.boolForKey("setLocalStorageEnabled"));
  store.setBool("setLocalStorageEnabled", false);

  // Closing stops loading.
  first.window()->performClose();
  settle(0.1);
  EXPECT_EQ(pages[0]->calls.back(), "stop");

  // Without a stored page, provider 2's own root must open, and without the token.
  store.removeObjectForKey("UDCurrentWeatherURL");
  store.setInteger("UVUveraraFeed", 2);
  openPage();
  // Long enough to pass the half-second wait of the second page.
  settle(0.6);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1]->calls.back(), "load https://www.worldweatheronline.com/");
  for (const char* key : keys) EXPECT_EQ(store.stringForKey(key), folder.string());
  EXPECT_TRUE(store.boolForKey("setLocalStorageEnabled"));
}

// The wait of 1.0 s runs past the moment of the set-up. The lone "stop" comes from closing and
// shows that the pending set-up neither styled nor loaded a page whose window had gone.
TEST_F(WeatherWebTest, PageClosedBeforeItsSetUpIsLeftAlone) {
  WeatherWeb& page = openPage();
  page.window()->performClose();
  settle(1.0);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0]->calls, ElementsAre("stop"));
}

}  // namespace
}  // namespace wk
