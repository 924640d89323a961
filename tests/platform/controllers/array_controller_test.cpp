/*
 * Drives ArrayController through edits, selection changes and rearrangements, and compares the
 * arranged rows, the shared content array and the selected indexes. Edits made through the
 * controller reach rows and content together, while a change made directly to the content shows
 * only after rearrangeObjects. Observers hear of row changes before the selection change that
 * follows, and Recorder turns these notices into short strings so that a whole sequence can be
 * compared at once.
 */
#include "platform/controllers/array_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wk {
namespace {

using Indexes = std::vector<std::size_t>;

// Each value equals its first index, so an arranged array shows directly which rows stayed and
// where they went.
Array numbers(int count) {
  Array out;
  for (int i = 0; i < count; ++i) out.emplace_back(i);
  return out;
}

// The kind's numeric value picks the name, so the names must stay in the order of
// ArrayChange::Kind. Row changes add the first row and the count: "will removed 3+1" announces
// that one row, row 3, is about to go.
std::string describe(const ArrayChange& c) {
  static const char* names[] = {"reset",   "inserted",  "removed",
                                "updated", "selection", "destroyed"};
  std::string text = c.prior ? "will " : "";
  text += names[static_cast<int>(c.kind)];
  if (c.kind != ArrayChange::Kind::Selection && c.kind != ArrayChange::Kind::Destroyed) {
    text += " " + std::to_string(c.row) + "+" + std::to_string(c.count);
  }
  return text;
}

// The callback captures this, so a Recorder must stay at its address and go before its controller,
// which declaring it after the controller ensures. It unregisters in its destructor and so does
// not record the controller's end.
struct Recorder {
  explicit Recorder(ArrayController& c, bool prior = false) : controller(c) {
    id = c.addObserver([this](const ArrayChange& change) { log.push_back(describe(change)); },
                       prior);
  }
  ~Recorder() { controller.removeObserver(id); }
  ArrayController& controller;
  ArrayController::ObserverId id = 0;
  std::vector<std::string> log;
};

struct SelectionCase {
  const char* name;
  Indexes selected;
  bool avoidsEmpty;
  bool selectsInserted;
  std::function<void(ArrayController&)> edit;
  Array arranged;
  Indexes expected;
};

// Each case starts with rows 0 to 4. When a selected row is removed under avoidsEmpty, the
// selection goes to the row that takes its place or, after removing row 4, to the new last row, 3.
// It still becomes empty when no row is left.
TEST(ArrayControllerSelection, FollowsTheRulesAfterEveryKindOfChange) {
  const SelectionCase cases[] = {
      {"removing the selected first row selects the next",
       {0},
       true,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(0); },
       {1, 2, 3, 4},
       {0}},
      {"removing a selected middle row selects the one after it",
       {2},
       true,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(2); },
       {0, 1, 3, 4},
       {2}},
      {"removing the selected last row selects the new last",
       {4},
       true,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(4); },
       {0, 1, 2, 3},
       {3}},
      {"without avoiding, removing the selected row empties the selection",
       {2},
       false,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(2); },
       {0, 1, 3, 4},
       {}},
      {"removing a row above the selection moves it up",
       {3},
       true,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(1); },
       {0, 2, 3, 4},
       {2}},
      {"removing past the end does nothing",
       {3},
       true,
       true,
       [](auto& c) { c.removeObjectAtArrangedObjectIndex(5); },
       numbers(5),
       {3}},
      {"removing selected runs keeps the nearest row",
       {0, 1, 3},
       true,
       true,
       [](auto& c) { c.removeSelectedObjects(); },
       {2, 4},
       {0}},
      {"removing the whole selected list leaves no selection",
       {0, 1, 2, 3, 4},
       true,
       true,
       [](auto& c) { c.removeSelectedObjects(); },
       {},
       {}},
      {"indexes are sorted, unique and within the rows",
       {0},
       true,
       true,
       [](auto& c) {
         c.setSelectionIndexes({7, 3, 1, 3});
       },
       numbers(5),
       {1, 3}},
      {"an out-of-range index alone falls back to the first row",
       {2},
       true,
       true,
       [](auto& c) { c.setSelectionIndex(9); },
       numbers(5),
       {0}},
      {"an out-of-range index alone clears without avoiding",
       {2},
       false,
       true,
       [](auto& c) { c.setSelectionIndex(9); },
       numbers(5),
       {}},
      {"an insertion becomes the selection",
       {1, 2},
       true,
       true,
       [](auto& c) { c.insertObject(9, 0); },
       {9, 0, 1, 2, 3, 4},
       {0}},
      {"without selecting insertions the selection moves down",
       {1, 2},
       true,
       false,
       [](auto& c) { c.insertObject(9, 2); },
       {0, 1, 9, 2, 3, 4},
       {1, 3}},
      {"an insertion index is clamped to the end",
       {0},
       true,
       true,
       [](auto& c) { c.insertObject(9, 99); },
       {0, 1, 2, 3, 4, 9},
       {5}},
      {"turning avoiding on selects nothing until the next change",
       {},
       false,
       true,
       [](auto& c) { c.setAvoidsEmptySelection(true); },
       numbers(5),
       {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ArrayController c(std::make_shared<Array>(numbers(5)));
    c.rearrangeObjects();
    // The flags come before the selection, so that the case with an empty start is not moved to
    // the first row.
    c.setAvoidsEmptySelection(tc.avoidsEmpty);
    c.setSelectsInsertedObjects(tc.selectsInserted);
    c.setSelectionIndexes(tc.selected);
    ASSERT_EQ(c.selectionIndexes(), tc.selected);
    tc.edit(c);
    EXPECT_EQ(c.arrangedObjects(), tc.arranged);
    EXPECT_EQ(*c.content(), tc.arranged);
    EXPECT_EQ(c.selectionIndexes(), tc.expected);
  }
}

