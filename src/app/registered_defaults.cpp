/*
 * Supplies the fallback values of the application's settings. The fixed table is registered first,
 * then one entry, the timer, is registered again with a value chosen from the bundle's name. The
 * second call passes that key alone, so it counts on the store keeping the other defaults from the
 * first.
 */
#include "app/registered_defaults.h"

#include "foundation/text/string_members.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/text/text.h"

namespace wk {

Dictionary registeredDefaultsTable() {
  return Dictionary{
      {"UDWidgetSize", Value(1)},
      {"UDFeed1", Value("")},
      {"UDFeed2", Value("")},
      {"UDFeed3", Value("")},
      {"UDFeed4", Value("")},
      {"UDFeed5", Value("")},
      {"UVUveraraFeed", Value(2)},
      {"UDSelectedLocation", Value(0)},
      {"UDOpenAtLogin", Value(false)},
      {"UDDockIcon", Value(true)},
      {"UDStatusBarIcon", Value(false)},
      {"UDWidgetDesktop", Value(true)},
      {"UDDockWeatherScale", Value(false)},
      {"UDStatusBarScale", Value(true)},
      {"UDNotify", Value(true)},
      {"UDNotifyStrs", Value("---")},
      {"UDDockStrs", Value("---")},
      {"UDNotifySound", Value(false)},
      {"UDOnDesktop", Value(false)},
      {"UDScaleCF", Value(0)},
      {"UDFloatTop", Value(false)},
      {"UDCFHide", Value(false)},
      {"UDCFFeels", Value(false)},
      {"UVUveraraShadow", Value(true)},
      {"UDActiveAnimation", Value(true)},
      {"UDFakeStyle", Value(false)},
      {"UDDockWeather", Value(true)},
      {"UDHideBG", Value(false)},
      {"UDWinTrans", Value(1.0f)},
      {"UDTransWindow", Value(true)},
      {"UVUveraraTimer", Value(1)},
  };
}

void registerApplicationDefaults(DefaultsStore& store, const Bundle& bundle) {
  store.registerDefaults(registeredDefaultsTable());
  auto name = bundle.infoString("CFBundleName");
  // Without a bundle name the table's timer value of 1 stays as registered.
  if (!name) return;
  // The name is lowered first because the pattern is lower case: "Free" and "FREE" both give 60, a
  // name without a match gives 30.
  bool isFree = match(text::lower(*name), "free");
  store.registerDefaults(Dictionary{{"UVUveraraTimer", Value(isFree ? 60 : 30)}});
}

}  // namespace wk
