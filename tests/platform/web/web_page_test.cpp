// The provider page on the real web engine, against a local server: the stored address is what
// the server sees (without the token: the server speaks plain http), the page and its frame get
// the style sheet and the clean-up script, local storage works and lives under the data folder,
// and non-web navigations are refused. A load that fails, and an engine that cannot start as
// root, say why in the program's own words.
#include <gmock/gmock.h>

#include <unistd.h>
#include <fstream>

#include <QCoreApplication>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <chrono>
#include <thread>

#include "fixture_server.h"
#include "main_view_fixture.h"
#include "platform/ui/storyboard.h"
#include "platform/web/web_engine_page.h"
#include "screens/weather_web.h"

namespace wk {
namespace {

// Before the application object exists: the engine shares GL contexts; under the test runner
// it draws without a GPU and, as root, runs without its sandbox.
const bool kEnginePrepared = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return true;
}();

constexpr const char* kPage =
    "<html><head><title>page</title></head><body style='background:#ff0000'>"
    "<div id='WX_WindowShade'>shade</div><div class='header-ad-wrap'>ad</div>"
    "<iframe src='/frame'></iframe></body></html>";
constexpr const char* kFrame =
    "<html><body><div id='WX_WindowShade'>shade</div><div class='header-ad-wrap'>ad</div>"
    "</body></html>";

class WebPageTest : public testing::MainViewTest {
 protected:
  WebPageTest() {
    server.answer("GET", "/page", {200, kPage, "text/html"});
    server.answer("GET", "/frame", {200, kFrame, "text/html"});
    registerWeatherWeb(screenServices.get(), makeWebEnginePageView);
  }
  ~WebPageTest() override {
    Storyboard::define("Main").removeSegue("WeatherController", "ShowWeatherWeb");
  }

  // Runs the virtual clock and the engine's events until the condition holds.
  template <class Pred>
  bool waitFor(Pred done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      scheduler.advanceSeconds(0.01);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Opens the provider page at the stored address and waits for it to load.
  WebEnginePageView* openStoredPage(const std::string& address) {
    store.setString("UDCurrentWeatherURL", address);
    WeatherController& main = open();
    main.showProviderPage(nullptr);
    auto* web = dynamic_cast<WeatherWeb*>(main.presentedViewControllers().back());
    auto* view = web ? dynamic_cast<WebEnginePageView*>(web->webPage.data()) : nullptr;
    if (!view) return nullptr;
    bool loaded = false;
    QObject::connect(view->page(), &QWebEnginePage::loadFinished,
                     [&](bool ok) { loaded = loaded || ok; });
    return waitFor([&] { return loaded; }) ? view : nullptr;
  }
  std::string evaluate(QWebEnginePage* page, const QString& script) {
    std::optional<std::string> result;
    page->runJavaScript(script, [&](const QVariant& v) { result = v.toString().toStdString(); });
    EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
    return result.value_or("");
  }

  testing::TempDir data;
  testing::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().string()};
  testing::FixtureServer server;
  // The provider's site is the fixture server; over its plain http no referral token goes.
  std::filesystem::path servicesFile = [this] {
    std::filesystem::path file = data.path() / "services.json";
    std::ofstream(file) << R"({"providerPages": {"undergroundSite": ")" << server.baseUrl()
                        << R"("}})";
    return file;
  }();
  testing::ScopedEnv services{"WELKINARY_SERVICES_FILE", servicesFile.string()};
};