TEST(ArrayControllerSelection, FirstIndexAndSelectedObjects) {
  ArrayController c(std::make_shared<Array>(Array{"a", "b", "c"}));
  EXPECT_EQ(c.selectionIndex(), std::nullopt);  // nothing arranged yet
  c.rearrangeObjects();
  EXPECT_EQ(c.selectionIndex(), 0u);
  // The result tells whether the selection changed: {2, 1} replaces {0}, while {1, 2} is the same
  // set once sorted.
  EXPECT_TRUE(c.setSelectionIndexes({2, 1}));
  EXPECT_FALSE(c.setSelectionIndexes({1, 2}));
  EXPECT_EQ(c.selectionIndex(), 1u);
  EXPECT_EQ(c.selectedObjects(), (Array{"b", "c"}));
}

TEST(ArrayControllerSelection, RefillingThenSelectingTheFirstKeepsItThroughARearrange) {
  // A search refill: add each record, select the first, rearrange.
  ArrayController c(std::make_shared<Array>());
  for (const char* city : {"Oslo", "Bergen", "Tromsø"}) c.addObject(city);
  // Each added object goes to the end and becomes the selection, so the third leaves index 2.
  EXPECT_EQ(c.selectionIndexes(), Indexes{2});
  c.setSelectionIndex(0);
  c.rearrangeObjects();
  EXPECT_EQ(c.selectedObjects(), (Array{"Oslo"}));

  // This clears the shared array behind the controller's back, so the rearrange is what brings
  // rows and selection up to date.
  c.content()->clear();
  c.rearrangeObjects();
  EXPECT_EQ(c.selectionIndex(), std::nullopt);
}

TEST(ArrayControllerSelection, ReplacingTheContentStartsAtTheFirstRow) {
  ArrayController c(std::make_shared<Array>(numbers(5)));
  c.rearrangeObjects();
  c.setSelectionIndex(3);
  // Index 3 would still name one of the four new rows, yet replacing the content resets the
  // selection to 0.
  c.setContent(std::make_shared<Array>(Array{"x", "y", "z", "w"}));
  EXPECT_EQ(c.selectionIndexes(), Indexes{0});
  // Rearranging after an edit of the shared content keeps indexes that still name a row.
  c.setSelectionIndex(3);
  c.content()->at(0) = "changed";
  c.rearrangeObjects();
  EXPECT_EQ(c.selectionIndexes(), Indexes{3});
}

