// WeatherDetails: one list of a weather report: the detail tiles, the hourly forecast ("Hourly",
// the identifier of its view) or the daily forecast ("Weekly"). Inside the saved-places popover's
// details container (a parent whose view is "PopWeatherListDetailsView") it lists the stored
// report of the place the popover named in "UVUveraraListPopDetails"; anywhere else, or before
// the popover named a place, the report the main weather view holds.
//
// Each appearance refills the list on the next turn of the main queue. The list shows one cell
// widget per row, made afresh for every fill and never handed to another row: a cell's icon view
// draws once, so a reused cell would keep another row's icon. A missing report, a report without
// the chosen part, or a part that is not a list leaves the list empty and the progress bar as it
// was. Main thread only.
//
// The rows are dark in either desktop style (in the palette of the scroll area's viewport, not in
// a style sheet, so that the scroll bar keeps the window's palette and follows the desktop's
// style). A cell's columns share the list's
// width whatever their texts: a word too wide for its column (a long tile label, a long negative
// number at a large text size) shrinks its label's font, down to 8 points, rather than push the
// tiles beyond the list's right edge.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <memory>
#include <vector>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "platform/ui/view_controller.h"
#include "screens/screen_services.h"

namespace wk {

class ViewIcon;

class WeatherDetails : public ViewController, public UsesScreenServices {
  Q_OBJECT

 public:
  WeatherDetails();
  ~WeatherDetails() override;

  // Outlets, found by name in the form.
  QPointer<QScrollArea> scrollView;
  std::shared_ptr<ArrayController> arrWeatherController;
  QPointer<QProgressBar> progressBar;

  void loadView() override;
  void viewDidAppear() override;

  // reloadDetails on the next turn of the main queue.
  virtual void scheduleReloadDetails();
  void reloadDetails();

  // The part of the report the list shows: 3 for "Hourly", 4 for "Weekly", otherwise 2.
  std::size_t partIndex() const;
  // The report the rows come from (see the header comment); empty when there is none.
  Array sourceReport() const;

  // The cells shown, one per arranged row, in row order.
  const std::vector<QPointer<QWidget>>& cells() const { return cells_; }
  // The icon view of a cell.
  static ViewIcon* iconViewOf(QWidget* cell);

  // Opens the product's page in the software centre.
  Q_INVOKABLE void upgradeApp(QObject* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keeps one cell per arranged row through the controller's row changes.
  void followRows(const ArrayChange& change);
  QWidget* makeCell(const Value& row);
  // Says so in the list while there is no report and no home place; hides it otherwise.
  void showNoPlaceNote(bool show);

  ArrayController::ObserverId observer_ = 0;
  std::vector<QPointer<QWidget>> cells_;
  QPointer<QLabel> noPlaceNote_;
};

// Registers the details lists: in the storyboard "Details" the controller "StoryWeatherDetails"
// (the tiles, which the details containers embed); in "Main" the details scene
// "WeatherDetailsScene" (tiles, hourly and daily lists in one window, titled "Weather Details")
// opened from the main weather view by the segue "ShowWeatherDetails".
void registerWeatherDetails(const ScreenServicesPtr& services);

}  // namespace wk
