// ScreenServices: the collaborators the screens are given when they are registered (by
// registerProductScreens from main, by each test's set-up) instead of reaching for globals: the
// application's actions, the saved places, the settings store, the scheduler every delayed step
// goes through, the URL session every request goes through, what the scene views draw on, the
// outputs after a display, and the screens' own shared state. Every factory hands it to the
// controllers it makes. ScopedScreenServices cancels the session's transfers (no answer comes
// after) and clears the application, the saved places, the stores, the scheduler and the session
// when its owner goes, so a controller that outlives them does nothing: it acts as if there was
// no application core (each use tests for nullptr), its delayed steps are dropped, it fetches
// nothing, and what it reads or writes goes to a detached store in memory that nothing else
// reads.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "app/application_actions.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/net/url_session.h"
#include "platform/render/scene_surface.h"
#include "screens/weather_publishing.h"
#include "shared/globals.h"
#include "weatherdata/service/fetch_road.h"
#include "weatherdata/service/saved_places.h"
#include "weatherdata/service/service_link.h"
#include "weatherdata/service/weather_store.h"

namespace wk {

class WeatherControllerHBN;

struct ScreenServices {
  ApplicationActions* app = nullptr;
  SavedPlaces* savedPlaces = nullptr;
  // The settings store and the scheduler, while the ScopedScreenServices lives.
  DefaultsStore* settings = nullptr;
  Scheduler* scheduler = nullptr;
  // The stored weather, over that settings store, while the ScopedScreenServices lives.
  std::shared_ptr<WeatherStore> weather;
  // The session every request of the screens goes through, while the ScopedScreenServices lives.
  std::shared_ptr<UrlSession> session;
  // What the scene views draw on: OpenGL in the program, nothing in tests of screens.
  render::SceneSurfaceFactory sceneSurfaces = render::nullSceneSurfaces();
  // The outputs after a display; the application core's routines unless a test records them.
  WeatherPublishing outputs;
  // The saved places list that loaded last, while it lives.
  QPointer<WeatherControllerHBN> sharedListController;
  // The last device-position query the location screens searched for.
  std::string lastLocationGPS;
};

using ScreenServicesPtr = std::shared_ptr<ScreenServices>;

// The settings store, the stored weather, the scheduler and `delay` of a controller's services;
// without them (gone, or a controller made outside a storyboard) a detached store in memory and
// a scheduler that drops every step.
DefaultsStore& settingsOf(const ScreenServices* services);
WeatherStore& weatherStoreOf(const ScreenServices* services);
Scheduler& schedulerOf(const ScreenServices* services);
// Runs closure once on queue after `seconds` through that scheduler (as `delay` does).
void delayOn(const ScreenServices* services, double seconds, const Queue& queue,
             std::function<void()> closure);

// Where the services' steps run, asked when each is due: a scheduler dropping every step once
// they have gone.
SchedulerSource schedulerSourceOf(ScreenServicesPtr services);

// Where the screens' requests go: the services' session and scheduler; without them a link that
// sends nothing.
ServiceLink serviceLinkOf(const ScreenServices* services);

// A road's main-queue delay through the services: dropped once they have gone.
FetchRoad::Delay roadDelay(ScreenServicesPtr services);

// Services of the application core, the store, the scheduler and the session for the lifetime of
// this object, which owns the session's use: its end cancels every transfer. The scheduler
// outlives it.
class ScopedScreenServices {
 public:
  ScopedScreenServices(ApplicationActions& app, SavedPlaces& savedPlaces, DefaultsStore& settings,
                       Scheduler& scheduler, render::SceneSurfaceFactory sceneSurfaces,
                       std::shared_ptr<UrlSession> session);
  ~ScopedScreenServices();
  ScopedScreenServices(const ScopedScreenServices&) = delete;
  ScopedScreenServices& operator=(const ScopedScreenServices&) = delete;

  const ScreenServicesPtr& get() const { return services_; }
  ScreenServices* operator->() const { return services_.get(); }

 private:
  ScreenServicesPtr services_;
};

// The part of a controller that holds its services (nullptr for one made outside a storyboard).
class UsesScreenServices {
 public:
  virtual ~UsesScreenServices() = default;
  // A controller that has a view also gives the view's tree the services' scheduler, which
  // drops every step once the services have gone, and their URL session.
  void setScreenServices(ScreenServicesPtr services);
  ScreenServices* services() const { return services_.get(); }
  const ScreenServicesPtr& sharedServices() const { return services_; }
  ApplicationActions* application() const { return services_ ? services_->app : nullptr; }
  SavedPlaces* savedPlaces() const { return services_ ? services_->savedPlaces : nullptr; }
  // The outputs after a display; none without services.
  WeatherPublishing outputs() const { return services_ ? services_->outputs : WeatherPublishing{}; }
  DefaultsStore& settings() const { return settingsOf(services_.get()); }
  WeatherStore& weatherStore() const { return weatherStoreOf(services_.get()); }
  Scheduler& scheduler() const { return schedulerOf(services_.get()); }
  // Starts one place's weather road (fetchPlaceWeather) through the services; nothing without.
  void fetchPlaceWeather(FetchRoad::Owner owner, const std::string& locationCode,
                         AttemptPolicy policy, std::function<void(const Array&)> answered,
                         std::function<void(const std::string& cause)> failed = nullptr) const;
  // The screens' `delay`: through the services' scheduler, on the main queue unless named.
  void delay(double seconds, const Queue& queue, std::function<void()> closure) const {
    delayOn(services_.get(), seconds, queue, std::move(closure));
  }
  void delay(double seconds, std::function<void()> closure) const {
    delayOn(services_.get(), seconds, Queue::main(), std::move(closure));
  }
  // The same, dropped when `context` (usually the controller itself) has gone by then.
  void delay(double seconds, const Queue& queue, QObject* context,
             std::function<void()> closure) const {
    delayOn(services_.get(), seconds, queue, boundTo(context, std::move(closure)));
  }
  void delay(double seconds, QObject* context, std::function<void()> closure) const {
    delayOn(services_.get(), seconds, Queue::main(), boundTo(context, std::move(closure)));
  }
  // What this controller's scene views draw on; nothing without services.
  render::SceneSurfaceFactory sceneSurfaces() const {
    return services_ ? services_->sceneSurfaces : render::nullSceneSurfaces();
  }

 private:
  ScreenServicesPtr services_;
};

// Makes a controller for a storyboard factory and hands it the services.
template <class T, class... Args>
std::unique_ptr<T> makeWithServices(const ScreenServicesPtr& services, Args&&... args) {
  auto controller = std::make_unique<T>(std::forward<Args>(args)...);
  controller->setScreenServices(services);
  return controller;
}

}  // namespace wk
