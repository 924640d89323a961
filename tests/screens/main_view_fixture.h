// A pinned world for the main weather view: the virtual clock, a settings store of its own, the
// time context, the product's bundle (scenes and link configuration), an application object, the
// delegate and the main interface, with the published outputs recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "app/label_colors.h"
#include "app/main_interface.h"
#include "fixture_server.h"
#include "platform/controllers/array_controller.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/render/scene_view_widget.h"
#include "platform/time/date.h"
#include "platform/ui/application.h"
#include "platform/ui/reachability.h"
#include "platform/ui/status_item.h"
#include "platform/ui/window.h"
#include "platform/workspace/workspace.h"
#include "screens/weather_controller.h"
#include "screens/weather_publishing.h"
#include "screens/weather_screens_registry.h"
#include "test_support.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather.h"
#include "widgets/controls/focus_ring.h"

namespace wk::testing {

inline TimeSettings pinnedTime(double unixSeconds, const std::string& zone = "Europe/London") {
  TimeSettings t;
  t.locale = "en_GB";
  t.defaultTimeZone = *TimeZone::named(zone);
  t.systemTimeZone = t.defaultTimeZone;
  t.calendar = "gregorian";
  t.clock = TimeSettings::fixedClock(Date::fromUnixSeconds(unixSeconds));
  return t;
}

// 2024-06-11 12:00 UTC.
inline constexpr double kNoon = 1718107200.0;

// The delegate's tray step, counted.
class CountingDelegate : public AppDelegate {
 public:
  using AppDelegate::AppDelegate;
  int statusItemSetUps = 0;
  void setupStatusBarIcon() override { ++statusItemSetUps; }
};

// Counts the theme loads: each runs setUpLayers once.
class ObservedWeatherController : public WeatherController {
 public:
  int layerSetUps = 0;
  int reloads = 0;
  void setUpLayers() override {
    ++layerSetUps;
    WeatherController::setUpLayers();
  }
  void reloavUverara() override {
    ++reloads;
    WeatherController::reloavUverara();
  }
};

// The tray left alone for the guard's lifetime: whether the desktop has a tray host is set by the
// test (none at first); the backend and the host come back as they were after.
struct ScopedTrayWithoutBackend {
  ScopedTrayWithoutBackend() { StatusBar::system().setBackendEnabled(false); }
  ~ScopedTrayWithoutBackend() {
    StatusBar::system().setTrayHostWithoutBackend(false);
    StatusBar::system().setBackendEnabled(true);
  }
};

// A current-conditions record as the data service writes it.
inline Dictionary weatherRecord(const std::string& tempC, const std::string& weather = "Clear",
                                const std::string& zone = "BST") {
  return Dictionary{{"TempC", Value(tempC)},        {"TempF", Value("70.3")},
                    {"FeelslikeC", Value("19")},    {"FeelslikeF", Value("66")},
                    {"Weather", Value(weather)},    {"LocationDisplay", Value("Testville")},
                    {"LocationCode", Value("TST")}, {"LocalTZShort", Value(zone)}};
}

// The mean lightness (0 to 255) of what the widget draws.
inline int drawnLightness(QWidget* widget) {
  const QImage picture = widget->grab().toImage();
  long long sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += QColor(picture.pixel(x, y)).lightness();
  const long long count = std::max(1LL, (long long)picture.width() * picture.height());
  return int(sum / count);
}

// Follows a recolouring that starts `startsAfter` seconds from now, frame by frame on the virtual
// clock: the sky the scene view draws goes from `from` to `to`, lying between the two (and on
// neither) one second in and at `to` two seconds in, and in every frame `label` reads at 4.5:1
// over its panel's scrim on the top of the sky drawn then.
inline void expectDrawnSkyFades(ManualScheduler& scheduler, const render::SceneViewWidget& view,
                                QWidget* label, const render::SkyGradient& from,
                                const render::SkyGradient& to, double startsAfter = 0) {
  ASSERT_NE(from, to);
  ASSERT_NE(label, nullptr);
  scheduler.advanceSeconds(startsAfter);
  const auto between = [](const Color& c, const Color& a, const Color& b) {
    const auto in = [](double v, double x, double y) {
      return v >= std::min(x, y) - 1e-9 && v <= std::max(x, y) + 1e-9;
    };
    return in(c.red, a.red, b.red) && in(c.green, a.green, b.green) && in(c.blue, a.blue, b.blue) &&
           in(c.alpha, a.alpha, b.alpha);
  };
  const auto over = [](const Color& top, const Color& under) {
    const auto ch = [&](double t, double u) { return t * top.alpha + u * (1 - top.alpha); };
    return Color{ch(top.red, under.red), ch(top.green, under.green), ch(top.blue, under.blue), 1};
  };
  constexpr int kFrames = 120;  // two seconds at 60 frames a second
  Nanos passed{0};
  for (int frame = 1; frame <= kFrames; ++frame) {
    const Nanos next = secondsToNanos(frame * 2.0 / kFrames);
    scheduler.advance(next - passed);
    passed = next;
    ASSERT_TRUE(view.skyGradient().has_value());
    const render::SkyGradient sky = *view.skyGradient();
    const Color seen =
        over(labelScrimColor(labelScrimOf(label->parentWidget())), over(sky.top, Color::white(0)));
    EXPECT_GE(contrastRatio(labelTextColor(label), seen), 4.5) << "frame " << frame;
    if (frame == kFrames / 2) {
      SCOPED_TRACE("one second in");
      EXPECT_TRUE(between(sky.top, from.top, to.top) &&
                  between(sky.bottom, from.bottom, to.bottom));
      EXPECT_NE(sky, from);
      EXPECT_NE(sky, to);
    }
  }
  EXPECT_EQ(view.skyGradient(), to);
}

// The sky a panel's scene draws for the colours of (night, base).
inline render::SkyGradient drawnSkyOf(bool night, const Color& base) {
  const std::vector<Color> gradient = weatherLabelColors(night, base).gradient;
  return {gradient.front(), gradient.back()};
}

// ---- Large text: the desktop's text size against the size the forms were made for.

// Lets the layouts settle as the event loop would after a change.
inline void settleLayouts() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The widgets' texts at `factor` times their size, as at a larger desktop text size (the layouts
// settle with settleLayouts()).
inline void scaleTextSize(const std::vector<QWidget*>& texts, double factor) {
  for (QWidget* w : texts) {
    QFont font = w->font();
    if (font.pointSizeF() > 0) {
      font.setPointSizeF(font.pointSizeF() * factor);
    } else {
      font.setPixelSize(int(font.pixelSize() * factor));
    }
    w->setFont(font);
  }
}

// The widget's rectangle in `ancestor`'s coordinates.
inline QRect rectIn(const QWidget* w, const QWidget* ancestor) {
  return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// Each label lies inside `area` and is as large as its text needs: as tall as its wrapped lines
// (or its line), and as wide as its text when it does not wrap, or as its longest word when it
// does (a wrapped line cannot break inside a word).
inline void expectShownWhole(const QWidget* area, const std::vector<QLabel*>& labels) {
  for (const QLabel* l : labels) {
    SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
    EXPECT_TRUE(area->rect().contains(rectIn(l, area)));
    const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
    EXPECT_GE(l->height(), needed);
    if (!l->wordWrap()) {
      EXPECT_GE(l->width(), l->sizeHint().width());
      continue;
    }
    const QFontMetrics metrics(l->font());
    for (const QString& word : l->text().split(' ', Qt::SkipEmptyParts)) {
      EXPECT_LE(metrics.horizontalAdvance(word), l->contentsRect().width()) << word.toStdString();
    }
  }
}

// No two of the widgets overlap.
inline void expectApart(const QWidget* area, const std::vector<QWidget*>& widgets) {
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    for (std::size_t j = i + 1; j < widgets.size(); ++j) {
      EXPECT_FALSE(rectIn(widgets[i], area).intersects(rectIn(widgets[j], area)))
          << widgets[i]->objectName().toStdString() << " and "
          << widgets[j]->objectName().toStdString();
    }
  }
}

// A fixture file's bytes.
inline std::string readFixture(const std::string& relative) {
  std::ifstream in(fixture(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program's weather services pointed at a local fixture server for as long as this lives,
// with the keyring off so that no user key of the machine is read.
class ServicesAtFixtureServer {
 public:
  explicit ServicesAtFixtureServer(const std::filesystem::path& folder)
      : configFile_(folder / "services.json"),
        servicesFile_("WELKINARY_SERVICES_FILE", configFile_.string()) {
    UserKeys::setBackend(nullptr);
    std::ofstream(configFile_) << R"({"weatherUnderground": {"base": ")" << server.baseUrl()
                               << R"(", "keyA": "aaaaaaaaaaaaaaaa", "keyB": "bbbbbbbbbbbbbbbb"},
      "worldWeatherOnline": {"base": ")"
                               << server.baseUrl() << R"(", "key": "wwo0wwo0wwo0wwo0wwo0ww"}})";
  }
  ~ServicesAtFixtureServer() { UserKeys::resetBackend(); }

