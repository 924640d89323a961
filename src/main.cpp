// The program's entry point: starts the toolkit, the scheduler and the application object, hands
// a second launch over to the running instance, then loads the main interface (which creates the
// one delegate's main window) and runs until Quit, SIGTERM or SIGINT.
#include <QApplication>

#include "app/app_delegate.h"
#include "app/main_interface.h"
#include "platform/core/bundle.h"
#include "platform/core/scheduler_qt.h"
#include "platform/render/gl_support.h"
#include "platform/render/scene_view_widget.h"
#include "platform/ui/application.h"
#include "screens/location_gps.h"
#include "screens/weather_list_controller.h"
#ifdef WK_WEB_PAGE
#include "screens/web/web_engine_page.h"
#endif
#include "screens/weather_screens_registry.h"
#include "screens/welcome_controller.h"
#include "shared/globals.h"

int main(int argc, char** argv) {
  wk::Application::prepareToolkit();
  wk::render::prepareSoftwareRasteriser();
  QApplication qt(argc, argv);
  // Closing the weather window leaves the program running; it ends through Quit.
  QApplication::setQuitOnLastWindowClosed(false);
  wk::QtScheduler scheduler;
  wk::ScopedScheduler installed(scheduler);
  wk::Application app;
  if (!app.claimSingleInstance(wk::Bundle::main().identifier())) return 0;
  app.installTerminationSignals();
  wk::AppDelegate delegate;
  app.setDelegate(&delegate);
  // Every scene view (the story's and the popover's too) holds its ambient motion while another
  // program is active, unless the user wants the scenes to go on ("UDActiveAnimation" off).
  wk::render::SceneViewWidget::setDrawsWhileInactive(
      [] { return !wk::userDefaults().boolForKey("UDActiveAnimation"); });
  wk::registerWeatherScreens();
  wk::registerLocationScreens();
  wk::registerSavedListScreens();
  wk::registerWelcomeStory();
#ifdef WK_WEB_PAGE
  wk::registerWebEnginePage();
#endif
  wk::loadMainInterface();
  const int code = app.run();
  wk::userDefaults().synchronize();
  return code;
}
