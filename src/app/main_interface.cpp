#include "app/main_interface.h"

#include <QMenu>
#include <QWidget>

#include "app/app_delegate.h"
#include "platform/core/notification_center.h"
#include "platform/ui/application.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "shared/globals.h"
#include "ui_main_window.h"
#include "widgets/views/view_categories.h"

namespace wk {

namespace {

// The window's form carries the window controller's settings and the window's identifier.
std::unique_ptr<Window> makeMainWindow(WindowController* controller) {
  QWidget form;
  Ui::MainWindowForm ui;
  ui.setupUi(&form);
  applyInspectables(controller, &form);
  auto window =
      std::make_unique<Window>(Rect{{0, 0}, {double(form.width()), double(form.height())}});
  window->setIdentifier(identifierOf(&form));
  window->setTitle(form.windowTitle().toStdString());
  window->setTitleVisible(false);
  window->setBackgroundColor(Color::hex("1E2023"));
  // The form's size is the smallest at which the controls and labels all show.
  window->setContentMinSize(Size{double(form.width()), double(form.height())});
  window->center();
  return window;
}

}  // namespace

Storyboard& defineMainInterface() {
  Storyboard& s = Storyboard::define("Main");
  if (!s.hasController("MainWindow")) {
    s.addWindowController("MainWindow", [] {
      auto wc = std::make_unique<WindowController>();
      wc->setWindowBuilder([raw = wc.get()] { return makeMainWindow(raw); });
      return std::unique_ptr<BaseWindowController>(std::move(wc));
    });
    s.setInitialController("MainWindow");
  }
  if (!s.hasController("WeatherController")) {
    s.addViewController("WeatherController", [] { return std::make_unique<ViewController>(); });
  }
  return s;
}

std::unique_ptr<Menu> makeApplicationMenu() {
  auto menu = std::make_unique<Menu>();
  menu->addItemWithTitle("Show or Hide Weather", "toggleWidgetWithSender:");
  menu->addItemWithTitle("Preferences…", "openPrefernce:", ",");
  menu->addItem(MenuItem::separatorItem());
  for (int tag = 1; tag <= 3; ++tag) {
    static const char* titles[] = {"Software Centre Page", "Product Page", "Home Page"};
    menu->addItemWithTitle(titles[tag - 1], "showHelp:")->setTag(tag);
  }
  menu->addItemWithTitle("Support E-mail", "helpEmail:");
  menu->addItem(MenuItem::separatorItem());
  menu->addItemWithTitle("Hot Key One", "hotKeyOne");
  menu->addItemWithTitle("Hot Key Two", "hotKeyTwo");
  menu->addItemWithTitle("Hot Key Three", "hotKeyThree");
  menu->addItem(MenuItem::separatorItem());
  menu->addItemWithTitle("Quit", "terminate:", "q");
  updateApplicationMenu(*menu);
  return menu;
}

void updateApplicationMenu(Menu& menu) {
  for (MenuItem* item : menu.items()) {
    const std::string& action = item->action();
    if (action == "showHelp:") {
      item->setHidden(!AppDelegate::helpLink(item->tag()));
    } else if (action == "helpEmail:") {
      item->setHidden(!AppDelegate::hasSupportAddress());
    } else if (action == "openPrefernce:") {
      // Only a preferences page that listens makes the item do something.
      item->setHidden(!NotificationCenter::defaultCenter().hasObserversNamed("onchangPrefPage"));
    } else if (action.starts_with("hotKey")) {
      item->setHidden(true);  // they only write to the console
    }
  }
}

WindowController* loadMainInterface(DefaultsStore& settings) {
  installViewCategories();  // before any form sets "cornerRadius", "borderColor", ...
  // Before any window: every window, menu and alert follows the desktop's style from the start.
  Application::adoptInterfaceStyle(currentInterfaceStyle(settings) == InterfaceStyle::Dark);
  Storyboard& main = defineMainInterface();
  auto* wc =
      static_cast<WindowController*>(main.instantiateWindowController("MainWindow").release());
  wc->frameSettings = &settings;
  Window* window = wc->window();
  wc->setContentViewController(main.instantiateViewController("WeatherController"));
  if (Application* app = Application::shared()) app->setMainWindow(window);
  // The application menu opens on a right click anywhere in the window, and its key equivalents
  // (Ctrl+Q) work while the window is active.
  auto* menu = makeApplicationMenu().release();
  QWidget* widget = window->widget();
  menu->setParent(wc);
  QMenu* shown = menu->toQMenu(widget);
  widget->addActions(shown->actions());
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, wc,
                   [menu, shown, widget](const QPoint& at) {
                     updateApplicationMenu(*menu);
                     shown->popup(widget->mapToGlobal(at));
                   });
  window->makeKeyAndOrderFront();
  return wc;
}

}  // namespace wk
