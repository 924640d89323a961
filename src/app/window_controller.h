// WindowController: the window controller the interface files attach to the application's
// windows. Its ten inspectable properties are set from the window's form and applied once, when
// the window has loaded; setting them later changes nothing until the next load.
#pragma once

#include <QObject>

#include "platform/ui/view_controller.h"

namespace wk {

class DefaultsStore;

class WindowController : public BaseWindowController {
  Q_OBJECT
  Q_PROPERTY(bool toolbarTransparent MEMBER toolbarTransparent)
  Q_PROPERTY(bool fullSizeContent MEMBER fullSizeContent)
  Q_PROPERTY(qint64 toolbarButtons MEMBER toolbarButtons)
  Q_PROPERTY(bool transparentBG MEMBER transparentBG)
  Q_PROPERTY(bool opaque MEMBER opaque)
  Q_PROPERTY(bool movableByBG MEMBER movableByBG)
  Q_PROPERTY(bool frameAutosaveName MEMBER frameAutosaveName)
  Q_PROPERTY(double headerThickness MEMBER headerThickness)
  Q_PROPERTY(float footerThickness MEMBER footerThickness)
  Q_PROPERTY(qint64 appearanceMode MEMBER appearanceMode)

 public:
  bool toolbarTransparent = true;
  bool fullSizeContent = true;
  qint64 toolbarButtons = 3;
  bool transparentBG = false;
  bool opaque = false;
  bool movableByBG = false;
  bool frameAutosaveName = false;
  double headerThickness = -1.0;
  float footerThickness = 0.0f;
  qint64 appearanceMode = -1;
  // Where the window keeps its frame when frameAutosaveName is on; without it the frame is not
  // kept.
  DefaultsStore* frameSettings = nullptr;

  void windowDidLoad() override;
  // Adds a title-bar strip of that height and re-centres the standard buttons in it; nothing
  // for 20 points or less.
  virtual void installHeaderAccessory(double thickness);
};

}  // namespace wk
