// WeatherController: the main weather view. It shows the home place's weather (temperature,
// description, place, feels-like, unit letter) over the animated theme scene and a gradient
// background, reloads it (the stored report first, then a request with up to three attempts),
// dresses the scene for the condition and hands the shown weather to the notification, the
// application icon and the tray item. Window-level steps apply only to the window
// "WelkinaryWindow"; a view identified "WinStyle" or "WinStatus" publishes nothing.
//
// Unusual paths: a hidden window does not reload; a request fills an array controller of its
// own on the network queue, and the screen takes it over on the main queue only while it still
// exists; the labels stay hidden until a report is drawn on them, so no made-up number shows; a
// fetch that ends with nothing to show (the service cannot be reached, refuses the certificate
// or the request, gives an answer that cannot be read, or one whose provider's answers are not
// shown) says so in a note with its cause, a shown report stays; delayed steps skip a controller
// that has gone. Main thread only.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/weather_outputs.h"
#include "app/weather_screens.h"
#include "platform/controllers/array_controller.h"
#include "platform/core/notification_center.h"
#include "platform/graphics/path.h"
#include "platform/ui/menu.h"
#include "platform/ui/tray_popover.h"
#include "platform/ui/window.h"
#include "screens/screen_services.h"

class QAbstractButton;
class QLineEdit;

