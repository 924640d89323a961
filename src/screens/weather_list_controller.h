// WeatherControllerHBN: the saved places list in the tray's popover. One row per saved place
// shows its stored weather over a scene of its own, in the theme chosen for that place
// ("UDTheme" + LocationCode, 1 when unset); a stale or missing report is asked for with up to
// three attempts, and a successful answer fills the row once more. Rows play their scene only
// under the pointer (after a first 2 s), step their theme with the buttons shown on hover, and
// open the place's details; the search field opens the location search for the typed text, and
// the keyboard comes back to the field when that search goes.
//
// Unusual paths: each row owns its scene view and its cell for the whole load, whether or not a
// report is stored, so no row ever shows another's content; answers and delayed steps of an
// earlier load, or of a controller that has gone, are dropped. Each request converts into an
// array controller of its own, so answers for several rows never share a work list. The saved
// list is read on the global queue and applied on the main queue. Main thread otherwise.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/weather_screens.h"
#include "platform/controllers/array_controller.h"
#include "platform/ui/layer.h"
#include "platform/ui/menu.h"
#include "screens/screen_services.h"

namespace wk {

class WeatherPanel;

class WeatherControllerHBN : public ViewController, public UsesScreenServices {
  Q_OBJECT

 public:
  WeatherControllerHBN();
  ~WeatherControllerHBN() override;

  // ---- Outlets: array controllers and the menu strongly, views weakly.
  std::shared_ptr<ArrayController> arrWeatherController;
  std::shared_ptr<ArrayController> arrWeatherListController;
  std::unique_ptr<Menu> menuOptions;
  QPointer<QScrollArea> tblList;
  QPointer<QLineEdit> searchField;

  // The saved places shown, in the order of the delegate's saved places.
  Array mArrLists;
  // Rows configured since the last load.
  int totalRow = 0;
  // Each row's scene view, by row.
  std::map<int, std::shared_ptr<SceneView>> sceneViews;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear() override;
  void prepareForSegue(Segue& segue, QObject* sender) override;

  // ---- Actions, by name.
  Q_INVOKABLE void actThemes(QObject* sender) { changeRowTheme(sender); }
  Q_INVOKABLE void onShowDetails(QObject* sender);
  Q_INVOKABLE void searchLocationWithSender(QObject* sender) { searchLocation(sender); }
  Q_INVOKABLE void actLinks(QObject* sender);
  Q_INVOKABLE void onDismissMessage(QObject* sender);
  // The options menu's item: the saved-list editor as a sheet over the popover.
  Q_INVOKABLE void openListEditor(QObject* sender);

  // ---- The list.
  virtual void styleListWindow();
  virtual void reloadLocations();
  int numberOfRows() const { return int(mArrLists.size()); }
  // The row's cell, made and configured on the first request of this load; later requests get
  // the same cell unchanged.
  QWidget* viewForRow(int row);
  QWidget* cellForRow(int row) const;
  // The saved list read off the main thread.
  static Array loadSavedLocations(DefaultsStore& settings);

  // ---- Rows.
  // Shows the stored report; asks for a new one when it is stale and `mayRequest` holds.
  virtual void configureLocationRow(int row, QWidget* cell, bool mayRequest = true);
  virtual void fillLocationRow(const Dictionary& record, int row, QWidget* cell);
  void setUpRowScene(WeatherPanel& panel, long theme, const std::string& condition, bool isNight,
                     float temperatureC);
  // Asks for the place's report (three attempts); the row shows a successful answer.
  virtual void fetchLocationWeather(const std::string& code, int row, QWidget* cell);
  virtual void changeRowTheme(QObject* sender);
  virtual void searchLocation(QObject* sender);
  void openLocationSearch(const std::string& text, QLineEdit* field);
  // The keyboard back in the search field, while the popover shows (after a search or the
  // editor has gone).
  void focusSearchField();

  // Times the list has been loaded; answers and steps of an earlier load are dropped.
  int loadGeneration() const { return generation_; }

 private:
  struct RowView {
    QPointer<QWidget> cell;
    // The row's scene, background and labels.
    std::shared_ptr<WeatherPanel> panel;
  };
  void applySavedLocations(Array records, std::uint64_t readAt);
  void rebuildRows();
  void showEmptyNote(bool show);
  // The name a row shows for the place: its stored report's, else its saved entry's.
  std::string placeName(const std::string& code);

  std::map<int, RowView> rows_;
  QPointer<QWidget> rowsContent_;
  // Says what the list is for while it holds no place.
  QPointer<QLabel> emptyNote_;
  int generation_ = 0;
};

// On the next turn, the list that loaded last (the services' sharedListController, if it is still
// there) loads the saved places again: screens that change them from over the popover call it when
// they go.
void reloadSharedListLater(ScreenServices* services);

// Registers the storyboard "HBN": the list "WeatherList", its details scene (a DetailsContainer
// whose view is "PopWeatherListDetailsView"), the saved-list editor "SavevUveraraList", and the
// segues "showDetails" and "EditSavedList" ("LocateMe" comes with the location screens). `make`
// lets tests put a subclass under "WeatherList".
void registerSavedListScreens(
    const ScreenServicesPtr& services,
    std::function<std::unique_ptr<WeatherControllerHBN>()> make = nullptr);

}  // namespace wk
