// TrayPopover: a popover opened by hand rather than by a segue (the tray's weather view, the
// saved places list), owning the controller it shows. The slot is empty as soon as the popover
// closes, however it closed (by its owner, Escape, a click outside); the controller's view then
// leaves the popover's window and the controller goes before the window, on a later scheduler
// turn, because a close may run inside an event of a widget of that view. Destroying the object
// closes what is open and finishes any close still pending.
#pragma once

#include <QObject>
#include <QRect>
#include <memory>
#include <vector>

#include "platform/ui/popover.h"

namespace wk {

class ViewController;

class TrayPopover : public QObject {
  Q_OBJECT

 public:
  struct Options {
    PopoverBehavior behavior = PopoverBehavior::ApplicationDefined;
    // The popover's window takes the title of the controller's view, so tools find it by name.
    bool namedAfterContent = false;
  };
  explicit TrayPopover(Options options);
  ~TrayPopover() override;

  // Shows the controller under anchor (in anchorView's coordinates, or global ones when
  // anchorView is nullptr); a popover that is open closes first.
  void open(std::unique_ptr<ViewController> controller, QRect anchor, QWidget* anchorView);
  void close();
  bool isShown() const { return popover_ && popover_->isShown(); }
  // nullptr while closed.
  Popover* popover() const { return popover_.get(); }
  ViewController* controller() const { return controller_.get(); }

 signals:
  // The popover closed by itself (Escape, a click outside), not by close().
  void dismissed();

 private:
  struct Closing {
    std::unique_ptr<ViewController> controller;
    std::unique_ptr<Popover> popover;
  };
  void detach();
  void finishClosing();

  Options options_;
  std::unique_ptr<ViewController> controller_;
  std::unique_ptr<Popover> popover_;
  std::vector<Closing> closing_;
};

}  // namespace wk
