#include "screens/screen_services.h"

#include "platform/ui/view_controller.h"
#include "widgets/images/image_views.h"

namespace wk {

namespace {

// Where a controller without services steps: nothing runs, and nothing is kept.
class DroppingScheduler : public Scheduler {
 public:
  void cancelPerforms(const void*, std::string_view) override {}
  Nanos now() const override { return Nanos(0); }
  bool isMainThread() const override { return true; }

 protected:
  // The closure is destroyed unrun, which also releases whatever it captured.
  void enqueue(const Queue&, Nanos, std::function<void()>, const void*, std::string) override {}
};

DefaultsStore& detachedSettings() {
  static DefaultsStore store;
  return store;
}

}  // namespace

DefaultsStore& settingsOf(const ScreenServices* services) {
  return services && services->settings ? *services->settings : detachedSettings();
}

WeatherStore& weatherStoreOf(const ScreenServices* services) {
  // Built over the same detached settings that settingsOf falls back to, so both fallbacks work on
  // one store.
  static WeatherStore detached(detachedSettings());
  return services && services->weather ? *services->weather : detached;
}

Scheduler& schedulerOf(const ScreenServices* services) {
  static DroppingScheduler dropping;
  return services && services->scheduler ? *services->scheduler : dropping;
}

void UsesScreenServices::setScreenServices(ScreenServicesPtr services) {
  services_ = std::move(services);
  // A cross-cast: this class is no ViewController itself, but a class such as SavevUveraraList
  // derives from both. A holder that is no controller just keeps the services.
  auto* controller = dynamic_cast<ViewController*>(this);
  if (!controller || !services_) return;
  controller->setViewSchedulerSource(schedulerSourceOf(services_));
  // The views of its forms read the web through the screens' session.
  controller->setViewWiring([session = std::weak_ptr<UrlSession>(services_->session)](
                                QWidget* view) { setViewSession(view, session); });
}

FetchRoad::Delay roadDelay(ScreenServicesPtr services) {
  // The closure keeps the struct and looks the scheduler up when a delay is asked for, so one
  // asked for after the scope's end is dropped.
  return [services = std::move(services)](double seconds, std::function<void()> step) {
    delayOn(services.get(), seconds, Queue::main(), std::move(step));
  };
}

SchedulerSource schedulerSourceOf(ScreenServicesPtr services) {
  return [services = std::move(services)]() -> Scheduler& { return schedulerOf(services.get()); };
}

ServiceLink serviceLinkOf(const ScreenServices* services) {
  // A link needs both session and scheduler; with either absent the empty link is returned.
  if (!services || !services->session || !services->scheduler) return {};
  return {services->session, services->scheduler};
}

void UsesScreenServices::fetchPlaceWeather(FetchRoad::Owner owner, const std::string& code,
                                           AttemptPolicy policy,
                                           std::function<void(const Array&)> answered,
                                           std::function<void(const std::string&)> failed) const {
  ScreenServices* s = services_.get();
  // Neither answered nor failed is called in this case, so a caller must not wait for one of them.
  if (!s || !s->weather) return;
  // The wk:: is needed: inside the class the plain name finds this member, not the free function.
  wk::fetchPlaceWeather(roadDelay(services_), s->weather, serviceLinkOf(s), std::move(owner), code,
                        std::move(policy), std::move(answered), std::move(failed));
}

void delayOn(const ScreenServices* services, double seconds, const Queue& queue,
             std::function<void()> closure) {
  schedulerOf(services).schedule(queue, secondsToNanos(seconds), std::move(closure));
}

// app, savedPlaces, settings and scheduler are kept by address, so they must stay alive until the
// destructor has cleared them.
ScopedScreenServices::ScopedScreenServices(ApplicationActions& app, SavedPlaces& savedPlaces,
                                           DefaultsStore& settings, Scheduler& scheduler,
                                           render::SceneSurfaceFactory sceneSurfaces,
                                           std::shared_ptr<UrlSession> session)
    : services_(std::make_shared<ScreenServices>()) {
  services_->app = &app;
  services_->savedPlaces = &savedPlaces;
  services_->settings = &settings;
  services_->scheduler = &scheduler;
  services_->weather = std::make_shared<WeatherStore>(settings);
  services_->session = std::move(session);
  services_->sceneSurfaces = std::move(sceneSurfaces);
  // Comes last, as it is handed the struct with the fields above already set.
  services_->outputs = WeatherPublishing::core(*services_);
}

ScopedScreenServices::~ScopedScreenServices() {
  // No answer comes after this: the screens that asked may be going with their services.
  if (services_->session) services_->session->invalidateAndCancel();
  // Clearing the fields, rather than just dropping services_, is what reaches the controllers:
  // they share this struct and would otherwise go on using the old pointers.
  services_->session.reset();
  services_->app = nullptr;
  services_->savedPlaces = nullptr;
  // A controller that outlives the scope (one deleted later) does nothing: the store and the
  // scheduler given may have gone.
  services_->settings = nullptr;
  services_->scheduler = nullptr;
  // From here weatherStoreOf answers with the detached store, and fetchPlaceWeather returns
  // without starting.
  services_->weather.reset();
}

}  // namespace wk
