// scene_window: one window showing a theme scene through the scene view, its binding and the
// OpenGL widget, as a screen shows it, for scripts/measure. Prints "first-frame <unix ms>" when
// the first frame reaches the window, then runs the scene for the given seconds and pauses it
// ("paused <unix ms>"), and quits after the given total (0: never).
//
//   scene_window [theme] [seconds running before the pause] [seconds in all] [resources folder]
#include "app/scene_presenter.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler_qt.h"
#include "platform/render/gl_support.h"
#include "platform/render/scene_view_widget.h"
#include "scene/scene_view.h"
#include "scene/scene_view_binding.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

long long unixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct MainView : wk::SceneRefreshMainView {
  void setColorWeather(const wk::Color&) override {}
  bool isWeatherNight() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  wk::render::prepareSoftwareRasteriser();
  QApplication app(argc, argv);
  const long theme = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  const double running = argc > 2 ? std::strtod(argv[2], nullptr) : 0;
  const double total = argc > 3 ? std::strtod(argv[3], nullptr) : 0;
  const std::filesystem::path resources = argc > 4
                                              ? std::filesystem::path(argv[4])
                                              : std::filesystem::path(WK_SOURCE_DIR) / "resources";
  wk::QtScheduler scheduler;
  wk::ScopedScheduler installed(scheduler);
  wk::DefaultsStore store;  // in memory: the refresh writes settings
  wk::ScopedStandardDefaults defaults{store};
  wk::ScopedMainBundle bundle{wk::Bundle::load(resources)};

  auto view = wk::SceneView::make();
  if (!view->loadTheme(theme)) {
    std::fprintf(stderr, "theme %ld does not load from %s\n", theme, resources.c_str());
    return 1;
  }
  wk::render::SceneViewWidget widget;
  widget.resize(800, 500);
  wk::SceneViewBinding binding(view, &widget, "SceneView");
  MainView mainView;
  wk::refreshScene(14, false, *view, "rain", mainView, {});
  binding.setSkyGradient(wk::render::SkyGradient{{0.3, 0.5, 0.9, 1}, {0.7, 0.85, 1, 1}});
  view->isAppReady = true;
  view->startScene(true);

  bool first = true;
  QObject::connect(&widget, &wk::render::SceneViewWidget::frameSwapped, [&] {
    if (!first) return;
    first = false;
    std::printf("first-frame %lld\n", unixMs());
    std::fflush(stdout);
    QTimer::singleShot(int(running * 1000), [&] {
      view->pauseScene();
      std::printf("paused %lld\n", unixMs());
      std::fflush(stdout);
    });
  });
  if (total > 0) QTimer::singleShot(int(total * 1000), &app, &QApplication::quit);
  widget.show();
  return app.exec();
}
