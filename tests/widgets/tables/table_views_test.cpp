/*
 * Checks how table cells and tables take their styling. A cell paints its layer as the pointer
 * enters and leaves, and with the accent option on it takes the accent colour once, in
 * awakeFromNib(), so a cell built by hand needs its colours set before that call. Table values are
 * only checked to be stored as given.
 */
#include "widgets/tables/table_views.h"

#include "controls/control_fixture.h"
#include "widgets/views/gradient_view.h"

namespace wk::testing {
namespace {

using TableViewsTest = ControlTest;

const Color kClear{0, 0, 0, 0};

TEST_F(TableViewsTest, RowHoverColoursAndTheFormBackground) {
  loadForm();
  TableCellView* cell = form.cell;
  const Color formBackground = rgb(250, 250, 210);
  // The form's background is kept in bgColorBack, which is why leaving the cell returns to it and
  // not to clear.
  EXPECT_TRUE(sameColor(cell->bgColorBack, formBackground));
  moveTo(cell, {20, 20});
  EXPECT_TRUE(sameColor(layerBackground(cell), rgb(255, 0, 0)));
  EXPECT_TRUE(sameColor(layerBorder(cell), rgb(0, 0, 255)));
  EXPECT_EQ(cell->cursor().shape(), Qt::PointingHandCursor);
  leave(cell);
  EXPECT_TRUE(sameColor(layerBackground(cell), formBackground));
  EXPECT_EQ(layerBorder(cell), kClear);
  EXPECT_EQ(cell->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TableViewsTest, AccentReadOnceAtWakeUp) {
  setAccent(QColor(10, 120, 250));
  setColorAccent(&root, true);
  const Color accent = controlAccentColor();
  struct Case {
    Color rowHover;
    Color hoveredBackground;
  };
  // The accent replaces a row hover colour that is set, but a clear one stays clear, so the accent
  // does not switch hovering on.
  for (const Case& c : {Case{rgb(255, 0, 0), accent}, Case{kClear, kClear}}) {
    TableCellView cell(&root);
    cell.resize(100, 30);
    cell.rowHover = c.rowHover;
    cell.borderHover = rgb(1, 2, 3);
    cell.awakeFromNib();
    EXPECT_EQ(layerBorder(&cell), accent);
    setAccent(QColor(200, 0, 0));  // a later change of the accent is not seen
    enter(&cell);
    EXPECT_EQ(layerBackground(&cell), c.hoveredBackground);
    EXPECT_EQ(layerBorder(&cell), accent);
    leave(&cell);
    EXPECT_EQ(layerBackground(&cell), kClear);
    EXPECT_EQ(layerBorder(&cell), accent);
    // Restores the accent for the next round, whose expected colours were read before the loop.
    setAccent(QColor(10, 120, 250));
  }
}

TEST_F(TableViewsTest, TableStylingIsStoredAsTheFormGaveIt) {
  loadForm();
  TableView* table = form.table;
  EXPECT_EQ(table->rowRadius, 4.0);
  EXPECT_EQ(table->rowViewID, 2);
  EXPECT_EQ(table->rowHover, QColor(Qt::transparent));
  EXPECT_EQ(table->rowPadding, QRectF());
  CustomTableCellView custom(&root);
  EXPECT_EQ(custom.box, nullptr);
  auto* box = new Box(&custom);
  custom.box = box;
  delete box;
  EXPECT_EQ(custom.box, nullptr);  // held weakly
}

}  // namespace
}  // namespace wk::testing
