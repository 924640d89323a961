/*
 * Keeps the saved places in memory and in the store in step. list() loads the store on first use;
 * add and remove change the controller's list and then write all of it back, while replace only
 * swaps the shown records. Each change raises the revision, by which a late background reading is
 * refused.
 */
#include "weatherdata/service/saved_places.h"

#include <string_view>

namespace wk {

namespace {

bool hasText(const Dictionary& record, std::string_view key) {
  const auto it = record.find(key);
  const std::string* text = it == record.end() ? nullptr : it->second.asString();
  return text && !text->empty();
}

Array storedEntries(DefaultsStore& store) {
  return store.arrayForKey("UDLocations").value_or(Array{});
}

}  // namespace

bool SavedPlaces::isPlace(const Value& entry) {
  const Dictionary* record = entry.asDictionary();
  return record && hasText(*record, "LocationCode") && hasText(*record, "LocationDisplay");
}

Array SavedPlaces::read(DefaultsStore& store) {
  Array places;
  for (Value& entry : storedEntries(store))
    if (isPlace(entry)) places.push_back(std::move(entry));
  return places;
}

void SavedPlaces::write(DefaultsStore& store, const Array& places) {
  Array entries = places;
  // Reads the old entries before the key is overwritten; without this pass those that are not
  // places would be lost.
  for (Value& entry : storedEntries(store))
    if (!isPlace(entry)) entries.push_back(std::move(entry));
  store.setObject("UDLocations", Value(std::move(entries)));
}

ArrayController& SavedPlaces::list() {
  if (!loaded_) reload();
  return list_;
}

bool SavedPlaces::contains(const Value& place) {
  for (const Value& saved : places())
    if (saved == place) return true;
  return false;
}

void SavedPlaces::add(Value place) {
  list().addObject(std::move(place));
  list_.rearrangeObjects();
  write();
}

bool SavedPlaces::remove(const Value& place) {
  const Array& arranged = places();
  for (std::size_t i = 0; i < arranged.size(); ++i) {
    if (arranged[i] == place) {
      list_.removeObjectAtArrangedObjectIndex(i);
      write();
      return true;
    }
  }
  return false;
}

void SavedPlaces::replace(Array records) {
  loaded_ = true;
  ++revision_;
  *list_.content() = std::move(records);
  list_.rearrangeObjects();
}

bool SavedPlaces::replaceUnlessChangedSince(std::uint64_t revision, Array records) {
  // A reading begun at revision 4 is refused once an add has made it 5; a list not yet loaded
  // takes the records whatever the revision.
  if (loaded_ && revision_ != revision) return false;
  replace(std::move(records));
  return true;
}

}  // namespace wk
