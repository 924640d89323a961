// SavevUveraraList: the saved-list editor. It lists the saved places by their display names and
// deletes one through the list's context menu or the Delete key; the last place cannot be
// deleted (the menu does not open and the delete does nothing). The row slides up out of the
// list first (its height runs to nothing over one animation); then the deletion stores the
// shortened list, posts "onListChanged" and reloads the weather views; when the editor goes away
// the saved places popover, if one is there, reloads its rows. Main thread only.
#pragma once

#include <QListWidget>
#include <QPointer>

#include "platform/core/value.h"
#include "platform/ui/view_controller.h"
#include "screens/screen_services.h"

namespace wk {

class SavevUveraraList : public ViewController, public UsesScreenServices {
  Q_OBJECT

 public:
  QPointer<QListWidget> tblList;
  // The saved places, in the order of the delegate's saved places.
  Array mArrLists;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear() override;

  virtual void reloadList();
  int numberOfRows() const { return int(mArrLists.size()); }
  // Whether the context menu opens over that row (-1: outside the rows); selects the row.
  virtual bool menuWillOpen(int clickedRow);

  Q_INVOKABLE void onDelete(QObject* sender);
  Q_INVOKABLE void onDone(QObject* sender);

  // Removes row r's place from the list and the saved places (which write "UDLocations").
  void deleteLocation(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int selectedRow() const;
};

// A new editor whose view comes from its form.
std::unique_ptr<SavevUveraraList> makeSavedListEditor(const ScreenServicesPtr& services);

}  // namespace wk
