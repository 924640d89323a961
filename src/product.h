// The screens the program registers before it loads its main interface: the weather views, the
// location screens, the saved places, the first-run story and, where the build has a web engine,
// the provider page, each handed `services`. The program and the test that holds the product to
// its screens share it.
#pragma once

#include "screens/screen_services.h"

namespace wk {

void registerProductScreens(const ScreenServicesPtr& services);

}  // namespace wk
