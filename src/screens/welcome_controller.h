// WelcomeController: one page of the first-run story ("WelcomeState1" to "WelcomeState6", the
// identifier of its view). Each page shows a theme scene dressed for a demonstration condition;
// the pages let the user try conditions by day and night, browse and keep a theme, locate the
// device, skip, start again, and finally launch with the start-at-login question. The last page
// shows the kept theme in the sun and names the home place once the location screen found one.
//
// Unusual paths: the main weather window is hidden while a page loads and comes back, centred on
// the story window, when the story ends or its window closes. Condition clicks within 0.7 s load
// the theme once; delayed steps skip a page that has gone. The start-at-login answer takes
// effect at once through the application's login-item step.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <memory>
#include <string>

#include "platform/graphics/color.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"
#include "scene/scene_view.h"
#include "screens/screen_services.h"

namespace wk {

class WeatherController;
class WeatherPanel;

class WelcomeController : public ViewController, public WindowDelegate, public UsesScreenServices {
  Q_OBJECT

 public:
  WelcomeController();
  ~WelcomeController() override;

  // The page's scene, background and labels.
  std::shared_ptr<WeatherPanel> panel;
  std::shared_ptr<SceneView> sceneView;
  QPointer<QWidget> viewBG;
  QPointer<QCheckBox> startAtLoginBtn;

  long selectedTheme = 3;
  std::string wStr;
  bool isWeatherNight = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear() override;
  void viewDidDisappear() override;
  void windowWillClose(Window* window) override;

  Q_INVOKABLE void actWeatherCondition(QObject* sender);
  Q_INVOKABLE void actThemes(QObject* sender);
  Q_INVOKABLE void actThemesApply(QObject* sender);
  Q_INVOKABLE void actLocateMe(QObject* sender);
  Q_INVOKABLE void actSkipMe(QObject* sender);
  Q_INVOKABLE void actStartAgain(QObject* sender);
  Q_INVOKABLE void actLaunchMe(QObject* sender);
  Q_INVOKABLE void sceneOptions();

  virtual void runWelcomeState();
  virtual void styleWelcomeViews();
  virtual void applySceneCondition();

  std::string pageIdentifier() const;
  // The theme a page's scene shows.
  long pageTheme() const;

 private:
  QWidget* panelView() const;
  WeatherController* mainView() const;
  void finishStory();
  void pageAppeared();
  void namePageWhenAlone();
  // The page's main button takes the focus, with a ring a keyboard user sees.
  void focusMainButton();
  // On the last page: the home place's name under the page's text, once one is found.
  void showPlaceFound();

  bool appeared_ = false;
};

// Registers the story in the storyboard "Main": "CallWelcomeStory" from the main weather view
// opens its window on the first page, "SlideLeft" moves from each page to the next.
void registerWelcomeStory(const ScreenServicesPtr& services);

}  // namespace wk
