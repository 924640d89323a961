/*
 * Checks the model that presents an array controller's arranged objects to Qt item views. Edits on
 * the controller must come out as matching row signals, and selection must travel both ways
 * between the controller and the model's selection model. The fixture starts with Oslo and Rome
 * and attaches a model tester that aborts when a signal contradicts the rows.
 */
#include "platform/ui/array_item_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>

namespace wk {
namespace {

using Indexes = std::vector<std::size_t>;

Value city(const char* name, int temperature) {
  return Dictionary{{"City", name}, {"Temperature", temperature}};
}

struct ItemModelTest : ::testing::Test {
  ItemModelTest() : controller(std::make_shared<Array>(Array{city("Oslo", 3), city("Rome", 18)})) {
    // Arranges the content before the model attaches, so the model starts with its two rows in
    // place.
    controller.rearrangeObjects();
    model = std::make_unique<ArrayItemModel>(&controller);
    // Checks every signal against the rows the model reports before and after it.
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->setDisplayKey("City");
  }
  QString text(int row) const { return model->index(row).data().toString(); }
  Indexes viewRows() const {
    Indexes rows;
    for (const QModelIndex& i : model->selectionModel()->selectedRows()) {
      rows.push_back(static_cast<std::size_t>(i.row()));
    }
    // selectedRows promises no order, so the rows are sorted before they are compared with a
    // literal list.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Members are destroyed in reverse order: the tester goes before the model it watches, and the
  // model before its controller.
  ArrayController controller;
  std::unique_ptr<ArrayItemModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ItemModelTest, RowsShowTheDisplayKeyAndCarryTheWholeObject) {
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(text(0), "Oslo");
  EXPECT_EQ(model->index(1).data(ArrayItemModel::ObjectRole).value<Value>(), city("Rome", 18));

  // The spy starts after the fixture's own setDisplayKey, so that change is not counted. The new
  // key affects both rows, and one signal spans 0 to 1.
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  model->setDisplayKey("Temperature");
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
  EXPECT_EQ(text(1), "18");
}

TEST_F(ItemModelTest, ControllerEditsArriveAsPreciseSignals) {
  QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy updated(model.get(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);

  controller.insertObject(city("Lima", 20), 1);
  ASSERT_EQ(inserted.size(), 1);
  // Arguments 1 and 2 of rowsInserted are the first and last new row, so 1 and 1 mean a single row
  // at index 1.
  EXPECT_EQ(inserted[0][1].toInt(), 1);
  EXPECT_EQ(inserted[0][2].toInt(), 1);
  EXPECT_EQ(text(1), "Lima");

  controller.removeObjectAtArrangedObjectIndex(0);
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 0);

  (*controller.content())[1] = city("Roma", 18);
  // The array was changed directly, so the controller has to be told to look again. The rows are
  // Lima and Rome by now, and just row 1 is reported as changed.
  controller.rearrangeObjects();
  ASSERT_EQ(updated.size(), 1);
  EXPECT_EQ(updated[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(text(1), "Roma");

  // Replacing the whole content is one reset rather than a series of removals and insertions, so
  // those two counts stay at 1.
  controller.setContent(std::make_shared<Array>(Array{city("Kyiv", 1)}));
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(text(0), "Kyiv");
  EXPECT_EQ(inserted.size(), 1);
  EXPECT_EQ(removed.size(), 1);
}

TEST_F(ItemModelTest, SelectionFollowsTheControllerAndTheView) {
  // Row 0 is selected from the start, because the controller avoids an empty selection by default.
  EXPECT_EQ(viewRows(), Indexes{0});
  controller.addObject(city("Lima", 20));  // selects the new row
  EXPECT_EQ(viewRows(), Indexes{2});
  EXPECT_EQ(model->selectionModel()->currentIndex().row(), 2);

  auto* view = model->selectionModel();
  view->select(model->index(1), QItemSelectionModel::Select);
  // Select adds row 1 to the already selected row 2 instead of replacing it.
  EXPECT_EQ(controller.selectionIndexes(), (Indexes{1, 2}));

  // Removing selected rows moves the selection to the nearest row in both.
  controller.removeSelectedObjects();
  EXPECT_EQ(controller.selectionIndexes(), Indexes{0});
  EXPECT_EQ(viewRows(), Indexes{0});

  // Clearing in the view is refused while the controller avoids an empty selection.
  view->clearSelection();
  EXPECT_EQ(viewRows(), Indexes{0});
  controller.setAvoidsEmptySelection(false);
  view->clearSelection();
  EXPECT_TRUE(controller.selectionIndexes().empty());
}

TEST(ArrayItemModel, OutlivingItsControllerShowsNoRows) {
  auto controller = std::make_unique<ArrayController>(std::make_shared<Array>(Array{"a", "b"}));
  controller->rearrangeObjects();
  ArrayItemModel model(controller.get());
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  // Destroys the controller while the model lives. The model must drop its pointer and reset, so
  // that later calls find no rows instead of reading freed memory.
  controller.reset();
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.controller(), nullptr);
  EXPECT_FALSE(model.data(model.index(0)).isValid());
}

// A whole double loses its fraction, a boolean prints as a digit, both empty kinds give no text,
// and an array becomes compact JSON.
TEST(ArrayItemModel, CellTextOfEveryKind) {
  const std::pair<Value, const char*> cases[] = {
      {Value("Oslo"), "Oslo"},
      {Value(21.0), "21"},
      {Value(-3), "-3"},
      {Value(true), "1"},
      {Value(), ""},
      {Value(Null{}), ""},
      {Value(Array{1, "a"}), "[1,\"a\"]"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(displayText(value), expected);
}

}  // namespace
}  // namespace wk
