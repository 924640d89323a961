// render_themes: draws every theme scene by day and by night under clear skies, rain and snow,
// dressed the way the program dresses them (theme loaded into a SceneView, the presenter's
// refresh for the condition, the start timeline run on a virtual clock), so the generated
// assets can be judged by eye. Writes one PNG per picture and a contact sheet.
//
//   xvfb-run -a env QT_QPA_PLATFORM=xcb render_themes <output folder> [resources folder]
//        [theme ...]
// RENDER_SCALE (0.5 to 1) draws at the lower internal resolution a slow machine falls back to.
#include "app/scene_presenter.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene/loader.h"
#include "scene/scene_view.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct MainView : wk::SceneRefreshMainView {
  bool night = false;
  void setColorWeather(const wk::Color&) override {}
  bool isWeatherNight() const override { return night; }
};

struct Weather {
  const char* name;
  const char* condition;
  float temperatureC;  // a typical one: snow in the mild cold band, the others without a band
};

constexpr Weather kWeathers[] = {{"clear", "clear", 18}, {"rain", "rain", 12}, {"snow", "snow", 1}};

wk::Color scaled(const wk::Color& c, double k, double towardsWhite = 0) {
  auto f = [&](double v) { return (v * k) * (1 - towardsWhite) + towardsWhite; };
  return {f(c.red), f(c.green), f(c.blue), 1};
}

// The weather panel behind the scene: the sky colour, lighter at the horizon; at night a deep
// blue-shifted version of it.
wk::render::SkyGradient skyFor(const wk::Color& sky, bool night) {
  if (!night) return {scaled(sky, 0.85), scaled(sky, 1.0, 0.35)};
  auto top = scaled(sky, 0.16);
  auto bottom = scaled(sky, 0.32);
  top.blue = std::min(1.0, top.blue + 0.08);
  bottom.blue = std::min(1.0, bottom.blue + 0.1);
  return {top, bottom};
}

void advanceParticles(wk::scene::Node& node, double seconds) {
  for (const auto& system : node.particleSystems())
    if (system) system->advance(seconds);
  for (const auto& child : node.childNodes()) advanceParticles(*child, seconds);
}

QImage renderOne(wk::render::OffscreenRenderer& renderer, long theme, bool night,
                 const Weather& weather) {
  wk::ManualScheduler clock;
  wk::ScopedScheduler guard{clock};
  wk::scene::clearSceneCache();
  auto view = wk::SceneView::make();
  view->setCloudVariantChooser([theme] { return static_cast<int>(theme % 3) + 1; });
  view->isWeatherNight = night;
  if (!view->loadTheme(theme)) return {};
  MainView mainView;
  mainView.night = night;
  wk::refreshScene(weather.temperatureC, night, *view, weather.condition, mainView, {});
  // The condition rows never name a moon phase; a screen with one loads it like this.
  if (night && std::string(weather.name) == "clear") view->loadMoon("clear|||waxing gibbous");
  view->startScene(true);
  // Past the entry animations and the seven-second light transaction.
  for (int i = 0; i < 100; ++i) clock.advanceSeconds(0.1);
  advanceParticles(*view->scene()->rootNode(), 0.5);
  wk::render::RenderOptions options{skyFor(view->colorWeather, night)};
  options.resolutionScale = qEnvironmentVariableIsSet("RENDER_SCALE")
                                ? qEnvironmentVariable("RENDER_SCALE").toFloat()
                                : 1.0f;
  return renderer.render(*view->scene(), options);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_themes <output folder> [resources folder] [theme ...]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  std::filesystem::path resources = argc > 2 ? std::filesystem::path(argv[2])
                                             : std::filesystem::path(WK_SOURCE_DIR) / "resources";
  std::vector<long> themes;
  for (int i = 3; i < argc; ++i) themes.push_back(std::strtol(argv[i], nullptr, 10));
  if (themes.empty())
    for (long t = 0; t < 24; ++t) themes.push_back(t);
  QDir().mkpath(out);

  wk::DefaultsStore store;  // in memory: the refresh synchronizes the settings
  wk::ScopedStandardDefaults defaults{store};
  wk::ScopedMainBundle bundle{wk::Bundle::load(resources)};
  wk::render::OffscreenRenderer renderer(QSize(640, 400));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "no OpenGL: run under X (xvfb-run -a, QT_QPA_PLATFORM=xcb)\n");
    return 1;
  }

  // Contact sheets of six themes each, one row per theme: day clear, rain, snow, then night
  // clear, rain, snow.
  const QSize thumb(240, 150);
  const int columns = 6, rowsPerSheet = 6, label = 18;
  int failures = 0;
  for (std::size_t first = 0; first < themes.size(); first += rowsPerSheet) {
    const std::size_t rows = std::min<std::size_t>(rowsPerSheet, themes.size() - first);
    QImage sheet(columns * thumb.width(), static_cast<int>(rows) * (thumb.height() + label),
                 QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (std::size_t row = 0; row < rows; ++row) {
      const long theme = themes[first + row];
      int column = 0;
      for (bool night : {false, true}) {
        for (const auto& weather : kWeathers) {
          const char* when = night ? "night" : "day";
          QString name = QString("theme_%1_%2_%3.png").arg(theme).arg(when).arg(weather.name);
          QImage image = renderOne(renderer, theme, night, weather);
          const int x = column++ * thumb.width();
          const int y = static_cast<int>(row) * (thumb.height() + label);
          if (image.isNull() || !image.save(out + "/" + name)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(name));
            ++failures;
            continue;
          }
          painter.drawImage(QPoint(x, y + label),
                            image.scaled(thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
          painter.drawText(QRect(x + 4, y, thumb.width() - 8, label), Qt::AlignVCenter,
                           QString("%1 %2 %3").arg(theme).arg(when).arg(weather.name));
        }
      }
    }
    painter.end();
    sheet.save(out + QString("/contact_sheet_%1.png").arg(first / rowsPerSheet));
  }
  std::printf("%zu themes into %s\n", themes.size(), qPrintable(out));
  return failures == 0 ? 0 : 1;
}