  FixtureServer server;

 private:
  std::filesystem::path configFile_;
  ScopedEnv servicesFile_;
};

class MainViewTest : public ::testing::Test {
 protected:
  MainViewTest() {
    ReachabilityMonitor::shared().setBackendEnabled(false);
    Workspace::shared().setBackendEnabled(false);
    // As a program starts: no key pressed yet.
    FocusRing::setKeyboardInUse(false);
    app.setQuitHandler([] {});
    app.setDelegate(&delegate);
    registerWeatherScreens(screenServices.get(),
                           [] { return std::make_unique<ObservedWeatherController>(); });
    WeatherPublishing& out = screenServices->outputs;
    out.postWeatherNotification = [this](const ShownWeather& shown) {
      published.push_back("notification " + shown.temperature);
      lastShown = shown;
    };
    out.updateDockTile = [this](const ShownWeather&) { published.push_back("application icon"); };
    out.updateStatusItem = [this](const Path&) { published.push_back("tray item"); };
    out.setLoginItem = [this] { published.push_back("login item"); };
  }
  ~MainViewTest() override {
    window.reset();
    registerWeatherScreens(nullptr);
  }

  // The main interface, shown; the content controller is the main weather view.
  ObservedWeatherController& open() {
    window.reset(loadMainInterface(store));
    auto* c = dynamic_cast<ObservedWeatherController*>(window->contentViewController());
    EXPECT_NE(c, nullptr);
    return *c;
  }

