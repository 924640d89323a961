// LocationGPS: the location screen. The user picks a place by the device's position or by a
// typed name; both end in a location search whose records fill `arrSearchGPS`, and the chosen
// record is saved as the home place or, on the list scene (view identifier "LocationGPSList"),
// joins the saved places. The home scene without a home place starts locating by itself.
//
// Unusual paths: a search answer reaches the screen on the network queue and only schedules
// main-queue steps; pending steps keep the screen alive after it is dismissed. No position
// source, a position error or the same fix twice in a run end in the failed state with the
// search box shown. The name search is refused on the list scene with 3 saved places: the
// alert's Ok closes the screen. When the list scene goes, the saved places popover, if one is
// there, reloads its rows.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <functional>
#include <memory>
#include <string>

#include "app/weather_screens.h"
#include "platform/controllers/array_controller.h"
#include "platform/position/position_source.h"
#include "screens/screen_services.h"

namespace wk {

class ArrayItemModel;

class LocationGPS : public ViewController, public GpsLocationScreen, public UsesScreenServices {
  Q_OBJECT

 public:
  LocationGPS();
  ~LocationGPS() override;

  // The request chains: which screen step follows an answer.
  enum class Chain { Text, Gps };
  // Where a search stands, as the screen says it in words; every state but Searching stops the
  // busy bar, and a new search can start from each. Unreachable or Refused comes as soon as every
  // request of the chain has failed, by how the last one ended: Unreachable when no answer came
  // (connection refused or dropped, a refused certificate, a status other than 200), said with
  // its cause; Refused when the provider answered with an error; Unreadable as soon as an answer
  // that is not JSON has been read (no further request is made); NoAnswer at the deadline.
  enum class SearchState {
    Idle,
    Searching,
    Found,
    NoPlace,
    Unreachable,
    Refused,
    Unreadable,
    NoAnswer
  };
  // How long a search may wait for its answer before the screen says the service does not
  // answer (seconds).
  static constexpr double kSearchDeadline = 20.0;

  std::shared_ptr<ArrayController> arrSearchGPS;
  QPointer<QWidget> searchBox;
  QPointer<QProgressBar> prgProgress;
  QPointer<QLineEdit> txtSearch;
  QPointer<QListView> tblSearch;
  QPointer<QLabel> lblSearchStatus;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear() override;

  Q_INVOKABLE void searchLocation(QObject* sender) { searchText(sender); }
  Q_INVOKABLE void doneLocation(QObject*) { finishSelection(); }
  Q_INVOKABLE void getLocationGPS(QObject*) { restartGPS(); }

  virtual void startGPS();
  virtual bool canAddLocation();
  virtual void searchGPSQuery(const std::string& query);
  virtual void searchText(QObject* sender);
  virtual void gpsFailed();

  void handleLocationUpdate(const PositionFix& fix);
  void showSearchResults();
  void finishSelection();
  void restartGPS() override;
  bool isScreenShown() const override;
  // Searches with up to three kinds of request (a provider error moves on to the next); the
  // answer shows the results (Text) or saves the first place found (Gps).
  void requestFeedSearch(const std::string& query, Chain chain);

  // The text of a fix as the weather services take it: "52.0,13.5".
  static std::string gpsQuery(const PositionFix& fix);

  bool isSpinning() const;
  std::string viewIdentifier() const;
  SearchState searchState() const { return state_; }
  // The words of a state ("" for Idle and Searching), with the cause of an Unreachable one: "The
  // weather service cannot be reached: The connection was refused. Press Enter to try again."
  static std::string searchStateText(SearchState state, const std::string& cause = "");

 private:
  void setSpinning(bool on);
  void setSearchState(SearchState state, const std::string& cause = "");
  // Starts a new search: the bar turns, and the deadline of this search is armed.
  void beginSearch();
  void pickRow(const QModelIndex& index);
  void emptyResults();
  void stopUpdates();

  std::unique_ptr<PositionSource> locationManager_;
  std::unique_ptr<ArrayItemModel> model_;
  SearchState state_ = SearchState::Idle;
  // Tells a search's deadline and failure from those of a search started after it.
  int searchNumber_ = 0;
};

// Registers the location screen in the storyboard "Main": the home scene "LocationGPS" behind
// the main view's "LocateMe" and the list scene "LocationGPSList".
void registerLocationScreens(const ScreenServicesPtr& services);

}  // namespace wk