TEST_F(WebPageTest, StoredPageLoadsWithStyleSheetCleanUpAndStorage) {
  WebEnginePageView* view = openStoredPage(server.baseUrl() + "/page?x=1");
  ASSERT_NE(view, nullptr);
  std::vector<std::string> targets;
  for (const auto& r : server.requests()) targets.push_back(r.target);
  EXPECT_THAT(targets, ::testing::Contains("/page?x=1"));
  EXPECT_THAT(targets, ::testing::Contains("/frame"));

  const QString probe =
      "JSON.stringify([getComputedStyle(document.getElementById('WX_WindowShade')).display,"
      " document.getElementsByClassName('header-ad-wrap')[0].innerHTML,"
      " getComputedStyle(document.body).backgroundColor,"
      " document.querySelector('iframe').contentDocument.getElementById('WX_WindowShade')"
      ".style.display,"
      " (function () { localStorage.setItem('k', 'v'); return localStorage.getItem('k'); })()])";
  const std::string expected = R"x(["none","","rgba(0, 0, 0, 0)","none","v"])x";
  EXPECT_EQ(evaluate(view->page(), probe), expected);
  const std::filesystem::path folder = data.path() / "welkinary" / "org.welkinary.Welkinary";
  EXPECT_EQ(view->profile()->persistentStoragePath().toStdString(), (folder / "WebPage").string());

  // Other schemes are refused by the page itself, whoever asks.
  const QUrl before = view->page()->url();
  view->page()->load(QUrl("file:///etc/hostname"));
  waitFor([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(view->page()->url(), before);
  EXPECT_EQ(evaluate(view->page(), "location.protocol"), "http:");
}

// The engine's start-up report (its GL and surface types, its parameters) and the browser's own
// log lines are for whoever asks for them, not for every user who opens the page.
TEST_F(WebPageTest, TheEngineKeepsItsStartUpReportOffStandardError) {
  testing::ScopedStreamToFile captured(STDERR_FILENO, data.path() / "stderr.txt");
  WebEnginePageView* view = openStoredPage(server.baseUrl() + "/page");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(evaluate(view->page(), "document.title"), "page");
  const std::string text = captured.written();
  for (const char* part :
       {"webenginecontext", "GL Type", "Init Parameters", ":ERROR:", ":WARNING:", ":INFO:"}) {
    EXPECT_EQ(text.find(part), std::string::npos) << part << " in:\n" << text;
  }
}

// A closed local port: the engine's own error page (dark grey on the transparent page) is not
// shown; the program's words and the cause are.
TEST_F(WebPageTest, ALoadThatFailsSaysItsCauseInTheProgramsWords) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  store.setString("UDCurrentWeatherURL", "http://127.0.0.1:" + std::to_string(port) + "/page");
  WeatherController& main = open();
  main.showProviderPage(nullptr);
  auto* web = dynamic_cast<WeatherWeb*>(main.presentedViewControllers().back());
  auto* view = web ? dynamic_cast<WebEnginePageView*>(web->webPage.data()) : nullptr;
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(waitFor([&] { return view->note().isVisibleTo(view); }));
  EXPECT_EQ(view->note().headline(), "The provider page could not be loaded.");
  EXPECT_EQ(view->note().cause(), "The connection was refused.");
  EXPECT_EQ(view->note().text().toStdString(),
            "The provider page could not be loaded.\n\nThe connection was refused.");
}

// As root with the sandbox on, the engine would end the whole program: it is not started, and
// the page says why and what to set.
TEST_F(WebPageTest, AsRootWithTheSandboxOnThePageSaysWhyInsteadOfStartingTheEngine) {
  std::unique_ptr<WebPageView> page(
      makeWebEnginePageViewIn({0, false, "--disable-gpu"}, data.path()));
  auto* unavailable = dynamic_cast<UnavailablePageView*>(page.get());
  ASSERT_NE(unavailable, nullptr);
  EXPECT_EQ(unavailable->note().text().toStdString(),
            "The provider page cannot open.\n\nIts web engine cannot start as root with its "
            "sandbox on. Start the program with QTWEBENGINE_DISABLE_SANDBOX=1 set to open it.");
  unavailable->load(QUrl("http://127.0.0.1:1/"));
  EXPECT_TRUE(unavailable->note().isVisibleTo(unavailable));
}

TEST(EngineStart, OnlyRootWithItsSandboxOnIsRefused) {
  struct Row {
    const char* label;
    EngineStartEnvironment environment;
    bool refused;
  };
  const Row rows[] = {
      {"a user", {1000, false, ""}, false},
      {"root", {0, false, ""}, true},
      {"root, other flags", {0, false, "--disable-gpu --no-sandboxes"}, true},
      {"root, sandbox switched off", {0, true, ""}, false},
      {"root, --no-sandbox in the flags", {0, false, "--disable-gpu --no-sandbox"}, false},
      {"root, --no-sandbox alone", {0, false, "--no-sandbox"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(engineStartRefusal(row.environment).has_value(), row.refused);
  }
}

TEST(PageFailure, CausesInWords) {
  struct Row {
    PageLoadFailure failure;
    std::optional<std::string> cause;
  };
  const Row rows[] = {
      {{2, -102, "net::ERR_CONNECTION_REFUSED"}, "The connection was refused."},
      {{6, -105, "net::ERR_NAME_NOT_RESOLVED"}, "The host was not found."},
      {{2, -106, ""}, "The computer is not connected to a network."},
      {{2, -118, ""}, "The server did not answer in time."},
      {{2, -101, ""}, "The server closed the connection."},
      {{3, -202, ""}, "The server's certificate was refused."},
      {{7, 503, ""}, "The server answered with status 503."},
      {{2, -3, "net::ERR_ABORTED"}, std::nullopt},
      {{1, -999, "net::ERR_SOMETHING"}, "The web engine says: net::ERR_SOMETHING"},
      {{1, -999, ""}, "The web engine gave no reason."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.failure.code);
    EXPECT_EQ(pageFailureCause(row.failure), row.cause);
  }
}

}  // namespace
}  // namespace wk
