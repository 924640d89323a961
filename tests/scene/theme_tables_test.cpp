/*
 * Checks the theme colour tables against fixed counts and forms, so a lost record, a malformed
 * colour or a list that is no longer shared changes a result. A table is a row of records, each
 * with a node, an animation word and optionally material entries that point to colour lists. The
 * first test walks every table, sorts each list with shapeOf and compares the totals. The second
 * covers the step from theme number to table number and tells lists that are one object from lists
 * that are merely equal.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "scene/theme_tables.h"

namespace wk {
namespace {

// Sorts a list by its form. Valid lists have one item, or five whose index equals their position.
// Anything else is "bad", a key the expected tally lacks, so a single bad list fails the test.
std::string shapeOf(const ThemeColourSpec& s) {
  auto len = [&](std::size_t i) { return s[i].length(); };
  if (s.size() == 1)
    return s[0].length() == 2 && s[0].texts[0] == "#ffffff" ? "single white" : "single empty";
  if (s.size() != 5) return "bad";
  for (std::size_t i = 0; i < 5; ++i)
    if (s[i].index != static_cast<int>(i)) return "bad";
  if (len(0) != 1) return "bad";
  // This has to come before the stricter checks, which would call a list without any colours bad.
  if (len(1) == 1 && len(2) == 1 && len(3) == 1 && len(4) == 1) return "indices only";
  // A length counts the index too: 1 is an index alone, 2 adds a colour, 3 adds a value.
  bool unchanged3 = len(3) == 1;
  bool noValue4 = len(4) == 2;
  if (len(1) != 2 || len(2) != 2 || (!unchanged3 && len(3) != 2)) return "bad";
  if (!noValue4 && (len(4) != 3 || s[4].texts[1] != "0.2")) return "bad";
  if (unchanged3 && noValue4) return "3 unchanged, no value at 4";
  if (unchanged3) return "3 unchanged";
  return noValue4 ? "no value at 4" : "standard";
}

TEST(ThemeTablesTest, StructureOfAllTables) {
  // Lists are counted by address. Table 0 has 9 entries but 8 lists, because one list serves two
  // entries.
  struct Expect {
    int table;
    std::size_t records, entries, lists;
  } expected[] = {{0, 7, 9, 8},   {1, 7, 8, 8},   {2, 8, 16, 14},  {3, 8, 12, 10},  {4, 8, 18, 12},
                  {5, 8, 15, 10}, {6, 8, 15, 13}, {7, 7, 10, 8},   {8, 8, 10, 9},   {9, 9, 9, 9},
                  {10, 7, 10, 9}, {11, 5, 9, 7},  {13, 5, 10, 9},  {15, 5, 10, 10}, {16, 5, 10, 10},
                  {17, 6, 10, 8}, {18, 5, 9, 7},  {20, 5, 11, 11}, {21, 5, 16, 11}, {22, 5, 12, 9},
                  {23, 5, 8, 7}};
  ASSERT_EQ(sceneThemeTableNumbers().size(), 21u);
  std::size_t records = 0, entries = 0, withMaterials = 0;
  std::map<std::string, int> shapes;
  std::set<std::string> words;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.table);
    auto t = sceneThemeTable(e.table);
    std::set<const ThemeColourSpec*> lists;
    std::size_t n = 0;
    for (const auto& d : t) {
      // Taken before the skip below, so that records which only move a node still contribute their
      // word.
      words.insert(d.animation);
      if (!d.putMaterial) continue;
      ++withMaterials;
      std::set<std::string> keys;
      for (const auto& m : *d.putMaterial) {
        EXPECT_TRUE(keys.insert(m.key).second) << "repeated key " << m.key;
        ASSERT_TRUE(m.colours);
        // The addresses stay valid because the table holds the lists for the whole round.
        lists.insert(m.colours.get());
        ++shapes[shapeOf(*m.colours)];
        for (const auto& item : *m.colours)
          if (item.length() > 1) {
            const auto& c = item.texts[0];
            auto digits = c.substr(c[0] == '#' ? 1 : 0);
            EXPECT_EQ(digits.size(), 6u) << c;
            EXPECT_EQ(digits.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << c;
          }
        ++n;
      }
    }
    EXPECT_EQ(t.size(), e.records);
    EXPECT_EQ(n, e.entries);
    EXPECT_EQ(lists.size(), e.lists);
    records += t.size();
    entries += n;
  }
  EXPECT_EQ(records, 136u);
  EXPECT_EQ(entries, 237u);
  EXPECT_EQ(withMaterials, 75u);
  // Shapes are counted per entry, not per distinct list, so the numbers add up to the 237 entries.
  EXPECT_EQ(shapes, (std::map<std::string, int>{{"standard", 206},
                                                {"no value at 4", 16},
                                                {"3 unchanged", 4},
                                                {"3 unchanged, no value at 4", 1},
                                                {"indices only", 2},
                                                {"single white", 7},
                                                {"single empty", 1}}));
  EXPECT_EQ(words, (std::set<std::string>{"Up", "Deep", "Bottom", "Front", "Back", "left"}));
}

TEST(ThemeTablesTest, ThemesReachTheirTablesAndSharedListsStayShared) {
  for (long theme : {12L, 14L, 19L}) EXPECT_EQ(themeTableNumber(theme), 0);
  EXPECT_EQ(themeTableNumber(9), 9);
  EXPECT_EQ(themeTableNumber(24), std::nullopt);
  EXPECT_EQ(themeTableNumber(-1), std::nullopt);
  // Theme 12 has no table under its own number, so a caller must go through themeTableNumber
  // first, which gives 0.
  EXPECT_TRUE(sceneThemeTable(12).empty());

  auto t0 = sceneThemeTable(0);
  EXPECT_EQ(t0[0].getNode, "character");
  EXPECT_EQ((*t0[0].putMaterial)[0].colours->at(2).texts, (std::vector<std::string>{"#6CADFE"}));
  // "stone_cl" on "ground" and on "stone" is one list.
  EXPECT_EQ((*t0[4].putMaterial)[2].colours, (*t0[6].putMaterial)[0].colours);

  // Table 1: the tree's "characterCl" carries tree colours, not the character's.
  auto t1 = sceneThemeTable(1);
  // This compares pointers, so it asks whether the lists are one object. The next check
  // dereferences them and compares contents.
  EXPECT_NE((*t1[0].putMaterial)[0].colours, (*t1[2].putMaterial)[0].colours);
  EXPECT_EQ(*(*t1[2].putMaterial)[0].colours, *(*t0[2].putMaterial)[0].colours);

  // Table 23 gives one list to " stone_cl " on the character and "stone_cl" on the ground.
  auto t23 = sceneThemeTable(23);
  const auto& blank = (*t23[0].putMaterial)[4];
  // The blanks belong to the key and must be kept: the scene view does not match a padded key to
  // "stone_cl".
  EXPECT_EQ(blank.key, " stone_cl ");
  EXPECT_EQ(blank.colours, (*t23[4].putMaterial)[1].colours);
  EXPECT_EQ(sceneThemeTable(9)[0].animation, "left");
}

}  // namespace
}  // namespace wk
