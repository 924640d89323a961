// The main weather view's outputs outside its window (the user notification and the Dock tile;
// the status item, the third output, belongs to the delegate) and its window showing.
#include "app/weather_outputs.h"

#include <QPointer>

#include "app/app_delegate.h"
#include "app/weather_screens.h"
#include "platform/time/date.h"
#include "platform/ui/application.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/status_item.h"
#include "platform/ui/user_notifications.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "shared/globals.h"
#include "widgets/images/image_drawing.h"

namespace wk {

namespace {

constexpr Size kIconSize{100, 100};
constexpr Size kAppIconSize{512, 512};

// Gives nothing both for a missing key and for a value that is not a string. An empty optional
// equals no string, so the callers' comparisons then count as a change.
std::optional<std::string> storedString(const DefaultsStore& settings, std::string_view key) {
  const Value value = settings.objectForKey(key);
  if (const std::string* s = value.asString()) return *s;
  return std::nullopt;
}

// Draws from a copy, so the caller's path stays as it was.
Image iconImage(const Path& icon) {
  Path outline = icon;
  return imageFromPath(outline, kIconSize);
}

}  // namespace

void presentWeather(const ShownWeather& shown, DefaultsStore& settings) {
  postWeatherNotification(shown, settings);
  updateDockTile(shown, settings);
  // Without a delegate the tray step is skipped; an absent icon reaches the delegate as an empty
  // path.
  if (AppDelegate* delegate = appDelegate())
    delegate->updateStatusItem(shown.icon.value_or(Path()));
}

void postWeatherNotification(const ShownWeather& shown, DefaultsStore& settings) {
  if (!settings.boolForKey("UDNotify")) return;
  const std::string& description = shown.description;
  // For example, scale "C", "Rain", "Oslo" and "21°" give "C-Rain-Oslo-21°". The same four texts
  // again stay silent, while "22°" is announced.
  const std::string key =
      shown.scale + "-" + description + "-" + shown.place + "-" + shown.temperature;
  if (storedString(settings, "UDNotifyStrs") == key) return;
  // Placeholder texts return before anything is stored, so the last announced key survives them
  // and the same weather coming back is not announced twice.
  if (description == "Default" || description.empty() || description == "...Updating") return;

  UserNotification notification;
  notification.title = shown.temperature;
  notification.subtitle = description;
  notification.informativeText = shown.place;
  if (shown.icon) {
    Image image = iconImage(*shown.icon);
    image.setTemplate(true);
    notification.contentImage = std::move(image);
  }
  if (settings.boolForKey("UDNotifySound")) {
    notification.soundName = std::string(kUserNotificationDefaultSoundName);
  }
  notification.deliveryDate = TimeContext::now().unixSeconds();

  UserNotificationCenter& center = UserNotificationCenter::defaultCenter();
  // Cleared before the new one is scheduled, so older weather does not pile up beside it.
  center.removeAllDeliveredNotifications();
  // Remembered only once the desktop has it, so weather that never showed is announced later.
  center.scheduleNotification(std::move(notification), [key, &settings](bool taken) {
    // The key is captured by copy because this may run after the function has returned; settings
    // is captured by reference and must still exist then.
    if (taken) settings.setString("UDNotifyStrs", key);
  });
}

void updateDockTile(const ShownWeather& shown, DefaultsStore& settings) {
  DockTile& tile = DockTile::shared();
  // Switched off, the tile is actively reset, which removes an icon or badge left by an earlier
  // call.
  if (!settings.boolForKey("UDDockWeather")) {
    tile.setContentView(Image::named("AppIcon"), kAppIconSize);
    tile.setBadgeLabel("");
    tile.display();
    return;
  }
  if (shown.icon) {
    tile.setContentView(iconImage(*shown.icon), kIconSize);
  } else {
    tile.setContentView(Image::named("AppIcon"), kAppIconSize);
  }
  const std::string& temperature = shown.temperature;
  // With this setting the badge is written on each call, whatever was remembered and whether or
  // not the application is active.
  if (settings.boolForKey("UDStatusBarScale")) {
    tile.setBadgeLabel(temperature);
  } else if (storedString(settings, "UDDockStrs") != temperature && !temperature.empty()) {
    if (!shown.appActive) tile.setBadgeLabel(temperature);
    settings.setString("UDDockStrs", temperature);
  }
  tile.display();
}

void WeatherControllerBase::showWeatherWindow(Rect screenRect, const DefaultsStore& settings,
                                              Scheduler& scheduler) {
  // The window is asked for only once the view is loaded; before that there is nothing to show.
  Window* window = isViewLoaded() ? this->window() : nullptr;
  if (!window) return;
  window->orderFront();
  const Rect frame = window->frame();
  // Both origins are lower left corners. On a 1000 x 800 screen at (0, 0), a 400 x 300 window goes
  // to x = 500 - 200 = 300 and y = 400 - 150 + 11 = 261.
  window->setFrameOrigin(
      {screenRect.origin.x + screenRect.size.width / 2 - frame.size.width / 2,
       screenRect.origin.y + screenRect.size.height / 2 - frame.size.height / 2 + 11});
  // Centred on the story's window, it may reach under a panel of a small screen.
  window->keepWithinAvailableArea();
  // Only the presence of a home place counts here. The return keeps the location search from
  // opening on top of a reload.
  if (settings.stringForKey("UVUveraraHome")) {
    reloavUverara();
    return;
  }
  // The lambda uses this after a delay, so boundTo ties it to the controller.
  scheduler.schedule(Queue::main(), secondsToNanos(0.2),
                     boundTo(this, [this] { performSegue("LocateMe", this); }));
}

void WeatherControllerBase::toggleWeatherWindow() {
  Window* window = isViewLoaded() ? this->window() : nullptr;
  if (!window) return;
  // A minimised window may still report itself visible, so both are checked; otherwise the toggle
  // would hide it instead of restoring it.
  if (window->isVisible() && !window->isMiniaturized()) {
    // Without a tray item nothing would bring a hidden window back: it goes to the task bar.
    if (StatusBar::system().isShownOnDesktop()) {
      window->orderOut();
    } else {
      window->miniaturize();
    }
    return;
  }
  if (window->isMiniaturized()) window->deminiaturize();
  window->orderFront();
  if (Application* app = Application::shared()) {
    app->activate(true);
    // The application's main window may be another one, or none, so it is raised separately after
    // activation.
    if (Window* main = app->mainWindow()) main->makeKeyAndOrderFront();
  }
}

}  // namespace wk
