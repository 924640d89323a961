/*
 * Runs the location screen, from a position fix or a typed name to a saved place. Both inputs
 * start a numbered search and meet in one request chain, which tries several kinds of request and
 * differs by input only in what follows an answer. The search number and the state together decide
 * whether a late deadline, retry or failure still counts, so a search must be begun before its
 * requests are scheduled. The results controller is shared, so that a position search can finish
 * after its screen is gone. The end of the file registers the scenes, whose identifiers decide
 * between home place and saved place.
 */
#include "screens/location_gps.h"

#include <QAbstractButton>
#include <QShortcut>

#include "foundation/numbers/number_text.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/text/text.h"
#include "platform/ui/actions.h"
#include "platform/ui/array_item_model.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/window.h"
#include "screens/form_wiring.h"
#include "screens/location.h"
#include "screens/weather_list_controller.h"
#include "shared/globals.h"
#include "ui_location_view.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/fetch_road.h"
#include "weatherdata/service/request_execution.h"

namespace wk {

namespace {

constexpr const char* kListScene = "LocationGPSList";
// Request kinds run from 0 to this one, so a search makes at most 2 + 1 = 3 attempts.
constexpr int kLastKind = 2;

// The caller asks only about outcomes other than Answered, so in practice Refused stands for a
// provider error.
LocationGPS::SearchState failedSearchState(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::Unreachable:
      return LocationGPS::SearchState::Unreachable;
    case FetchOutcome::Unreadable:
      return LocationGPS::SearchState::Unreadable;
    case FetchOutcome::ProviderError:
    case FetchOutcome::Answered:
      break;
  }
  return LocationGPS::SearchState::Refused;
}

}  // namespace

// The controller starts with an array of its own, so emptying the results needs no null check.
// There may be no position source; then no callbacks are set and startGPS ends in gpsFailed. The
// callbacks hold a guarded pointer, so a fix that arrives after the screen is destroyed is
// dropped.
LocationGPS::LocationGPS()
    : arrSearchGPS(std::make_shared<ArrayController>(std::make_shared<Array>())),
      locationManager_(makePositionSource()) {
  if (locationManager_) {
    QPointer<LocationGPS> self(this);
    locationManager_->onFix = [self](const PositionFix& fix) {
      if (self) self->handleLocationUpdate(fix);
    };
    locationManager_->onError = [self] {
      if (self) self->gpsFailed();
    };
  }
}

LocationGPS::~LocationGPS() {
  stopUpdates();
}

void LocationGPS::loadView() {
  ViewController::loadView();
  QWidget* root = view();
  if (!root) return;
  searchBox = root->findChild<QWidget*>("searchBox");
  prgProgress = root->findChild<QProgressBar*>("prgProgress");
  txtSearch = root->findChild<QLineEdit*>("txtSearch");
  tblSearch = root->findChild<QListView*>("tblSearch");
  // These four outlets are used without further checks in several methods, so a form lacking one
  // stops here. The status label is looked up later and may be absent; setSearchState checks for
  // it.
  if (!searchBox || !prgProgress || !txtSearch || !tblSearch)
    interfaceFatal("The location screen's form lacks one of its outlets.");
  // Beside the saved places popover, which follows the desktop's style, it does too.
  followInterfaceStyle(root, settings());
  model_ = std::make_unique<ArrayItemModel>(arrSearchGPS.get());
  model_->setDisplayKey("LocationDisplay");
  tblSearch->setModel(model_.get());
  // Qt's setModel gives the view a new selection model, so this call has to come after it or the
  // shared one would be replaced.
  tblSearch->setSelectionModel(model_->selectionModel());
  QPointer<LocationGPS> self(this);
  // The field sends its action on Return and when it is cleared.
  connect(txtSearch, &QLineEdit::returnPressed, this, [self] {
    if (self) sendAction(self, "searchLocation:", self->txtSearch);
  });
  // textEdited fires for the user's typing only, not for setText or clear, so clearing the field
  // in gpsFailed does not start another action.
  connect(txtSearch, &QLineEdit::textEdited, this, [self](const QString& text) {
    if (self && text.isEmpty()) sendAction(self, "searchLocation:", self->txtSearch);
  });
  connectFormActions(this, root);
  lblSearchStatus = root->findChild<QLabel*>("lblSearchStatus");
  // A result is picked by double-click or Enter as well as by Done; Escape closes the screen.
  connect(tblSearch, &QAbstractItemView::activated, this, [self](const QModelIndex& index) {
    if (self) self->pickRow(index);
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), root);
  // Escape then works only while the focus is in this view or one of its children, not in the
  // whole window.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [self] {
    if (self) self->dismiss();
  });
}

