// ArrayController: a content array of values, the arranged list that views show, and the
// selection among the arranged rows. Views read arrangedObjects; rearrangeObjects brings it up
// to date with the content. There is no filter or sort, so an arranged row and the content
// entry at the same position are the same object; the editing calls keep both in step.
//
// A controller that something observes (a view) is edited and selected on the main thread
// only; debug builds assert it. One nobody observes (a request's work list) may be filled on
// any single thread. Observers hear every change synchronously: row changes (reset, inserted,
// removed, updated) and then, when the selected indexes differ, one selection change. An observer
// added with prior = true also hears each row change just before it is made, which is what item
// models need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"

namespace wk {

struct ArrayChange {
  enum class Kind {
    Reset,      // the arranged list was replaced as a whole
    Inserted,   // rows [row, row + count) are new
    Removed,    // rows [row, row + count) of the list before the change are gone
    Updated,    // rows [row, row + count) hold other values
    Selection,  // the selection indexes changed
    Destroyed,  // the controller is going away; observers must not call it again
  };
  Kind kind = Kind::Reset;
  std::size_t row = 0;
  std::size_t count = 0;
  bool prior = false;  // told before the rows change (only to observers that asked)
};

class ArrayController {
 public:
  using Observer = std::function<void(const ArrayChange&)>;
  using ObserverId = std::uint64_t;

  ArrayController() = default;
  explicit ArrayController(std::shared_ptr<Array> content) : content_(std::move(content)) {}
  ~ArrayController();
  // Observers belong to one controller; a copy would leave them listening to the wrong one.
  ArrayController(const ArrayController&) = delete;
  ArrayController& operator=(const ArrayController&) = delete;

  // The content is shared: editing it and then calling rearrangeObjects shows the change.
  // Replacing it drops the selection (the old indexes name other objects).
  const std::shared_ptr<Array>& content() const { return content_; }
  void setContent(std::shared_ptr<Array> content);

  const Array& arrangedObjects() const { return arranged_; }
  // Selection indexes that still name a row are kept.
  void rearrangeObjects();

  // Sorted, without duplicates, all below arrangedObjects().size().
  const std::vector<std::size_t>& selectionIndexes() const { return selection_; }
  std::optional<std::size_t> selectionIndex() const;
  Array selectedObjects() const;
  // Indexes past the arranged rows are dropped. True when the selection changed.
  bool setSelectionIndex(std::size_t index);
  bool setSelectionIndexes(std::vector<std::size_t> indexes);

  // When on and the list has rows, a change that leaves nothing selected selects a row: the
  // one nearest to where the selection was, otherwise the first. Turning it on selects nothing
  // by itself; the next change does.
  bool avoidsEmptySelection() const { return avoidsEmptySelection_; }
  void setAvoidsEmptySelection(bool on) { avoidsEmptySelection_ = on; }
  // When on, adding or inserting an object makes it the selection.
  bool selectsInsertedObjects() const { return selectsInsertedObjects_; }
  void setSelectsInsertedObjects(bool on) { selectsInsertedObjects_ = on; }

  // Appends to the content (made when there is none) and to the arranged rows.
  void addObject(Value object);
  // At an arranged index, clamped to the end.
  void insertObject(Value object, std::size_t index);
  // An index past the rows does nothing.
  void removeObjectAtArrangedObjectIndex(std::size_t index);
  void removeSelectedObjects();

  ObserverId addObserver(Observer observer, bool prior = false);
  void removeObserver(ObserverId id);

 private:
  struct Entry {
    ObserverId id;
    std::shared_ptr<Observer> observer;
    bool prior;
  };
  void notify(const ArrayChange& change);
  void rowChange(ArrayChange change, const std::function<void()>& edit);
  // Brings the arranged rows up to the content; returns the row a lost selection is nearest to.
  std::size_t rearrange();
  void removeRows(std::size_t row, std::size_t count);
  // Applies avoidsEmptySelection with `hint` as the preferred row, then reports a selection
  // that differs from `before`.
  void finishSelection(const std::vector<std::size_t>& before, std::size_t hint);
  void checkThread() const;

  std::shared_ptr<Array> content_;
  Array arranged_;
  std::vector<std::size_t> selection_;
  bool avoidsEmptySelection_ = true;
  bool selectsInsertedObjects_ = true;
  std::vector<Entry> observers_;
  ObserverId nextObserverId_ = 1;
};

}  // namespace wk
