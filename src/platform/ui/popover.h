// Popover: a frameless tool window that shows a controller's view anchored to a rectangle of a
// view (or of the screen). A transient or semitransient popover closes on Escape, when the user
// clicks outside it, or when the application goes inactive (a click on the desktop); it never
// grabs input, so windows it opens work normally, and clicks inside them or in a menu opened
// from it do not close it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <chrono>
#include <functional>

#include "platform/graphics/geometry.h"

class QWidget;

namespace wk {

class ViewController;

enum class PopoverBehavior { ApplicationDefined, Transient, Semitransient };

class Popover : public QObject {
  Q_OBJECT

 public:
  Popover();
  ~Popover() override;

  ViewController* contentViewController() const { return content_; }
  // Not owned: the presenter keeps the controller.
  void setContentViewController(ViewController* vc) { content_ = vc; }
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size) { contentSize_ = size; }
  PopoverBehavior behavior() const { return behavior_; }
  void setBehavior(PopoverBehavior b) { behavior_ = b; }
  bool animates() const { return animates_; }
  void setAnimates(bool a) { animates_ = a; }

  // Shows the popover below anchor (in view's Qt coordinates, or global ones when view is
  // nullptr), centred on it and kept on the screen.
  void show(QRect anchor, QWidget* view);
  void close();
  bool isShown() const { return shown_; }
  QWidget* widget() const { return window_; }

 signals:
  void willShow();
  void didClose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongsToPopover(QObject* object) const;

  QPointer<ViewController> content_;
  Size contentSize_{0, 0};
  PopoverBehavior behavior_ = PopoverBehavior::ApplicationDefined;
  bool animates_ = true;
  bool shown_ = false;
  bool inactive_ = false;
  static constexpr std::chrono::milliseconds kInactiveGrace{300};
  QWidget* window_;
};

}  // namespace wk