std::string LocationGPS::searchStateText(SearchState state, const std::string& cause) {
  switch (state) {
    case SearchState::NoPlace:
      return "No place of that name was found. Try another name.";
    case SearchState::Unreachable:
      return cause.empty()
                 ? "The weather service cannot be reached. Press Enter to try again."
                 : "The weather service cannot be reached: " + cause + " Press Enter to try again.";
    case SearchState::Refused:
      return "The weather service refused the search. Press Enter to try again.";
    case SearchState::Unreadable:
      return "The weather service's answer could not be read. Press Enter to try again.";
    case SearchState::NoAnswer:
      return "The weather service does not answer. Press Enter to try again.";
    // These states have no words, and the empty text is what makes setSearchState hide the label.
    case SearchState::Idle:
    case SearchState::Searching:
    case SearchState::Found:
      break;
  }
  return "";
}

// Keeps the bar, the label and the state in step, so a change of state should go through here and
// not through `state_` alone.
void LocationGPS::setSearchState(SearchState state, const std::string& cause) {
  state_ = state;
  setSpinning(state == SearchState::Searching);
  if (!lblSearchStatus) return;
  const std::string words = searchStateText(state, cause);
  lblSearchStatus->setText(QString::fromStdString(words));
  lblSearchStatus->setVisible(!words.empty());
  // The search box comes back, so that the search can be started again.
  if (!words.empty() && searchBox) searchBox->show();
}

// Deadlines are not cancelled; each carries the number of its search instead. If search 4 is
// followed by search 5 within the 20 seconds, the timer of 4 finds the number 5 and does nothing.
// A search that has ended is left alone too, because its state is no longer Searching.
void LocationGPS::beginSearch() {
  const int number = ++searchNumber_;
  setSearchState(SearchState::Searching);
  QPointer<LocationGPS> self(this);
  delay(kSearchDeadline, Queue::main(), [self, number] {
    if (self && self->searchNumber_ == number && self->state_ == SearchState::Searching)
      self->setSearchState(SearchState::NoAnswer);
  });
}

void LocationGPS::pickRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  // finishSelection saves the controller's selection, not a row, so the activated row has to
  // become the selection first.
  arrSearchGPS->setSelectionIndex(static_cast<std::size_t>(index.row()));
  finishSelection();
}

// Empty until the view is loaded. Callers compare only with the list scene's name, so an empty
// identifier is treated like the home scene.
std::string LocationGPS::viewIdentifier() const {
  auto* self = const_cast<LocationGPS*>(this);
  return self->isViewLoaded() ? identifierOf(self->view()) : std::string();
}

