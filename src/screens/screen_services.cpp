#include "screens/screen_services.h"

namespace wk {

DefaultsStore& settingsOf(const ScreenServices* services) {
  return services && services->settings ? *services->settings : DefaultsStore::standard();
}

Scheduler& schedulerOf(const ScreenServices* services) {
  return services && services->scheduler ? *services->scheduler : Scheduler::shared();
}

void delayOn(const ScreenServices* services, double seconds, const Queue& queue,
             std::function<void()> closure) {
  schedulerOf(services).schedule(queue, secondsToNanos(seconds), std::move(closure));
}

ScopedScreenServices::ScopedScreenServices(ApplicationActions& app, SavedPlaces& savedPlaces,
                                           DefaultsStore& settings, Scheduler& scheduler,
                                           render::SceneSurfaceFactory sceneSurfaces)
    : services_(std::make_shared<ScreenServices>()) {
  services_->app = &app;
  services_->savedPlaces = &savedPlaces;
  services_->settings = &settings;
  services_->scheduler = &scheduler;
  services_->sceneSurfaces = std::move(sceneSurfaces);
  services_->outputs = WeatherPublishing::core(*services_);
}

ScopedScreenServices::~ScopedScreenServices() {
  services_->app = nullptr;
  services_->savedPlaces = nullptr;
  // A controller that outlives the scope (one deleted later) falls back to the process-wide
  // store and scheduler: the ones given may have gone.
  services_->settings = nullptr;
  services_->scheduler = nullptr;
}

}  // namespace wk
