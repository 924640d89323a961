#include "screens/saved_list_editor.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>

#include "app/app_delegate.h"
#include "platform/core/notification_center.h"
#include "platform/ui/actions.h"
#include "platform/ui/view_animator.h"
#include "screens/weather_list_controller.h"
#include "screens/weather_support.h"
#include "shared/globals.h"
#include "ui_saved_list_editor.h"
#include "weatherdata/service/weather.h"

namespace wk {

SavevUveraraList* makeSavedListEditor() {
  auto* editor = new SavevUveraraList;
  editor->setViewBuilder(formViewBuilder<Ui::SavedListEditorForm>());
  return editor;
}

void SavevUveraraList::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  if (!root) return;
  tblList = root->findChild<QListWidget*>("tblList");
  QPointer<SavevUveraraList> self(this);
  if (tblList) {
    tblList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tblList, &QWidget::customContextMenuRequested, this, [self](const QPoint& at) {
      if (!self) return;
      QListWidgetItem* item = self->tblList->itemAt(at);
      if (!self->menuWillOpen(item ? self->tblList->row(item) : -1)) return;
      QMenu menu;
      menu.addAction(QObject::tr("Delete"), self, [self] {
        if (self) sendAction(self, "onDelete:", self->tblList);
      });
      menu.exec(self->tblList->viewport()->mapToGlobal(at));
    });
    tblList->installEventFilter(this);
  }
  connectFormActions(this, root);
}

bool SavevUveraraList::eventFilter(QObject* watched, QEvent* event) {
  // The Delete key deletes the selected place, under the same rules as the context menu.
  if (watched == tblList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && menuWillOpen(selectedRow())) {
      sendAction(this, "onDelete:", tblList);
      return true;
    }
  }
  return ViewController::eventFilter(watched, event);
}

void SavevUveraraList::viewDidLoad() {
  ViewController::viewDidLoad();
  reloadList();
}

void SavevUveraraList::viewDidDisappear() {
  ViewController::viewDidDisappear();
  reloadSharedListLater();
}

void SavevUveraraList::reloadList() {
  AppDelegate* delegate = appDelegate();
  if (delegate && delegate->arrLocation) {
    ArrayController& saved = *delegate->arrLocation;
    saved.content()->clear();
    saved.rearrangeObjects();
    for (Value& record : Weather::savedPlaces()) saved.content()->push_back(std::move(record));
    saved.rearrangeObjects();
    for (const Value& record : saved.arrangedObjects()) mArrLists.push_back(record);
  }
  if (!tblList) return;
  tblList->clear();
  for (const Value& record : mArrLists) {
    const Dictionary* place = record.asDictionary();
    tblList->addItem(QString::fromStdString(place ? recordText(*place, "LocationDisplay") : ""));
  }
}

int SavevUveraraList::selectedRow() const {
  return tblList ? tblList->currentRow() : -1;
}

bool SavevUveraraList::menuWillOpen(int clickedRow) {
  if (numberOfRows() <= 1 || clickedRow < 0 || clickedRow >= numberOfRows()) return false;
  if (tblList && selectedRow() != clickedRow) {
    tblList->setCurrentRow(clickedRow, QItemSelectionModel::ClearAndSelect);
  }
  return true;
}

void SavevUveraraList::onDelete(QObject*) {
  const int row = selectedRow();
  if (numberOfRows() < 2 || row < 0 || row >= numberOfRows()) return;
  QPointer<SavevUveraraList> self(this);
  // The place goes once the row has left the list.
  runAnimationGroup(
      {}, [](Animator&) {},
      [self, row] {
        if (self) self->deleteLocation(row);
      });
}

void SavevUveraraList::deleteLocation(int row) {
  if (row < 0 || row >= numberOfRows()) return;
  const Value record = mArrLists[std::size_t(row)];
  mArrLists.erase(mArrLists.begin() + row);
  if (tblList) delete tblList->takeItem(row);
  AppDelegate* delegate = appDelegate();
  if (delegate && delegate->arrLocation) {
    ArrayController& saved = *delegate->arrLocation;
    const Array& arranged = saved.arrangedObjects();
    for (std::size_t i = 0; i < arranged.size(); ++i) {
      if (arranged[i] == record) {
        saved.removeObjectAtArrangedObjectIndex(i);
        break;
      }
    }
    Weather::storeSavedPlaces(saved.arrangedObjects());
  } else {
    Weather::storeSavedPlaces(mArrLists);
  }
  userDefaults().synchronize();
  NotificationCenter::defaultCenter().post("onListChanged");
  if (delegate) delegate->reloavUveraraControllers();
}

void SavevUveraraList::onDone(QObject*) {
  dismiss();
}

}  // namespace wk