void LocationGPS::viewDidLoad() {
  ViewController::viewDidLoad();
  // finishSelection later asks the application for this registered screen in order to dismiss it.
  if (ApplicationActions* app = application()) app->setLocationScreen(this);
  if (appNameIs("Meridane") || appNameIs("Aerolyn")) {
    txtSearch->hide();
    searchText(this);
  }
  if (viewIdentifier() != kListScene) {
    const auto home = settings().stringForKey("UVUveraraHome");
    if (!home) {
      searchBox->hide();
      delay(0.5, Queue::main(), this, [this] { startGPS(); });
    }
    return;
  }
  // A name typed elsewhere is handed over through this setting. It is removed once used, so the
  // next opening does not repeat the search; the scheduled request has its own copy of the text.
  if (const auto typed = settings().stringForKey("UDLocationTXTSearch")) {
    txtSearch->setText(QString::fromStdString(*typed));
    searchText(txtSearch);
    settings().removeObjectForKey("UDLocationTXTSearch");
  }
}

void LocationGPS::viewDidDisappear() {
  ViewController::viewDidDisappear();
  if (viewIdentifier() != kListScene) return;
  // The pick is saved right after the screen is dismissed, so the popover shows it.
  reloadSharedListLater(services());
}

bool LocationGPS::isSpinning() const {
  // Asks whether the bar would show if its parent did, so the answer holds even while the screen
  // itself is hidden.
  return prgProgress && prgProgress->isVisibleTo(prgProgress->parentWidget());
}

void LocationGPS::setSpinning(bool on) {
  if (prgProgress) prgProgress->setVisible(on);
}

void LocationGPS::emptyResults() {
  arrSearchGPS->content()->clear();
  arrSearchGPS->rearrangeObjects();
}

void LocationGPS::stopUpdates() {
  if (locationManager_) locationManager_->stopUpdates();
}

// The state does not become Searching here but when a fix starts a search, so the deadline counts
// from the fix and not from this call.
void LocationGPS::startGPS() {
  if (!locationManager_) {
    consolePrint("not enabled");
    gpsFailed();
    return;
  }
  searchBox->hide();
  setSpinning(true);
  locationManager_->startUpdates();
}

std::string LocationGPS::gpsQuery(const PositionFix& fix) {
  return numberDescription(fix.latitude) + "," + numberDescription(fix.longitude);
}

// One fix is enough, so updates stop at once. The previous query is read before it is overwritten:
// a first "52.0,13.5" is searched and remembered, and the same text again goes to gpsFailed. It is
// kept in the shared services, so it outlasts this screen. Without services the previous query is
// empty, which no fix can equal because its text contains a comma.
void LocationGPS::handleLocationUpdate(const PositionFix& fix) {
  const std::string query = gpsQuery(fix);
  settings().setString("UDLocateMe", query);
  stopUpdates();
  ScreenServices* shared = services();
  const std::string last = shared ? shared->lastLocationGPS : std::string();
  if (query == last) {
    gpsFailed();
  } else {
    searchGPSQuery(query);
  }
  if (shared) shared->lastLocationGPS = query;
}

void LocationGPS::searchGPSQuery(const std::string& query) {
  if (text::graphemeCount(query) < 3) return;
  // beginSearch must run before the request is scheduled, because requestFeedSearch reads the
  // search number that it sets.
  beginSearch();
  emptyResults();
  delay(0, Queue::main(), this, [this, query] { requestFeedSearch(query, Chain::Gps); });
}

void LocationGPS::searchText(QObject* sender) {
  // Only a text field as sender can take this branch. Emptying the field clears the list, while a
  // text that is merely too short, further down, leaves the earlier results in place.
  if (auto* field = qobject_cast<QLineEdit*>(sender); field && field->text().isEmpty()) {
    setSpinning(false);
    emptyResults();
    return;
  }
  if (!canAddLocation()) {
    setSpinning(false);
    emptyResults();
    return;
  }
  const std::string text = txtSearch->text().toStdString();
  // Counts characters as the reader sees them, so a letter with a combining accent counts once.
  if (text::graphemeCount(text) < 3) return;
  beginSearch();
  emptyResults();
  delay(0, Queue::main(), this, [this, text] { requestFeedSearch(text, Chain::Text); });
}

