// The main interface: the storyboard "Main" with the main window scene (a WindowController
// whose chrome comes from the window's form, identifier "WelkinaryWindow") showing the
// controller "WeatherController", and the application menu the main window offers as its
// context menu. The weather screens register "WeatherController"; a build without them shows
// an empty panel in its place.
#pragma once

#include <memory>

#include "app/window_controller.h"
#include "platform/ui/menu.h"

namespace wk {

class AppDelegate;
class DefaultsStore;

Storyboard& defineMainInterface();
// The application menu: show or hide the weather window, preferences, the three help links,
// the support e-mail, the hot-key lines and Quit (Ctrl+Q), all sent along the responder chain.
std::unique_ptr<Menu> makeApplicationMenu();
// Hides what would do nothing here: a help link or support address the bundle does not
// configure, Preferences while no page listens for it, and the hot-key lines.
void updateApplicationMenu(Menu& menu);
// Gives the application the interface style of the settings, makes the main window scene, shows
// it and makes it the application's main window; the window keeps its frame in settings. The
// returned controller lives for the run.
WindowController* loadMainInterface(DefaultsStore& settings);

}  // namespace wk
