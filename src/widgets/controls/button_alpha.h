// ButtonAlpha: a button whose only hover feedback is its alpha: it rests at 0.7 and takes
// alphaHover while the pointer is over it (a disabled one stays at 0.5). ButtonCell: a button
// that keeps its title inside an inner padding, for forms that give a button that cell.
#pragma once

#include <QPushButton>
#include <QSizeF>

#include "widgets/controls/control_support.h"

namespace wk {

class ButtonAlpha : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(double alphaHover MEMBER alphaHover)
  Q_PROPERTY(bool trackingUpdate MEMBER trackingUpdate)
  Q_PROPERTY(bool momentaryChange MEMBER momentaryChange)

 public:
  explicit ButtonAlpha(QWidget* parent = nullptr);

  double alphaHover = 1.0;
  bool trackingUpdate = false;
  double alphaBack = -1;
  bool momentaryChange = true;

  Q_INVOKABLE void awakeFromNib();
  void mouseEntered() { showHover(true); }
  void mouseExited() { showHover(false); }
  void viewDidEndLiveResize();
  bool acceptsFirstMouse() const { return true; }
  const TrackingRect& trackingRect() const { return tracking_; }

 private:
  void showHover(bool hover);

  TrackingRect tracking_;
  LiveResizeWatcher liveResize_;
};

class ButtonCell : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QSizeF padding READ padding WRITE setPadding)

 public:
  explicit ButtonCell(QWidget* parent = nullptr);

  QSizeF padding() const { return {cell_.padding.width, cell_.padding.height}; }
  void setPadding(QSizeF p);
  const PaddedCell& cell() const { return cell_; }
  // Where the title is drawn: the bounds inset by the padding.
  QRectF titleRect() const { return cell_.titleRectForBounds(boundsOf(this)); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaddedCell cell_;
};

// Installs a tracking rectangle over the button's bounds and, when asked, installs it once more
// five seconds later (the form's layout may still change its size). Shared by the buttons.
void installButtonTracking(QWidget* button, TrackingRect& tracking, bool refreshLater);

}  // namespace wk
