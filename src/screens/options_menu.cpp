#include "screens/options_menu.h"

#include "platform/ui/actions.h"
#include "platform/ui/status_item.h"
#include "screens/links.h"
#include "shared/globals.h"

namespace wk {

PreferenceMenuItem::PreferenceMenuItem(std::string title, std::string settingKey, int tag,
                                       QObject* receiver, DefaultsStore& settings)
    : MenuItem(std::move(title), "toggleSetting:"),
      key_(std::move(settingKey)),
      receiver_(receiver),
      settings_(settings) {
  setTag(tag);
  setTarget(this);
}

void PreferenceMenuItem::toggleSetting(QObject*) {
  const bool on = !settings_.boolForKey(key_);
  settings_.setBool(key_, on);
  setState(on ? ControlState::On : ControlState::Off);
  if (receiver_) sendAction(receiver_, "preferenceButton:", this);
}

std::unique_ptr<Menu> makeOptionsMenu(QObject* controller, DefaultsStore& settings) {
  auto menu = std::make_unique<Menu>("Options");
  struct Switch {
    const char* title;
    const char* key;
    int tag;
  };
  static const Switch kSwitches[] = {
      {"Open at Login", "UDOpenAtLogin", 0},
      {"Show in Task Bar", "UDDockIcon", 1},
      {"Show in Tray", "UDStatusBarIcon", 2},
      {"Weather on Application Icon", "UDDockWeather", 3},
      {"Temperature on Icons", "UDStatusBarScale", 3},
      {"Hide Background", "UDHideBG", 4},
  };
  for (const Switch& s : kSwitches) {
    menu->addItem(
        std::make_unique<PreferenceMenuItem>(s.title, s.key, s.tag, controller, settings));
  }
  menu->addItem(MenuItem::separatorItem());
  auto targeted = [&](Menu& into, const char* title, const char* action) {
    MenuItem* item = into.addItemWithTitle(title, action);
    item->setTarget(controller);
    return item;
  };
  targeted(*menu, "System Units", "actTemperatureCFManual:")->setTag(0);
  targeted(*menu, "Celsius", "actTemperatureCFManual:")->setTag(1);
  targeted(*menu, "Fahrenheit", "actTemperatureCFManual:")->setTag(2);
  menu->addItem(MenuItem::separatorItem());
  targeted(*menu, "Previous Scene", "actThemes:")->setTag(-1);
  targeted(*menu, "Next Scene", "actThemes:")->setTag(1);
  menu->addItem(MenuItem::separatorItem());
  // Its key works from the main window (the item is hidden where the tray item is shown).
  targeted(*menu, "Saved Places…", "showSavedPlaces:")->setKeyEquivalent("l");
  targeted(*menu, "Weather Details", "showWeatherDetails:");
  targeted(*menu, "Provider Page", "showProviderPage:");

  auto links = std::make_unique<Menu>("Links");
  static const std::pair<const char*, const char*> kLinks[] = {
      {"Web Site", "getSite"},          {"Product Page", "getPage"},
      {"More Applications", "getApps"}, {"Write a Review", "getReview"},
      {"Social Page", "getFB"},         {"Microblog", "getTwitter"},
      {"E-mail Us", "getEmail"},
  };
  for (const auto& [title, operation] : kLinks) {
    targeted(*links, title, "actLinks:")->setIdentifier(operation);
  }
  auto* linksItem = menu->addItemWithTitle("Links", "");
  linksItem->setSubmenu(std::move(links));
  updateOptionsMenuStates(*menu, settings);
  return menu;
}

void updateOptionsMenuStates(Menu& menu, DefaultsStore& settings) {
  const std::int64_t scale = settings.integerForKey("UDScaleCF");
  for (MenuItem* item : menu.items()) {
    if (auto* s = qobject_cast<PreferenceMenuItem*>(item)) {
      s->setState(settings.boolForKey(s->settingKey()) ? ControlState::On : ControlState::Off);
      // The switch only decides whether the application icon's badge follows the weather while
      // the program is active, and a desktop panel shows that icon too small for a badge (the
      // tray picture always has the temperature): it is not offered, and keeps its setting.
      if (s->settingKey() == "UDStatusBarScale") s->setHidden(true);
    } else if (item->hasSubmenu()) {
      // A link this product does not configure is not offered.
      for (MenuItem* link : item->submenu()->items()) {
        const auto address = Links::addressForOperation(link->identifier());
        link->setHidden(!address || !Links::isOffered(*address));
      }
    } else if (item->action() == "showSavedPlaces:") {
      // Only where the tray shows the status item is its click the way to the saved places.
      item->setHidden(StatusBar::system().showsItemInTray());
    } else if (item->action() == "actTemperatureCFManual:") {
      const bool chosen = item->tag() == 0   ? scale == 0
                          : item->tag() == 1 ? scale == 1
                                             : scale != 0 && scale != 1;
      item->setState(chosen ? ControlState::On : ControlState::Off);
    }
  }
}

}  // namespace wk
