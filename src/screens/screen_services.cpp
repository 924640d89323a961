#include "screens/screen_services.h"

namespace wk {

ScopedScreenServices::ScopedScreenServices(ApplicationActions& app, SavedPlaces& savedPlaces)
    : services_(std::make_shared<ScreenServices>()) {
  services_->app = &app;
  services_->savedPlaces = &savedPlaces;
  services_->outputs = WeatherPublishing::core(*services_);
}

ScopedScreenServices::~ScopedScreenServices() {
  services_->app = nullptr;
  services_->savedPlaces = nullptr;
}

}  // namespace wk
