/*
 * Presents a controller's arranged objects as list rows and keeps the selection of the views equal
 * to the controller's. Row changes come in through controllerChanged as a prior and a final
 * notification, which become Qt's begin and end calls. Selection travels by pushSelectionToView in
 * one direction and takeSelectionFromView in the other. Two flags, changingRows_ and
 * updatingView_, keep selection signals caused by the model itself from being written back to the
 * controller.
 */
#include "platform/ui/array_item_model.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "platform/json/json.h"

namespace wk {

std::string displayText(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::String:
      return *value.asString();
    case Value::Kind::Bool:
      return *value.asBool() ? "1" : "0";
    case Value::Kind::Integer:
      return numberText(*value.asInteger());
    case Value::Kind::Unsigned:
      return numberText(*value.asUnsigned());
    case Value::Kind::Double:
      return numberText(*value.asDouble());
    case Value::Kind::Absent:
    case Value::Kind::Null:
      return {};
    default:
      return json::write(value);
  }
}

ArrayItemModel::ArrayItemModel(ArrayController* controller, QObject* parent)
    : QAbstractListModel(parent),
      controller_(controller),
      selection_(new QItemSelectionModel(this, this)) {
  if (controller_) {
    observer_ = controller_->addObserver(
        [this](const ArrayChange& change) { controllerChanged(change); }, true);
  }
  // Connected before the first push; the signal which that push emits is ignored because
  // updatingView_ is set meanwhile.
  connect(selection_, &QItemSelectionModel::selectionChanged, this,
          &ArrayItemModel::takeSelectionFromView);
  pushSelectionToView();
}

ArrayItemModel::~ArrayItemModel() {
  // controller_ is already null when the controller went first, so nothing is removed from a dead
  // object.
  if (controller_) controller_->removeObserver(observer_);
}

void ArrayItemModel::setDisplayKey(std::string key) {
  if (key == displayKey_) return;
  displayKey_ = std::move(key);
  // An empty model has no valid first or last index to report, so the signal is left out.
  if (const int rows = rowCount(); rows > 0) {
    emit dataChanged(index(0), index(rows - 1), {Qt::DisplayRole});
  }
}

int ArrayItemModel::rowCount(const QModelIndex& parent) const {
  // A list has rows only under the invalid root index; a valid parent is a row, and rows have no
  // children.
  if (parent.isValid() || !controller_) return 0;
  return static_cast<int>(controller_->arrangedObjects().size());
}

QVariant ArrayItemModel::data(const QModelIndex& index, int role) const {
  if (!controller_ || index.parent().isValid() || index.column() != 0 || index.row() < 0 ||
      static_cast<std::size_t>(index.row()) >= controller_->arrangedObjects().size()) {
    return {};
  }
  const Value& object = controller_->arrangedObjects()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(
          displayText(displayKey_.empty() ? object : object[displayKey_]));
    case ObjectRole:
      return QVariant::fromValue(object);
    // An invalid variant makes the view fall back to its own default for that role.
    default:
      return {};
  }
}

void ArrayItemModel::controllerChanged(const ArrayChange& change) {
  const int first = static_cast<int>(change.row);
  // Qt takes the last row inclusively: row 2 with count 3 gives 2 to 4.
  const int last = static_cast<int>(change.row + change.count) - 1;
  if (change.prior) {
    changingRows_ = true;
    switch (change.kind) {
      case ArrayChange::Kind::Reset:
        beginResetModel();
        break;
      case ArrayChange::Kind::Inserted:
        beginInsertRows({}, first, last);
        break;
      case ArrayChange::Kind::Removed:
        beginRemoveRows({}, first, last);
        break;
      default:
        break;
    }
    // changingRows_ stays set until the final notification, so selection changes that Qt makes
    // while rows move are not taken for the user's.
    return;
  }
  switch (change.kind) {
    case ArrayChange::Kind::Reset:
      endResetModel();
      break;
    case ArrayChange::Kind::Inserted:
      endInsertRows();
      break;
    case ArrayChange::Kind::Removed:
      endRemoveRows();
      break;
    case ArrayChange::Kind::Updated:
      emit dataChanged(index(first), index(last));
      break;
    case ArrayChange::Kind::Selection:
      break;
    case ArrayChange::Kind::Destroyed:
      // Both halves of the reset happen here, with the pointer cleared between them, so views that
      // read the model again at the end find zero rows.
      beginResetModel();
      controller_ = nullptr;
      endResetModel();
      break;
  }
  changingRows_ = false;
  // A reset empties Qt's selection model, and inserted or removed rows shift it, so the
  // controller's selection is applied again after each change.
  pushSelectionToView();
}

std::vector<std::size_t> ArrayItemModel::viewSelection() const {
  std::vector<std::size_t> rows;
  for (const QModelIndex& i : selection_->selectedIndexes()) {
    rows.push_back(static_cast<std::size_t>(i.row()));
  }
  // Qt lists the indexes range by range, not by row; sorting and dropping duplicates lets the
  // result be compared directly with the controller's list.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void ArrayItemModel::pushSelectionToView() {
  const std::vector<std::size_t> wanted =
      controller_ ? controller_->selectionIndexes() : std::vector<std::size_t>{};
  // Stopping when both sides agree ends the round trip between view and controller.
  if (viewSelection() == wanted) return;
  QScopedValueRollback guard(updatingView_, true);
  QItemSelection selection;
  // Joins neighbouring rows into ranges: rows 1, 2, 3, 7 become 1 to 3 and 7 to 7.
  for (std::size_t start = 0; start < wanted.size();) {
    std::size_t end = start + 1;
    while (end < wanted.size() && wanted[end] == wanted[end - 1] + 1) ++end;
    selection.select(index(static_cast<int>(wanted[start])),
                     index(static_cast<int>(wanted[end - 1])));
    start = end;
  }
  selection_->select(selection, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current row, where keyboard navigation starts, without touching the
  // selection just made.
  selection_->setCurrentIndex(wanted.empty() ? QModelIndex() : index(static_cast<int>(wanted[0])),
                              QItemSelectionModel::NoUpdate);
}

void ArrayItemModel::takeSelectionFromView() {
  // The view's own adjustments while rows change, and the echo of our own update, are not
  // choices of the user.
  if (updatingView_ || changingRows_ || !controller_) return;
  controller_->setSelectionIndexes(viewSelection());
  // The controller may refuse an empty selection without reporting a change.
  pushSelectionToView();
}

}  // namespace wk
