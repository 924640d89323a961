// Shows the demo storyboard's start scene in a real window, opens a sheet from it and writes a
// picture of the screen: ui_demo out.png
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "demo_controllers.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"

int main(int argc, char** argv) {
  wk::Application::prepareToolkit();
  QApplication qt(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_demo out.png\n");
    return 2;
  }
  wk::Application app;
  auto& board = wk::demo::defineDemoStoryboard();
  std::unique_ptr<wk::ViewController> start = board.instantiateViewController("Start");
  wk::Window window(wk::Rect{{200, 300}, {360, 220}});
  window.setTitle("Welkinary demo");
  window.setContentViewController(start.get());
  window.makeKeyAndOrderFront();
  QTimer::singleShot(300, [&] { start->performSegue("ShowWindow"); });
  QTimer::singleShot(900, [&] {
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool ok = shot.save(QString::fromLocal8Bit(argv[1]));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[1]);
    QCoreApplication::exit(ok ? 0 : 1);
  });
  const int code = QApplication::exec();
  window.setContentViewController(nullptr);
  start.reset();
  return code;
}
