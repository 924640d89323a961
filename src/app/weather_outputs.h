// The main weather view's outputs outside its window after new weather: the desktop
// notification, the application icon's tile and the tray item. They are given one value of what
// the view has shown, taken from its labels once, and never read the view back.
#pragma once

#include <optional>
#include <string>

#include "platform/graphics/path.h"

namespace wk {

class DefaultsStore;

struct ShownWeather {
  // The condition's icon; absent: the tile shows the application icon and the notification no
  // picture.
  std::optional<Path> icon;
  std::string temperature;  // as shown, with its degree sign ("21°")
  std::string description;  // the condition the description label settles on
  std::string place;
  std::string scale;  // the temperature-unit field's text
  // While the application is active a changed temperature is remembered but not yet badged.
  bool appActive = false;
};

// The three outputs, in order: notification, tile, tray item (through the delegate). Each reads
// and keeps what it remembers in settings, which must outlive a notification's delivery.
void presentWeather(const ShownWeather& shown, DefaultsStore& settings);
// Announces a change of unit, condition, place or temperature once ("UDNotifyStrs" keeps the last
// one announced; it is stored only when the desktop took the notification).
void postWeatherNotification(const ShownWeather& shown, DefaultsStore& settings);
// The weather icon with the temperature as badge, or the application icon.
void updateDockTile(const ShownWeather& shown, DefaultsStore& settings);

}  // namespace wk