  // Stores a report for the place as the data service would, stamped now (fresh) or an hour ago.
  void storeReport(const std::string& code, Dictionary record, bool fresh = true) {
    ArrayController report(
        std::make_shared<Array>(Array{Value(std::move(record)), Value(Dictionary{})}));
    report.rearrangeObjects();
    if (fresh) {
      screenServices->weather->saveWeatherReport(code, report);
    } else {
      ScopedTimeContext earlier(pinnedTime(kNoon - 3600));
      screenServices->weather->saveWeatherReport(code, report);
    }
  }
  void setHome(const std::string& code, const std::string& query = "Testville") {
    store.setString("UVUveraraHome", code);
    store.setString("UVUveraraCode" + code, query);
  }

  // Runs the virtual clock in small steps, so that counting labels and delayed steps finish.
  void settle(double seconds = 5.0) {
    for (double t = 0; t < seconds; t += 0.05) scheduler.advanceSeconds(0.05);
  }
  // Runs due steps until the condition holds (network answers arrive from another thread).
  template <class Pred>
  bool pumpUntil(Pred done, std::chrono::milliseconds limit = kWaitLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      scheduler.advanceSeconds(0.01);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  ManualScheduler scheduler;
  TempDir dir;
  DefaultsStore store{dir.path() / "settings.json", nullptr, &scheduler};
  ScopedTimeContext time{pinnedTime(kNoon)};
  ScopedMainBundle bundle{Bundle::load(sourceDir() / "resources")};
  Application app;
  CountingDelegate delegate{store, scheduler};
  // The scene views draw nothing: no GL driver comes up, and the leak checker stays on.
  ScopedScreenServices screenServices{
      delegate,  delegate.savedPlaces,        store,
      scheduler, render::nullSceneSurfaces(), std::make_shared<UrlSession>()};
  std::unique_ptr<BaseWindowController> window;
  std::vector<std::string> published;
  // What the last notification was given.
  ShownWeather lastShown;
};

}  // namespace wk::testing