TEST(ArrayControllerEditing, AddingWithoutContentMakesOneAndEditsTheSharedArray) {
  ArrayController empty;
  empty.addObject("first");
  ASSERT_NE(empty.content(), nullptr);
  EXPECT_EQ(*empty.content(), (Array{"first"}));

  auto shared = std::make_shared<Array>(numbers(3));
  ArrayController c(shared);
  c.rearrangeObjects();
  // The caller's array goes from 0, 1, 2 to 0, x, 1, 2 and then to x, 1, 2.
  c.insertObject("x", 1);
  c.removeObjectAtArrangedObjectIndex(0);
  EXPECT_EQ(c.content(), shared);
  EXPECT_EQ(*shared, (Array{"x", 1, 2}));
}

// With {0, 8, 9, 3, 4} the old rows still match at the front (0) and at the end (3, 4), so the
// notice covers rows 1 and 2 alone. A reset carries the new count, 2, not the old 5. Only emptying
// adds a selection notice, since index 0 stays selected in the other cases.
TEST(ArrayControllerObservers, RearrangingReportsTheSmallestChange) {
  struct Case {
    const char* name;
    Array next;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"same rows", numbers(5), {}},
      {"appended", {0, 1, 2, 3, 4, 5, 6}, {"inserted 5+2"}},
      {"inserted in the middle", {0, 1, 9, 2, 3, 4}, {"inserted 2+1"}},
      {"middle run removed", {0, 3, 4}, {"removed 1+2"}},
      {"middle run changed", {0, 8, 9, 3, 4}, {"updated 1+2"}},
      {"everything changed", {7, 8}, {"reset 0+2"}},
      {"emptied", {}, {"removed 0+5", "selection"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ArrayController c(std::make_shared<Array>(numbers(5)));
    c.rearrangeObjects();
    c.setSelectionIndex(0);
    Recorder r(c);
    *c.content() = tc.next;
    c.rearrangeObjects();
    EXPECT_EQ(r.log, tc.expected);
    EXPECT_EQ(c.arrangedObjects(), tc.next);
  }
}

TEST(ArrayControllerObservers, RowChangesComeBeforeTheSelectionAndPriorOnesOnlyWhenAsked) {
  ArrayController c(std::make_shared<Array>(numbers(5)));
  c.rearrangeObjects();
  c.setSelectionIndexes({0, 1, 3});
  Recorder plain(c);
  Recorder prior(c, true);
  std::vector<std::size_t> rowsWhenTold;
  const auto sizes = c.addObserver(
      [&](const ArrayChange&) { rowsWhenTold.push_back(c.arrangedObjects().size()); }, true);
  // Runs are removed from the back, row 3 before rows 0 and 1, so the earlier run's indexes still
  // hold when its turn comes.
  c.removeSelectedObjects();
  EXPECT_EQ(plain.log, (std::vector<std::string>{"removed 3+1", "removed 0+2", "selection"}));
  EXPECT_EQ(prior.log, (std::vector<std::string>{"will removed 3+1", "removed 3+1",
                                                 "will removed 0+2", "removed 0+2", "selection"}));
  // A prior notice comes while the rows are still there: 5 and 4 around the first run, 4 and 2
  // around the second, then 2 at the selection notice.
  EXPECT_EQ(rowsWhenTold, (std::vector<std::size_t>{5, 4, 4, 2, 2}));
  c.removeObserver(sizes);

  plain.log.clear();
  c.setSelectionIndex(0);  // already selected
  c.removeObjectAtArrangedObjectIndex(7);
  EXPECT_TRUE(plain.log.empty());
}

TEST(ArrayControllerObservers, RemovedObserversAreNotToldAndLiveOnesHearTheEnd) {
  // Declared outside the block because the controller's destructor still sends a notice that
  // writes to it.
  std::vector<std::string> log;
  {
    ArrayController c;
    ArrayController::ObserverId second = 0;
    // The id is captured by reference because it is known only after the next addObserver. Removal
    // takes effect within the same notice, and later notices repeat it with an id already gone,
    // which must change nothing.
    c.addObserver([&](const ArrayChange& change) {
      log.push_back("first " + describe(change));
      c.removeObserver(second);  // while the change is being told
    });
    second = c.addObserver(
        [&](const ArrayChange& change) { log.push_back("second " + describe(change)); });
    c.addObject(1);
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"first inserted 0+1", "first selection", "first destroyed"}));
}

}  // namespace
}  // namespace wk
