/*
 * Edits the shared content and the arranged rows side by side and keeps the selected indexes valid
 * through each edit. An edit of the rows first copies the old selection, then works inside
 * rowChange, which tells observers before and after, and ends in finishSelection, which may pick a
 * row and reports a changed selection once. Rows and selection change in the same step, so an
 * observer told afterwards finds no index past the list.
 */
#include "platform/controllers/array_controller.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cassert>

namespace wk {

namespace {

// Indexes at or after `row` move by `count` rows (down when removing, which also drops the
// removed ones).
void shiftForInsert(std::vector<std::size_t>& selection, std::size_t row, std::size_t count) {
  for (std::size_t& i : selection) {
    // Adding the same number to the tail keeps the list sorted: two rows inserted at 1 turn {0, 1,
    // 3} into {0, 3, 5}.
    if (i >= row) i += count;
  }
}

void shiftForRemoval(std::vector<std::size_t>& selection, std::size_t row, std::size_t count) {
  std::vector<std::size_t> kept;
  kept.reserve(selection.size());
  for (std::size_t i : selection) {
    if (i < row) {
      kept.push_back(i);
    } else if (i >= row + count) {
      kept.push_back(i - count);
    }
  }
  selection = std::move(kept);
}

}  // namespace

ArrayController::~ArrayController() {
  if (!observers_.empty()) notify({ArrayChange::Kind::Destroyed, 0, 0, false});
}

void ArrayController::checkThread() const {
  assert(observers_.empty() || !QCoreApplication::instance() ||
         QThread::currentThread() == QCoreApplication::instance()->thread());
}

void ArrayController::setContent(std::shared_ptr<Array> content) {
  checkThread();
  const auto before = selection_;
  content_ = std::move(content);
  // Cleared ahead of rearrange, so no old index is carried over to the new objects; hint 0 then
  // lets finishSelection pick the first row.
  selection_.clear();
  rearrange();
  finishSelection(before, 0);
}

void ArrayController::rearrangeObjects() {
  checkThread();
  const auto before = selection_;
  const std::size_t hint = rearrange();
  finishSelection(before, hint);
}

std::size_t ArrayController::rearrange() {
  // A copy, so that later edits of the shared content stay unseen until the next refresh; no
  // content counts as an empty list.
  Array next = content_ ? *content_ : Array{};
  const std::size_t oldSize = arranged_.size();
  const std::size_t newSize = next.size();
  // The rows both lists share at the start and at the end tell an insertion, a removal or
  // an update of a middle run apart from a change of everything.
  std::size_t prefix = 0;
  while (prefix < oldSize && prefix < newSize && arranged_[prefix] == next[prefix]) ++prefix;
  // The suffix stops where the prefix ended, so no row counts twice. [A, A] growing to [A, A, A]
  // gives prefix 2 and suffix 0, an insertion of one row at 2.
  std::size_t suffix = 0;
  while (suffix < oldSize - prefix && suffix < newSize - prefix &&
         arranged_[oldSize - 1 - suffix] == next[newSize - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t hint = selection_.empty() ? 0 : selection_.front();
  auto replace = [&] { arranged_ = std::move(next); };
  if (oldSize == newSize) {
    if (prefix == oldSize) return hint;
    rowChange({ArrayChange::Kind::Updated, prefix, oldSize - prefix - suffix}, replace);
    return hint;
  }
  if (prefix + suffix == oldSize) {
    const std::size_t count = newSize - oldSize;
    rowChange({ArrayChange::Kind::Inserted, prefix, count}, [&] {
      replace();
      shiftForInsert(selection_, prefix, count);
    });
    return hint;
  }
  // Only a middle run went: [A, B, C, D] to [A, D] gives prefix 1 and suffix 1, so rows 1 and 2
  // are removed and a selection {1, 3} becomes {1}.
  if (prefix + suffix == newSize) {
    const std::size_t count = oldSize - newSize;
    rowChange({ArrayChange::Kind::Removed, prefix, count}, [&] {
      replace();
      shiftForRemoval(selection_, prefix, count);
    });
    return prefix;
  }
  rowChange({ArrayChange::Kind::Reset, 0, newSize}, [&] {
    replace();
    std::erase_if(selection_, [&](std::size_t i) { return i >= newSize; });
  });
  return hint;
}

std::optional<std::size_t> ArrayController::selectionIndex() const {
  if (selection_.empty()) return std::nullopt;
  return selection_.front();
}

Array ArrayController::selectedObjects() const {
  Array out;
  out.reserve(selection_.size());
  // Unchecked access: it relies on the selection staying below the row count.
  for (std::size_t i : selection_) out.push_back(arranged_[i]);
  return out;
}

bool ArrayController::setSelectionIndex(std::size_t index) {
  return setSelectionIndexes({index});
}

bool ArrayController::setSelectionIndexes(std::vector<std::size_t> indexes) {
  checkThread();
  const auto before = selection_;
  // With 3 rows, {5, 2, 2} ends as {2}. An empty result goes to finishSelection, which may select
  // row 0, so the return value compares the final selection.
  std::erase_if(indexes, [&](std::size_t i) { return i >= arranged_.size(); });
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  selection_ = std::move(indexes);
  finishSelection(before, 0);
  return selection_ != before;
}

void ArrayController::addObject(Value object) {
  insertObject(std::move(object), arranged_.size());
}

void ArrayController::insertObject(Value object, std::size_t index) {
  checkThread();
  const auto before = selection_;
  index = std::min(index, arranged_.size());
  rowChange({ArrayChange::Kind::Inserted, index, 1}, [&] {
    if (!content_) content_ = std::make_shared<Array>();
    content_->insert(
        content_->begin() + static_cast<std::ptrdiff_t>(std::min(index, content_->size())), object);
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    if (selectsInsertedObjects_) {
      selection_ = {index};
    } else {
      shiftForInsert(selection_, index, 1);
    }
  });
  // With selectsInsertedObjects off and nothing selected, hint 0 still makes finishSelection
  // select the first row when avoidsEmptySelection is on.
  finishSelection(before, 0);
}

void ArrayController::removeObjectAtArrangedObjectIndex(std::size_t index) {
  checkThread();
  if (index >= arranged_.size()) return;
  const auto before = selection_;
  removeRows(index, 1);
  finishSelection(before, index);
}

void ArrayController::removeSelectedObjects() {
  checkThread();
  if (selection_.empty()) return;
  const auto before = selection_;
  // Runs of adjacent rows from the end, so the earlier runs keep their indexes.
  std::size_t end = selection_.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && selection_[start - 1] + 1 == selection_[start]) --start;
    // removeRows also drops this run from selection_ and leaves the entries before start
    // untouched: {1, 2, 5} removes row 5, then two rows at 1.
    const std::size_t row = selection_[start];
    removeRows(row, end - start);
    end = start;
  }
  finishSelection(before, before.front());
}

void ArrayController::removeRows(std::size_t row, std::size_t count) {
  rowChange({ArrayChange::Kind::Removed, row, count}, [&] {
    const auto first = static_cast<std::ptrdiff_t>(row);
    const auto last = static_cast<std::ptrdiff_t>(row + count);
    arranged_.erase(arranged_.begin() + first, arranged_.begin() + last);
    // The shared content may have been shortened from outside since the last refresh, so the range
    // is cut to what it still holds.
    if (content_ && row < content_->size()) {
      content_->erase(
          content_->begin() + first,
          content_->begin() + std::min(last, static_cast<std::ptrdiff_t>(content_->size())));
    }
    shiftForRemoval(selection_, row, count);
  });
}

void ArrayController::finishSelection(const std::vector<std::size_t>& before, std::size_t hint) {
  if (avoidsEmptySelection_ && selection_.empty() && !arranged_.empty()) {
    // The hint may lie past the shortened list: removing index 3 of four rows leaves three, and
    // index 2 is selected.
    selection_ = {std::min(hint, arranged_.size() - 1)};
  }
  if (selection_ != before) notify({ArrayChange::Kind::Selection, 0, 0, false});
}

void ArrayController::rowChange(ArrayChange change, const std::function<void()>& edit) {
  change.prior = true;
  notify(change);
  edit();
  change.prior = false;
  notify(change);
}

ArrayController::ObserverId ArrayController::addObserver(Observer observer, bool prior) {
  // Ids are not reused, so notify can tell a removed observer from one added since.
  const ObserverId id = nextObserverId_++;
  observers_.push_back({id, std::make_shared<Observer>(std::move(observer)), prior});
  return id;
}

void ArrayController::removeObserver(ObserverId id) {
  std::erase_if(observers_, [id](const Entry& e) { return e.id == id; });
}

void ArrayController::notify(const ArrayChange& change) {
  if (observers_.empty()) return;
  // A copy, so observers may add or remove observers while being told; one removed
  // meanwhile is not told.
  const auto entries = observers_;
  for (const Entry& e : entries) {
    if (change.prior && !e.prior) continue;
    const bool live = std::any_of(observers_.begin(), observers_.end(),
                                  [&](const Entry& o) { return o.id == e.id; });
    // The copied entry shares ownership of the function, so an observer that removes itself does
    // not destroy the closure it is running in.
    if (live) (*e.observer)(change);
  }
}

}  // namespace wk
