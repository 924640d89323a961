// Table classes of the forms. TableCellView paints its layer in rowHover with a borderHover
// border while the pointer is over it (a clear rowHover turns hover colouring off) and restores
// the colours it had when it woke; with the accent switch on it takes the desktop's accent
// colour, read once at wake-up. TableView holds the row styling the forms set; nothing reads
// it. CustomTableCellView only carries a weak outlet to a box.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QTableView>
#include <QWidget>

#include "platform/graphics/color.h"
#include "platform/graphics/color_qt.h"
#include "widgets/controls/control_support.h"

namespace wk {

class Box;

class TableCellView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor rowHover READ rowHoverQ WRITE setRowHoverQ)
  Q_PROPERTY(QColor borderHover READ borderHoverQ WRITE setBorderHoverQ)

 public:
  explicit TableCellView(QWidget* parent = nullptr);

  Color rowHover{0, 0, 0, 0};
  Color borderHover{0, 0, 0, 0};
  Color bgColorBack{0, 0, 0, 0};
  Color borderColorBack{0, 0, 0, 0};

  Q_INVOKABLE void awakeFromNib();
  virtual void applyHover(bool entered);
  void mouseEntered() { applyHover(true); }
  void mouseExited() { applyHover(false); }
  bool acceptsFirstMouse() const { return true; }
  const TrackingRect& trackingRect() const { return tracking_; }

 private:
  QColor rowHoverQ() const { return toQColor(rowHover); }
  void setRowHoverQ(const QColor& c) { rowHover = fromQColor(c); }
  QColor borderHoverQ() const { return toQColor(borderHover); }
  void setBorderHoverQ(const QColor& c) { borderHover = fromQColor(c); }

  TrackingRect tracking_;
};

class TableView : public QTableView {
  Q_OBJECT
  Q_PROPERTY(QColor rowHover MEMBER rowHover)
  Q_PROPERTY(QColor rowSelection MEMBER rowSelection)
  Q_PROPERTY(double rowRadius MEMBER rowRadius)
  Q_PROPERTY(QRectF rowPadding MEMBER rowPadding)
  Q_PROPERTY(int rowViewID MEMBER rowViewID)

 public:
  explicit TableView(QWidget* parent = nullptr);

  QColor rowHover{Qt::transparent};
  QColor rowSelection{Qt::transparent};
  double rowRadius = -1.0;
  QRectF rowPadding;
  int rowViewID = 1;
};

class CustomTableCellView : public QWidget {
  Q_OBJECT

 public:
  explicit CustomTableCellView(QWidget* parent = nullptr);

  QPointer<Box> box;
};

}  // namespace wk
