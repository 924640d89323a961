/*
 * Hover colouring for table cells: waking up settles the colours, saves the resting ones and
 * installs the tracking rectangle, whose enter and exit reports then switch the layer between the
 * two sets.
 */
#include "widgets/tables/table_views.h"

#include "platform/ui/layer.h"
#include "widgets/views/gradient_view.h"
#include "widgets/views/view_categories.h"

namespace wk {

TableCellView::TableCellView(QWidget* parent)
    : QWidget(parent), tracking_(this, [this](bool inside) { applyHover(inside); }) {}

void TableCellView::awakeFromNib() {
  viewLayer(this);
  if (colorAccent()) {
    const Color accent = controlAccentColor();
    // A clear rowHover stays clear, so the accent cannot turn on hover colouring that a form left
    // off.
    if (!isClear(rowHover)) rowHover = accent;
    borderHover = accent;
    setBorderColor(this, accent);
  }
  // Saved after the accent border is set, so leaving the cell restores that border.
  bgColorBack = background(this);
  if (auto border = borderColor(this)) borderColorBack = *border;
  tracking_.install(boundsOf(this), false);
}

void TableCellView::applyHover(bool entered) {
  Layer* layer = existingViewLayer(this);
  if (entered) {
    if (!isClear(rowHover) && layer) {
      layer->setBackgroundColor(rowHover);
      layer->setBorderColor(borderHover);
    }
    setCursor(Qt::PointingHandCursor);
  } else {
    setCursor(Qt::ArrowCursor);
    if (layer) {
      layer->setBackgroundColor(bgColorBack);
      layer->setBorderColor(borderColorBack);
    }
  }
}

TableView::TableView(QWidget* parent) : QTableView(parent) {}

CustomTableCellView::CustomTableCellView(QWidget* parent) : QWidget(parent) {}

}  // namespace wk
