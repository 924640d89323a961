// The program's entry point: starts the toolkit, the scheduler and the application object, hands
// a second launch over to the running instance, then loads the main interface (which creates the
// one delegate's main window) and runs until Quit, SIGTERM or SIGINT. The exit status is not 0
// when the settings could not be saved.
#include <QApplication>

#include "app/app_delegate.h"
#include "app/main_interface.h"
#include "platform/core/bundle.h"
#include "platform/core/scheduler_qt.h"
#include "platform/net/url_session.h"
#include "platform/render/gl_support.h"
#include "platform/render/scene_view_widget.h"
#include "platform/ui/application.h"
#include "product.h"
#include "shared/globals.h"
#include "weatherdata/service/user_keys.h"

int main(int argc, char** argv) {
  wk::Application::prepareToolkit();
  wk::render::prepareSoftwareRasteriser();
  QApplication qt(argc, argv);
  wk::Application::boundAccessibilityStartUp();
  wk::Application::adoptDesktopIdentity();
  // Closing the weather window leaves the program running; it ends through Quit.
  QApplication::setQuitOnLastWindowClosed(false);
  wk::QtScheduler scheduler;
  wk::ScopedScheduler installed(scheduler);
  wk::Application app;
  if (!app.claimSingleInstance(wk::Bundle::main().identifier())) return 0;
  app.installTerminationSignals();
  // The keyring answers over D-Bus: its keys are read off the interface thread, ahead of the
  // first request.
  wk::UserKeys::readInBackground();
  wk::AppDelegate delegate(wk::userDefaults(), scheduler);
  app.setDelegate(&delegate);
  // Every scene view (the story's and the popover's too) holds its ambient motion while another
  // program is active, unless the user wants the scenes to go on ("UDActiveAnimation" off).
  wk::render::SceneViewWidget::setDrawsWhileInactive(
      [] { return !wk::userDefaults().boolForKey("UDActiveAnimation"); });
  // The screens' collaborators, for as long as the delegate is there; the session's transfers
  // are cancelled when they go, so nothing the network does holds the way out.
  wk::ScopedScreenServices services(delegate, delegate.savedPlaces, wk::userDefaults(), scheduler,
                                    wk::render::openGlSceneSurfaces(),
                                    std::make_shared<wk::UrlSession>());
  wk::registerProductScreens(services.get());
  wk::loadMainInterface(wk::userDefaults());
  const int code = app.run();
  // Settings that could not be saved were said in the log; the exit status tells it too.
  if (!wk::userDefaults().synchronize() && code == 0) return 1;
  return code;
}
