// ArrayItemModel: shows an ArrayController's arranged objects to Qt item views, one row per
// object. Rows follow the controller's changes precisely (inserted, removed, updated rows, or a
// reset), and selectionModel() mirrors the controller's selection both ways, so a view and
// code that selects through the controller always agree.
//
// The controller is not owned. When it is destroyed first, the model detaches and shows no
// rows. Both live on the main thread.
#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <string>
#include <vector>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"

Q_DECLARE_METATYPE(wk::Value)

namespace wk {

class ArrayItemModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // Qt::UserRole gives the row's whole Value (QVariant::value<wk::Value>()).
  static constexpr int ObjectRole = Qt::UserRole;

  explicit ArrayItemModel(ArrayController* controller, QObject* parent = nullptr);
  ~ArrayItemModel() override;

  ArrayController* controller() const { return controller_; }

  // The dictionary key whose value a row shows as its text; empty shows the object itself.
  const std::string& displayKey() const { return displayKey_; }
  void setDisplayKey(std::string key);

  QItemSelectionModel* selectionModel() const { return selection_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void controllerChanged(const ArrayChange& change);
  void pushSelectionToView();
  void takeSelectionFromView();
  std::vector<std::size_t> viewSelection() const;

  ArrayController* controller_;
  ArrayController::ObserverId observer_ = 0;
  QItemSelectionModel* selection_;
  std::string displayKey_;
  bool changingRows_ = false;  // between a controller's prior and final row notification
  bool updatingView_ = false;  // while the view's selection is being set from the controller
};

// The text a cell shows for a value: strings as they are, numbers without the process locale,
// booleans as 1 or 0, containers as JSON, nothing for absent or null.
std::string displayText(const Value& value);

}  // namespace wk
