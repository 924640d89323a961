// The options menu of the main weather view: the preference switches (each stores its setting,
// then sends preferenceButton: with its tag), the temperature scale (actTemperatureCFManual:,
// tags 0 to 2), the theme steps (actThemes:, tags -1 and 1), the saved places (Ctrl+L; unless the
// desktop's tray shows the program's item, whose click reaches them), the details, the provider
// page and the links (actLinks:, the operation in the item's identifier). Every item targets the
// controller.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/menu.h"

namespace wk {
class DefaultsStore;
}

namespace wk {

// A switch bound to a Boolean setting of `settings` (which outlives it): choosing it stores the
// opposite of the setting, shows the new state and then sends preferenceButton: with itself as
// sender to its receiver.
class PreferenceMenuItem : public MenuItem {
  Q_OBJECT

 public:
  PreferenceMenuItem(std::string title, std::string settingKey, int tag, QObject* receiver,
                     DefaultsStore& settings);
  const std::string& settingKey() const { return key_; }
  Q_INVOKABLE void toggleSetting(QObject* sender);

 private:
  std::string key_;
  QPointer<QObject> receiver_;
  DefaultsStore& settings_;
};

std::unique_ptr<Menu> makeOptionsMenu(QObject* controller, DefaultsStore& settings);
// Shows the switches and the scale as the settings now are, and the saved places item unless
// the tray shows the program's item.
void updateOptionsMenuStates(Menu& menu, DefaultsStore& settings);

}  // namespace wk