// The limit matters on the list scene only, since the home scene replaces its place. The alert
// waits for a later turn of the main queue, so searchText can first stop the bar and empty the
// list.
bool LocationGPS::canAddLocation() {
  if (viewIdentifier() != kListScene) return true;
  SavedPlaces* saved = savedPlaces();
  if (!saved || !saved->isFull()) return true;
  QPointer<LocationGPS> self(this);
  delay(0, Queue::main(), [self] {
    Location::showLocationLimitAlert();
    // Nothing can be added from this search: its Ok ends it.
    if (self) self->dismiss();
  });
  return false;
}

void LocationGPS::requestFeedSearch(const std::string& query, Chain chain) {
  // Provider, scene and search number are read once, so every attempt of a search uses the same
  // ones. The scene must be known now because the last step may run when the view no longer
  // exists.
  const std::int64_t provider = weatherStore().feedProvider();
  std::shared_ptr<ArrayController> results = arrSearchGPS;
  const bool asHome = viewIdentifier() != kListScene;
  const int number = searchNumber_;
  // The places of the attempt that answered; attempts run one after another.
  auto found = std::make_shared<Array>();
  // Why the last attempt could not reach the service, written before it reports.
  auto cause = std::make_shared<std::string>();
  QPointer<LocationGPS> self(this);
  // Runs once for each kind tried, and holds the shared services so that the settings and the link
  // outlive the request. Kind 0 is sent without a check; a later kind returns without calling
  // `done` when its search is over, so it reports no outcome.
  auto start = [self, number, query, provider, found, cause, services = sharedServices()](
                   int kind, FetchRoad::AttemptDone done) {
    // A failure that comes after the deadline, or after a newer search began, asks no more.
    if (kind > 0 &&
        (!self || self->searchNumber_ != number || self->state_ != SearchState::Searching))
      return;
    Feeds::searchLocations(
        query, kind, provider, settingsOf(services.get()), serviceLinkOf(services.get()),
        [found, done](std::optional<Bytes> data, std::int64_t requestType) {
          // No data means that no usable answer came. An empty body is still data: it goes on to
          // the parser and ends as Unreadable.
          if (!data) {
            done(FetchOutcome::Unreachable);
            return;
          }
          Location::handleLocationSearchResponse(*data, requestType,
                                                 [found, done](FetchOutcome outcome, Array places) {
                                                   *found = std::move(places);
                                                   done(outcome);
                                                 });
        },
        [cause](const NetError& error) { *cause = failureText(error); });
  };
  const AttemptPolicy policy{kLastKind + 1, {}, chain == Chain::Text ? 0.5 : 0.3};
  FetchRoad::run(
      roadDelay(sharedServices()), {this, nullptr}, policy, std::move(start),
      [this, chain, number, found, cause](FetchOutcome outcome) {
        // Only failures are held against the number and the state. A typed search answered after
        // the deadline is still shown, and its results replace the message that no answer came.
        if (outcome == FetchOutcome::Answered) {
          Location::showPlaces(std::move(*found), *arrSearchGPS);
          if (chain == Chain::Text) {
            showSearchResults();
          } else {
            finishSelection();
          }
        } else if (searchNumber_ == number && state_ == SearchState::Searching) {
          // Every road failed, or an answer could not be read: the screen says how it ended, with
          // the cause of a failure the log already said, once per service and cause.
          setSearchState(failedSearchState(outcome), *cause);
        }
      },
      // A screen already gone still saves the place its position found.
      [results, asHome, chain, found, shared = sharedServices()](FetchOutcome outcome) {
        // A typed search saves nothing here, since its user can no longer choose. The position
        // search uses the captured controller and scene, because the screen's own members are
        // gone.
        if (outcome != FetchOutcome::Answered || chain != Chain::Gps) return;
        Location::showPlaces(std::move(*found), *results);
        Location::addLocation(*results, asHome, shared.get());
      });
}