namespace wk {

class SceneViewBinding;
class WeatherPanel;

// What a view of the weather says while no home place is set.
inline constexpr const char* kNoPlaceText = "No place chosen yet.";

class WeatherController : public WeatherControllerBase,
                          public WindowDelegate,
                          public UsesScreenServices {
  Q_OBJECT

 public:
  WeatherController();
  ~WeatherController() override;

  // ---- Outlets: the views (weakly, under `ui`, since the base's text accessors carry three of
  // their names), the array controller and the menu (strongly).
  struct Outlets {
    QPointer<QWidget> viewVisualBG;
    QPointer<QLabel> lblWeatherTemp;
    QPointer<QLabel> lblWeatherDesc;
    QPointer<QLabel> lblWeatherPlace;
    QPointer<QLabel> lblWeatherFeels;
    QPointer<QLabel> imgWeatherIcon;
    QPointer<QLabel> imgLocationIcon;
    QPointer<QLabel> txtScaleCF;
    QPointer<QWidget> viewBG;
    QPointer<QWidget> viewBGIcon;
    QPointer<QLineEdit> searchTxtField;
  } ui;
  std::shared_ptr<ArrayController> arrWeatherController;
  std::unique_ptr<Menu> menuOptions;

  // ---- The shown weather.
  std::string wStr;  // "partly cloudy" -> "partlycloudy"
  Color lastColorWeather;

  // ---- WeatherControllerBase.
  void reloavUverara() override;
  SceneView* sceneView() const override;
  QAbstractButton* btnWather() const override;
  std::string lblWeatherPlace() const override;
  // What the view shows now with the condition's icon: the temperature, the description it
  // settles on, the place and the unit, taken once for the outputs.
  ShownWeather shownWeather(const Path& icon) const;
  const std::shared_ptr<SceneView>& sceneModel() const;
  SceneViewBinding* sceneBinding() const;

  // ---- View life.
  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear() override;
  // Closing the main window without a tray item to bring it back ends the program (settings
  // saved), as closing an application's window does on this desktop.
  void windowWillClose(Window* window) override;

  // ---- Actions the interface file wires by name; parameters travel in the sender's tag.
  Q_INVOKABLE void actThemes(QObject* sender) { changeTheme(sender); }
  Q_INVOKABLE void actTemperatureCFManual(QObject* sender) { changeTemperatureScale(sender); }
  Q_INVOKABLE void actTemperatureCF(QObject*) {}
  Q_INVOKABLE void preferenceButton(QObject* sender);
  Q_INVOKABLE void actMenuOptions(QObject* sender);
  // The options menu as it pops up: switch states, and only what this desktop and build can do.
  void refreshOptionsMenu();
  Q_INVOKABLE void actLinks(QObject* sender);
  // Opens the provider's page when the storyboard holds its segue "ShowWeatherWeb".
  Q_INVOKABLE void showProviderPage(QObject* sender);
  // Opens the details lists (tiles, hourly, daily) through "ShowWeatherDetails".
  Q_INVOKABLE void showWeatherDetails(QObject* sender);
  Q_INVOKABLE void sceneOptions();
  // The status item's action: the saved places list in a new popover at the tray. The popover
  // and its list (with every row's scene) go when it closes.
  Q_INVOKABLE void openStatusBarWindow();
  // The same list from the options menu, under the options button: the way to the saved places
  // where the desktop has no tray.
  Q_INVOKABLE void showSavedPlaces(QObject* sender);
  Popover* listPopover() const { return listPopover_.popover(); }

  // ---- Set-up, window and actions.
  virtual void changeTemperatureScale(QObject* sender);
  virtual void refreshAppearance();
  virtual void changeTheme(QObject* sender);
  virtual void setUpLayers();
  virtual void styleWeatherWindow();
  virtual void setWindowShadow(bool on);
  void updateStatusBarIcon();
  void updateDockIcon();
  void applyHideBackground();

  // ---- Reload and display.
  virtual void fetchCurrentWeather(const std::string& locationCode);
  virtual void loadSavevUverara(const std::string& locationCode);
  virtual void displayWeather();
  // Loads the selected theme in a moment, so that quick changes load only the last one (at
  // once when no scene runs): theme steps and the first-run story ask for it.
  void reloadThemeSoon();
  virtual void applyWindowStyle(const std::string& word);

  // The label panel: the second subview of viewBG's superview (nullptr when the form has none).
  QWidget* labelPanel() const;
  // Without a home place the main window shows no weather: the label panel gives way to a
  // note that leads to the location screen ("Find a Place…").
  void updateEmptyState();
  QWidget* emptyState() const { return emptyState_; }
  // The note of a fetch that left nothing to show, shown while no report is: "The weather could
  // not be fetched." and its cause, or "There is no weather to show." for a service whose
  // answers are not shown; nullptr until the first such fetch.
  QWidget* fetchFailure() const { return fetchFailure_; }

 private:
  void takeReport(const Array& answer);
  // A fetch ended without a report: said in the note when nothing is shown.
  void fetchFailed(const std::string& cause);
  // The note's words and cause, while no report is shown.
  void noWeatherShown(const std::string& words, const std::string& cause);
  // A note over the view's centre: its words, and what it holds below them.
  QWidget* makeNote(const QString& name, QLabel* text);
  // Performs the segue when the storyboard has it and can make its destination; the screens
  // behind "CallWelcomeStory", "LocateMe", "ShowWeatherWeb" and "ShowWeatherDetails" join the
  // build separately.
  bool performSegueIfPresent(const std::string& identifier);
  bool hasSegue(const std::string& identifier) const;

  // Opens a new saved places popover under the anchor (in anchorView's coordinates, or global
  // ones without a view), replacing one that is open.
  void openSavedPlaces(QRect anchor, QWidget* anchorView);
  // Lets the view's parts follow the window's size (the form's size is the window's minimum).
  void followWindowSize(QWidget* root);

  std::shared_ptr<WeatherPanel> panel_;
  // The panel's scene, by name.
  std::shared_ptr<SceneView> scene_;
  // The saved places list; it goes, with every row's scene, when it closes.
  TrayPopover listPopover_{{PopoverBehavior::Semitransient, true}};
  QPointer<QAbstractButton> weatherButton_;
  QPointer<QLabel> feelsCaption_;
  QPointer<QWidget> emptyState_;
  QPointer<QWidget> fetchFailure_;
  QPointer<QLabel> fetchFailureText_;
  QPointer<QLabel> fetchFailureCause_;
  // Whether a report has been drawn on the labels (they are hidden until then).
  bool reportShown_ = false;
  NotificationCenter::Token trayToken_ = 0;
};

}  // namespace wk
