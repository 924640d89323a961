/*
 * Shows the saved places in a list widget and removes one on request. The context menu and the
 * Delete key both pass through menuWillOpen, which selects the row, and then send "onDelete:",
 * which works on the selection. onDelete shrinks the row frame by frame through the scheduler, and
 * only then does deleteLocation change the data and tell the rest of the program. Row numbers tie
 * the widget to mArrLists, so both must keep the same order and length.
 */
#include "screens/saved_list_editor.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/notification_center.h"
#include "platform/core/timing.h"
#include "platform/ui/actions.h"
#include "platform/ui/view_animator.h"
#include "screens/form_wiring.h"
#include "screens/record_text.h"
#include "screens/weather_list_controller.h"
#include "shared/globals.h"
#include "ui_saved_list_editor.h"
#include "weatherdata/service/weather.h"

namespace wk {

std::unique_ptr<SavevUveraraList> makeSavedListEditor(const ScreenServicesPtr& services) {
  auto editor = makeWithServices<SavevUveraraList>(services);
  editor->setViewBuilder(formViewBuilder<Ui::SavedListEditorForm>());
  return editor;
}

void SavevUveraraList::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  // Without a view tblList stays null, which the other methods allow for.
  if (!root) return;
  tblList = root->findChild<QListWidget*>("tblList");
  QPointer<SavevUveraraList> self(this);
  if (tblList) {
    tblList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tblList, &QWidget::customContextMenuRequested, this, [self](const QPoint& at) {
      if (!self) return;
      QListWidgetItem* item = self->tblList->itemAt(at);
      // A click below the last row finds no item and passes -1, which menuWillOpen refuses.
      if (!self->menuWillOpen(item ? self->tblList->row(item) : -1)) return;
      // A parent inside the editor: the saved places popover under it stays open.
      QMenu menu(self->tblList);
      menu.addAction(QObject::tr("Delete"), self, [self] {
        if (self) sendAction(self, "onDelete:", self->tblList);
      });
      // The signal's point is in viewport coordinates, so the viewport maps it, not the list's
      // frame.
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
    // The key is tested first because menuWillOpen can move the selection. When it refuses, the
    // key goes on to the base class.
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
  reloadSharedListLater(services());
}

void SavevUveraraList::reloadList() {
  if (SavedPlaces* saved = savedPlaces()) {
    saved->reload();
    for (const Value& record : saved->places()) mArrLists.push_back(record);
  }
  if (!tblList) return;
  tblList->clear();
  for (const Value& record : mArrLists) {
    // A record that is no dictionary still gets a row, with an empty text: skipping it would shift
    // the rows after it against mArrLists.
    const Dictionary* place = record.asDictionary();
    tblList->addItem(QString::fromStdString(place ? recordText(*place, "LocationDisplay") : ""));
  }
}

int SavevUveraraList::selectedRow() const {
  return tblList ? tblList->currentRow() : -1;
}

// Besides answering, this moves the selection to the clicked row, because onDelete reads only the
// selection. With three places, row 0 current and a click on row 2, row 2 becomes current and is
// the one deleted.
bool SavevUveraraList::menuWillOpen(int clickedRow) {
  if (numberOfRows() <= 1 || clickedRow < 0 || clickedRow >= numberOfRows()) return false;
  if (tblList && selectedRow() != clickedRow) {
    tblList->setCurrentRow(clickedRow, QItemSelectionModel::ClearAndSelect);
  }
  return true;
}

namespace {

// The state of one running slide, shared by its successive steps. The scheduler is held by address
// and must outlive the slide.
struct RowSlide {
  QPointer<QListWidget> list;
  QListWidgetItem* item;
  QSize full;
  int steps;
  std::function<void()> done;
  Scheduler* scheduler;
  int step = 0;
};

void slideStep(const std::shared_ptr<RowSlide>& slide);

// The queued closure owns a share of the slide, keeping it alive between frames. A scheduler that
// drops its steps ends the chain here, and done does not run.
void slideLater(const std::shared_ptr<RowSlide>& slide) {
  slide->scheduler->schedule(Queue::main(), secondsToNanos(kAnimationFrameInterval),
                             [slide] { slideStep(slide); });
}

void slideStep(const std::shared_ptr<RowSlide>& slide) {
  ++slide->step;
  // The item is the list's while the list lives.
  if (slide->list) {
    // The share of the height still left. For a row 40 pixels high, an eased progress of 0.5
    // leaves 20 pixels and 1.0 leaves 0. The cast keeps step / steps from being an integer
    // division.
    const double left =
        1.0 - applyTiming(TimingFunction::EaseInEaseOut, double(slide->step) / slide->steps);
    slide->item->setSizeHint(
        QSize(slide->full.width(), int(std::lround(slide->full.height() * left))));
  }
  // A list that has gone ends the slide early, but done still runs, so the callback has to check
  // for itself what is left.
  if (slide->step >= slide->steps || !slide->list) {
    slide->done();
    return;
  }
  slideLater(slide);
}

// The row's height runs down to nothing over one animation's time, the rows below sliding up
// over it; then `done` runs.
void slideRowUp(QListWidget* list, int row, Scheduler& scheduler, std::function<void()> done) {
  QListWidgetItem* item = list ? list->item(row) : nullptr;
  if (!item) {
    done();
    return;
  }
  const double seconds = AnimationGroupOptions{}.duration;
  // The height is measured from the drawn row, as an item has no size hint until one is set. At
  // least one step is kept because slideStep divides by the count: 0.25 seconds at 0.05 a frame
  // would give 5.
  auto slide = std::make_shared<RowSlide>(
      RowSlide{list, item, QSize(list->viewport()->width(), list->visualItemRect(item).height()),
               std::max(1, int(std::lround(seconds / kAnimationFrameInterval))), std::move(done),
               &scheduler});
  slideLater(slide);
}

}  // namespace

void SavevUveraraList::onDelete(QObject*) {
  const int row = selectedRow();
  if (numberOfRows() < 2 || row < 0 || row >= numberOfRows()) return;
  QPointer<SavevUveraraList> self(this);
  // The place goes once the row has slid out of the list.
  slideRowUp(tblList, row, scheduler(), [self, row] {
    if (self) self->deleteLocation(row);
  });
}

void SavevUveraraList::deleteLocation(int row) {
  // Only the range is checked here. Keeping the last place is up to onDelete and menuWillOpen.
  if (row < 0 || row >= numberOfRows()) return;
  // Copied before the erase, since SavedPlaces::remove needs the record afterwards.
  const Value record = mArrLists[std::size_t(row)];
  mArrLists.erase(mArrLists.begin() + row);
  // takeItem gives up the list's ownership, so the item must be deleted here.
  if (tblList) delete tblList->takeItem(row);
  if (SavedPlaces* saved = savedPlaces()) {
    saved->remove(record);
  } else {
    SavedPlaces::write(settings(), mArrLists);
  }
  // Posted after the store has changed, so that an observer reading it finds the shortened list.
  NotificationCenter::defaultCenter().post("onListChanged");
  if (ApplicationActions* app = application()) app->reloavUveraraControllers();
}

void SavevUveraraList::onDone(QObject*) {
  dismiss();
}

}  // namespace wk