// Expects showPlaces to have run, which selected the first record. No record gives a message,
// exactly one is saved without asking, and two or more wait for the user's pick.
void LocationGPS::showSearchResults() {
  tblSearch->show();
  const std::size_t found = arrSearchGPS->arrangedObjects().size();
  setSearchState(found == 0 ? SearchState::NoPlace : SearchState::Found);
  if (found == 1) finishSelection();
}

// The common end for a missing source, a position error and a repeated fix. Idle has no words, so
// the label is hidden and the hint stands in the field's placeholder instead.
void LocationGPS::gpsFailed() {
  stopUpdates();
  setSpinning(false);
  setSearchState(SearchState::Idle);
  searchBox->show();
  if (txtSearch->window()) txtSearch->setFocus(Qt::OtherFocusReason);
  // Said in the empty field, so that typing a place needs no clearing first; without a
  // location service on this computer no Wi-Fi would help.
  txtSearch->clear();
  txtSearch->setPlaceholderText(locationManager_ ? "To get location, turn on WiFi"
                                                 : "No location service: type a town");
}

void LocationGPS::finishSelection() {
  // Leaving Searching makes this search's pending deadline and its later attempts give up.
  if (state_ == SearchState::Searching) setSearchState(SearchState::Idle);
  setSpinning(false);
  // The scene is read before the dismissal, as it still decides below between home place and saved
  // place.
  const std::string scene = viewIdentifier();
  ApplicationActions* app = application();
  if (auto* shown = dynamic_cast<ViewController*>(app ? app->locationScreen() : nullptr))
    shown->dismiss();
  consolePrint(scene);
  searchBox->hide();
  // With nothing selected this call changes nothing, so Done on an empty list simply closes the
  // screen.
  Location::addLocation(*arrSearchGPS, scene != kListScene, services());
}

bool LocationGPS::isScreenShown() const {
  auto* self = const_cast<LocationGPS*>(this);
  return self->isViewLoaded() && self->view()->isVisible();
}

void LocationGPS::restartGPS() {
  stopUpdates();
  // Without this, a device that has not moved would deliver the remembered fix and end in
  // gpsFailed instead of a new search.
  if (ScreenServices* shared = services()) shared->lastLocationGPS.clear();
  setSpinning(true);
  searchBox->hide();
  startGPS();
}

void registerLocationScreens(const ScreenServicesPtr& services) {
  Storyboard& main = Storyboard::define("Main");
  Storyboard& list = Storyboard::define("HBN");
  // The list scene is registered in both storyboards, the home scene in "Main" only. The names are
  // constants that live as long as the program, so the factories can keep plain pointers to them.
  for (const auto& entry : {std::pair{&main, "LocationGPS"}, std::pair{&main, kListScene},
                            std::pair{&list, kListScene}}) {
    const char* scene = entry.second;
    entry.first->addViewController(scene, [scene, services] {
      auto controller = makeWithServices<LocationGPS>(services);
      controller->setViewBuilder([scene](ViewController* owner) {
        auto* view = new QWidget;
        owner->adoptViewScheduler(view);
        // The form object may go at the end of this function: setupUi makes the widgets children
        // of `view`, where loadView finds them by object name.
        Ui::LocationViewForm form;
        form.setupUi(view);
        // The two scenes share one form, and this identifier is what tells them apart.
        view->setProperty("identifier", QString::fromLatin1(scene));
        return view;
      });
      return controller;
    });
  }
  // Removing before adding keeps a single "LocateMe" segue for the scene, even if one was defined
  // before.
  main.removeSegue("WeatherController", "LocateMe");
  main.addSegue({"WeatherController", "LocateMe", "LocationGPS", SegueKind::Sheet, "", ""});
  // The saved places popover adds a place through the list scene.
  list.removeSegue("WeatherList", "LocateMe");
  list.addSegue({"WeatherList", "LocateMe", kListScene, SegueKind::Sheet, "", ""});
}

}  // namespace wk
