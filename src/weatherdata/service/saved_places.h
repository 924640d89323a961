// SavedPlaces: the user's saved places (the settings key "UDLocations") as the one list every
// screen shows and edits, with the limit on how many a user keeps. The list reads the store the
// first time it is used, so nothing writes back a list that was never read; every change goes
// into the store at once, and the store writes it without its commit interval, off the caller's
// thread (a kill a moment later keeps it). Stored entries that do not read as places (a
// number, a record without a LocationCode or LocationDisplay text) are neither listed nor counted
// toward the limit, and are written back after the places as they were, so a hand-edited file loses
// nothing. The list is used on the main thread; read() may run on any (the store is locked).
#pragma once

#include <cstddef>

#include "platform/controllers/array_controller.h"
#include "platform/core/defaults.h"

namespace wk {

class SavedPlaces {
 public:
  // How many places a user keeps (the Harbinel edition is not limited).
  static constexpr std::size_t kLimit = 3;

  explicit SavedPlaces(DefaultsStore& store) : store_(store) {}

  // The places as stored, in stored order.
  static Array read(DefaultsStore& store);
  static void write(DefaultsStore& store, const Array& places);
  static bool isPlace(const Value& entry);

  // The shared list, for screens that bind to it.
  ArrayController& list();
  const Array& places() { return list().arrangedObjects(); }
  bool isFull() { return places().size() >= kLimit; }
  bool contains(const Value& place);

  // Appends a place and writes the list.
  void add(Value place);
  // Removes the first place equal to `place` and writes the list; false when none is.
  bool remove(const Value& place);
  // Shows records (read by read(), perhaps off the main thread) without writing, in one step:
  // observers never see the list emptied on the way.
  void replace(Array records);
  // Counts the list's changes. A reading begun at one revision is stale once the list changed
  // (an add or remove wrote a newer list meanwhile): replaceUnlessChangedSince keeps the newer.
  std::uint64_t revision() const { return revision_; }
  bool replaceUnlessChangedSince(std::uint64_t revision, Array records);
  // Reads the store again.
  void reload() { replace(read(store_)); }
  // Empties the shown list without writing.
  void clear() { replace({}); }

 private:
  void write() {
    ++revision_;
    write(store_, list_.arrangedObjects());
  }

  DefaultsStore& store_;
  ArrayController list_{std::make_shared<Array>()};
  bool loaded_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace wk
