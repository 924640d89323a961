/*
 * Turns constant per-theme data into the directives that recolour a scene: for each node a word
 * and, where the data gives them, materials with their colours for palettes 0 to 4. The data is
 * kept compact, each list as a shape plus a few colours, and buildSpec() expands it into full
 * items when sceneThemeTable() is asked for a table. A caller that starts from a theme goes
 * through themeTableNumber() first, since some themes share table 0. The shared state is constant
 * and built on first use; each table returned is put together anew for its caller.
 */
#include "scene/theme_tables.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace wk {

namespace {

// Says how the items of a list are laid out, so that the tables spell out little more than the
// colours. Three shapes have a fixed result, whatever the colours; the other four are variations
// on one run of items 0 to 4. The shape is chosen per list and isn't tied to the list's name:
// "groundCl" is NoValueAt4 in table 0 but Standard in table 15.
enum class Shape {
  Standard,                  // [0], [1, c], [2, c], [3, c], [4, c, "0.2"]
  NoValueAt4,                // item 4 is [4, c]
  ThreeUnchanged,            // item 3 is [3]
  ThreeUnchangedNoValueAt4,  // both of the above
  IndicesOnly,               // [0] to [4]: never changes a colour
  SingleWhite,               // [0, "#ffffff"]
  SingleEmpty,               // [0]
};

// A colour list, filed under the id by which records refer to it. Ids are local to their table:
// for palette 2, "characterCl" is "#6CADFE" in table 0 and "#2A4268" in table 1. A record can't
// reach a list of another table, so a list needed in two tables is written out in both.
struct ListData {
  // Must be unique within its table. sceneThemeTable() files the lists by this id, and a second
  // list with the same id would replace the first without any message.
  const char* id;
  Shape shape;
  // The position decides the palette: the colour for palette p stands at index p - 1. A
  // ThreeUnchanged list therefore still needs something in third place, to keep palette 4's colour
  // at index 3; table 3's "characterCl" has "#935124" there, yet its item 3 comes out without a
  // value. IndicesOnly and the two Single shapes read nothing from here, so their lists leave it
  // empty.
  std::vector<const char*> colours;  // palettes 1 to 4
};
// One material of a record. The key goes into the result as it stands, while the list id serves
// only to find the colours and doesn't appear in the result.
struct EntryData {
  const char* key;
  // Null means that the key is also the list's id. Table 1 needs the distinction: its "character"
  // and "tree" records both have the key "characterCl" but want different colours. The first takes
  // the list of that name, with "#2A4268" for palette 2; the second names "treeColours" and gets
  // "#0079C0".
  const char* list = nullptr;  // the list's id when it differs from the key
};
// What one scene node is given. The order of the records, and of the entries within a record,
// carries through to the result. Empty entries are allowed and mean a word without materials, as
// with "sunlight" and "Back" in table 0.
struct RecordData {
  const char* node;
  const char* word;
  std::vector<EntryData> entries;
};
// One table with everything its records need. All lists are built before the first entry is
// resolved, so a record may name any list of its own table, and several records may name the same
// one.
struct TableData {
  // A search key, not a position: the numbers skip 12, 14 and 19, so table 13 sits at index 12. It
  // must be unique, because the search stops at the first match and would never reach a second
  // table with the same number.
  int number;
  std::vector<ListData> lists;
  std::vector<RecordData> records;
};

// Palette 1 is overcast and rain (dark, muted), 2 snow and sleet (pale, cold), 3 partly sunny
// (warm), 4 fog and haze (greyed, with a faint glow); palette 0 keeps the scene's own colours.
const std::vector<TableData>& tableData() {
  // Built on the first call; the language makes sure this happens once even if several threads
  // arrive together, and the tables are const from then on. The const char* members point at
  // string literals, which last as long as the program. Text assembled at run time couldn't be put
  // here without something else to own it.
  static const std::vector<TableData> kTables = {
      {0,
       {
           {"characterCl", Shape::Standard, {"#6C3331", "#6CADFE", "#6C2906", "#774232"}},
           {"characterCl2", Shape::Standard, {"#532C12", "#959EB6", "#AB5F2D", "#501e0e"}},
           {"treeCl", Shape::Standard, {"#0C3003", "#0079C0", "#0C3003", "#49622c"}},
           {"treeCl2", Shape::Standard, {"#461D0C", "#461D0C", "#461D0C", "#452a24"}},
           {"snowCL", Shape::Standard, {"#1A4D0F", "#B5FFFE", "#246217", "#49622c"}},
           {"groundCl", Shape::NoValueAt4, {"#621F05", "#4C9EFF", "#621F05", "#263916"}},
           {"groundCl2", Shape::Standard, {"#25471A", "#405F7A", "#174706", "#49622c"}},
           {"stone_cl", Shape::Standard, {"#5B200E", "5B98FF", "#5B200E", "#36291f"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}, {"snowCL"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"stone_cl"}}},
           {"aniChar", "Deep", {}},
           {"stone", "Front", {{"stone_cl"}}},
       }},
      {1,
       {
           {"characterCl", Shape::Standard, {"#6C3331", "#2A4268", "#6C2906", "#774232"}},
           {"characterCl2", Shape::Standard, {"#52372c", "#afb6c0", "#934824", "#716057"}},
           {"treeColours", Shape::Standard, {"#0C3003", "#0079C0", "#0C3003", "#49622c"}},
           {"treeCl2", Shape::Standard, {"#461D0C", "#461D0C", "#461D0C", "#452a24"}},
           {"snowCL", Shape::Standard, {"#1A4D0F", "#B5FFFE", "#246217", "#49622c"}},
           {"groundCl", Shape::NoValueAt4, {"#3c4f2d", "#a7bdc0", "#668e28", "#617358"}},
           {"groundCl2", Shape::Standard, {"#374728", "#a4b8bc", "#608024", "#5f6e56"}},
           {"groundCl3", Shape::Standard, {"#394628", "#a4b8bc", "#647f24", "#616e56"}},
       },
       {
           {"character", "Deep", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"characterCl", "treeColours"}, {"treeCl2"}, {"snowCL"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"groundCl3"}}},
           {"subCharacter", "Deep", {}},
           {"aniChar", "Deep", {}},
       }},
      {2,
       {
           {"characterCl", Shape::Standard, {"#be9753", "#e7d3af", "#894121", "#6e5e56"}},
           {"characterCl2", Shape::Standard, {"#6a413a", "#a78681", "#9c3d26", "#735d58"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"subcharacterCl", Shape::Standard, {"#975e42", "#d5a288", "#8271af", "#6e6c7b"}},
           {"lightCl2", Shape::SingleWhite, {}},
           {"whiteCl", Shape::Standard, {"#acaeaf", "#edf0f2", "#ffffff", "#949796"}},
           {"trainCl", Shape::IndicesOnly, {}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#4f7d17", "#5a6d53"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#6b7e24", "#636e56"}},
           {"lightCl3", Shape::SingleEmpty, {}},
           {"traintrackCl", Shape::Standard, {"#71777d", "#b3b9bf", "#563a2b", "#5f5b56"}},
           {"blackCl", Shape::Standard, {"#414344", "#828588", "#2b2b2b", "#525654"}},
           {"rodeCl", Shape::Standard, {"#745538", "#b1987f", "#666666", "#646766"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#618827", "#607157"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"lightCl1"}}},
           {"subCharacter", "Up", {{"subcharacterCl"}, {"lightCl2"}, {"characterCl2"}}},
           {"subCharacter2", "Bottom", {{"whiteCl"}, {"trainCl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl2"},
             {"lightCl3"},
             {"whiteCl"},
             {"traintrackCl"},
             {"blackCl"},
             {"rodeCl"},
             {"groundCl"}}},
           {"aniChar", "Deep", {}},
       }},
      {3,
       {
           {"characterCl", Shape::ThreeUnchanged, {"#885e43", "#c7a188", "#935124", "#716357"}},
           {"characterCl2", Shape::ThreeUnchanged, {"#74413a", "#b28681", "#943f24", "#715e57"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"rodeCl", Shape::IndicesOnly, {}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#3f7c17", "#556d53"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#2b6b14", "#506851"}},
           {"snowCl", Shape::Standard, {"#4c7746", "#c8dbcf", "#729c34", "#64775b"}},
           {"stoneCl", Shape::Standard, {"#7a7874", "#babab8", "#705c48", "#67655f"}},
           {"groundCl",
            Shape::ThreeUnchangedNoValueAt4,
            {"#3f4829", "#a7b9bd", "#738225", "#656f56"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#677d24", "#626e56"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"lightCl1"}, {"rodeCl"}}},
           {"subCharacter", "Up", {}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}, {"snowCl"}}},
           {"stone", "Front", {{"stoneCl"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"snowCl"}, {"stoneCl"}}},
           {"aniChar", "Deep", {}},
       }},
      {4,
       {
           {"characterCl", Shape::Standard, {"#b3a27d", "#e4dfd1", "#9b4a25", "#736157"}},
           {"characterCl2", Shape::Standard, {"#804239", "#be8780", "#9a5425", "#736457"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"stoneCl", Shape::Standard, {"#817e76", "#bfbfbb", "#72614a", "#67665f"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#4a7716", "#596c52"}},
           {"subcharacterCl", Shape::Standard, {"#8d5b2f", "#ca9e77", "#8271b0", "#6e6d7c"}},
           {"subcharacterCl2", Shape::Standard, {"#6d4e33", "#a9917b", "#8367a0", "#6d6977"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#3e7616", "#556c52"}},
           {"snowCl", Shape::Standard, {"#4c7746", "#c8dbcf", "#699833", "#62755b"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#727e24", "#656e56"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#677a23", "#626d55"}},
           {"lightCl2", Shape::SingleWhite, {}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"}, {"characterCl2"}, {"lightCl1"}, {"stoneCl"}, {"treeCl2"}}},
           {"subCharacter", "Up", {{"subcharacterCl"}, {"subcharacterCl2"}, {"stoneCl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}, {"snowCl"}}},
           {"stone", "Up", {{"stoneCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"snowCl"}, {"stoneCl"}, {"characterCl"}, {"lightCl2"}}},
           {"aniChar", "Deep", {}},
       }},
      {5,
       {
           {"characterCl", Shape::Standard, {"#c3ad7e", "#ece7d9", "#8b4022", "#6e5e56"}},
           {"subcharacterCl", Shape::Standard, {"#89403c", "#c88582", "#74669f", "#696976"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#808a27", "#697157"}},
           {"lightCl", Shape::SingleWhite, {}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#3a7014", "#546a51"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#457515", "#576b52"}},
           {"snowCl", Shape::Standard, {"#5b7e4b", "#cdddd1", "#5c9b34", "#5e765b"}},
           {"stoneCl", Shape::Standard, {"#7a7874", "#babab8", "#7d6c50", "#6a6a61"}},
           {"stoneCl2", Shape::Standard, {"#646361", "#a5a6a5", "#745c4b", "#68655f"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#6d8827", "#637157"}},
       },
       {
           {"character", "Up", {{"characterCl"}}},
           {"subCharacter",
            "Up",
            {{"subcharacterCl"}, {"groundCl2"}, {"lightCl"}, {"characterCl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}, {"snowCl"}}},
           {"stone", "Front", {{"stoneCl"}, {"stoneCl2"}, {"treeCl"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"snowCl"}, {"stoneCl"}}},
           {"aniChar", "Deep", {}},
       }},
      {6,
       {
           {"characterCl", Shape::Standard, {"#b06439", "#e3aa8b", "#995b25", "#736657"}},
           {"characterCl2", Shape::Standard, {"#7c5f43", "#bba289", "#904c23", "#706156"}},
           {"characterCl3", Shape::Standard, {"#c79e69", "#edddc8", "#985325", "#726457"}},
           {"subcharacterCl", Shape::Standard, {"#8d5b2f", "#ca9e77", "#74639a", "#696875"}},
           {"subcharacterCl2", Shape::Standard, {"#6d4e33", "#a9917b", "#8c73b3", "#706d7c"}},
           {"lightCl", Shape::SingleWhite, {}},
           {"subcharacterCl3", Shape::Standard, {"#bda96d", "#e8e1c6", "#77659d", "#6a6976"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#327716", "#526c52"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#477a16", "#586d52"}},
           {"snowCl", Shape::Standard, {"#537549", "#cadad0", "#5b9231", "#5e745a"}},
           {"stoneCl", Shape::Standard, {"#457ca0", "#8ebddb", "#77644d", "#696760"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#798c28", "#677257"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#5e8024", "#5f6f56"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"characterCl3"}}},
           {"subCharacter",
            "Up",
            {{"subcharacterCl"}, {"subcharacterCl2"}, {"lightCl"}, {"subcharacterCl3"}}},
           {"sunlight", "Back", {}},
           {"tree", "Deep", {{"treeCl"}, {"treeCl2"}, {"snowCl"}}},
           {"stone", "Front", {{"stoneCl"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"snowCl"}, {"stoneCl"}}},
           {"aniChar", "Deep", {}},
       }},
      {7,
       {
           {"characterCl", Shape::ThreeUnchanged, {"#9a9484", "#d5d4cd", "#8a3a21", "#6e5c56"}},
           {"characterCl2", Shape::ThreeUnchanged, {"#40556f", "#8498b0", "#954124", "#715e57"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#3e6d14", "#566951"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#367d17", "#536e53"}},
           {"snowCl", Shape::Standard, {"#537549", "#cadad0", "#669d34", "#61775b"}},
           {"stoneCl", Shape::Standard, {"#7a7874", "#babab8", "#6b5445", "#65625e"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#707e24", "#646e56"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#747d23", "#666e56"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Deep", {{"treeCl"}, {"treeCl2"}, {"snowCl"}}},
           {"stone", "Deep", {{"stoneCl"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"snowCl"}, {"stoneCl"}}},
           {"aniChar", "Deep", {}},
       }},
      {8,
       {
           {"characterCl", Shape::Standard, {"#89403c", "#c88582", "#8a3621", "#6e5b56"}},
           {"characterCl2", Shape::Standard, {"#c3ad7e", "#ece7d9", "#914323", "#705f56"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#3a7014", "#546a51"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#316f14", "#526a51"}},
           {"stoneCl", Shape::Standard, {"#7a7874", "#babab8", "#705d48", "#67655f"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#728426", "#657057"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#697f24", "#626e56"}},
           {"groundCl3", Shape::Standard, {"#a58e49", "#e1e1d4", "#6e8125", "#646f56"}},
           {"groundCl4", Shape::Standard, {"#5f7832", "#cddac9", "#6a7d24", "#636e56"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}}},
           {"stone", "Front", {{"stoneCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"groundCl4"}, {"stoneCl"}}},
           {"subCharacter", "Up", {}},
           {"aniChar", "Deep", {}},
       }},
      {9,
       {
           {"characterCl", Shape::Standard, {"#4c3329", "#acb3be", "#894321", "#6e5f56"}},
           {"characterCl2", Shape::Standard, {"#513a2c", "#afb7c0", "#925023", "#716357"}},
           {"lightCl", Shape::Standard, {"#000000", "#000000", "#000000", "#000000"}},
           {"treeCl", Shape::Standard, {"#2c4121", "#9eb5b8", "#497515", "#596b52"}},
           {"treeCl2", Shape::Standard, {"#223c1e", "#9ab2b6", "#326c14", "#526951"}},
           {"groundCl", Shape::NoValueAt4, {"#3d4d2b", "#a7bcbf", "#6b8b27", "#637257"}},
           {"groundCl2", Shape::Standard, {"#3e4426", "#a5b7bb", "#727b23", "#656d56"}},
           {"groundCl3", Shape::Standard, {"#444e2c", "#aabdc0", "#7b8d28", "#677258"}},
           {"groundCl4", Shape::Standard, {"#3e4728", "#a6b8bc", "#717f24", "#646e56"}},
       },
       {
           {"character", "left", {{"characterCl"}, {"characterCl2"}, {"lightCl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Deep", {{"treeCl"}, {"treeCl2"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"groundCl4"}}},
           {"wave1", "Up", {}},
           {"wave2", "Up", {}},
           {"character_p", "Up", {}},
           {"aniChar", "Deep", {}},
       }},
      {10,
       {
           {"characterCl", Shape::Standard, {"#52332c", "#afb4c0", "#933d24", "#715d57"}},
           {"characterCl2", Shape::Standard, {"#57392f", "#b2b8c3", "#9c4926", "#736158"}},
           {"characterCl3", Shape::Standard, {"#583d2f", "#b3b9c3", "#9e5126", "#746358"}},
           {"characterCl5", Shape::Standard, {"#533d2d", "#b0b8c1", "#965524", "#726457"}},
           {"characterCl6", Shape::Standard, {"#513d2c", "#afb8c0", "#925723", "#706557"}},
           {"lightCl", Shape::Standard, {"#3A3125", "#3A3125", "#3A3125", "#3A3125"}},
           {"stoneCl", Shape::Standard, {"#3d3930", "#a3b1bd", "#6f5f47", "#66665e"}},
           {"stoneCl2", Shape::Standard, {"#3f3832", "#a4b2be", "#725d4a", "#67655f"}},
           {"groundCl", Shape::NoValueAt4, {"#414e2c", "#a9bdc0", "#748d28", "#657258"}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"},
             {"characterCl2"},
             {"characterCl3"},
             {"characterCl5"},
             {"characterCl6"},
             {"lightCl"}}},
           {"sunlight", "Back", {}},
           {"stone", "Front", {{"stoneCl"}, {"stoneCl2"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"stoneCl"}}},
           {"tree", "Deep", {}},
           {"aniChar", "Deep", {}},
       }},
      {11,
       {
           {"characterCl", Shape::Standard, {"#976f45", "#d3b18c", "#9c4526", "#735f58"}},
           {"characterCl2", Shape::Standard, {"#4f3d3b", "#8e8281", "#934523", "#715f57"}},
           {"treeCl", Shape::Standard, {"#366d3c", "#93bb9c", "#447215", "#576a52"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#367115", "#536a52"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#738d28", "#657258"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#5f7a22", "#5f6d55"}},
           {"stoneCl", Shape::Standard, {"#7a7874", "#babab8", "#705f48", "#66665f"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"stoneCl"}, {"treeCl"}, {"treeCl2"}}},
       }},
      {13,
       {
           {"characterCl", Shape::Standard, {"#ac7f54", "#dcc2a9", "#993f25", "#735e57"}},
           {"characterCl2", Shape::Standard, {"#6c5241", "#aa9587", "#8c5522", "#6f6456"}},
           {"characterCl3", Shape::Standard, {"#348079", "#79bfb9", "#945924", "#716557"}},
           {"treeCl", Shape::Standard, {"#537e4d", "#a7c9a7", "#467d17", "#576d53"}},
           {"groundCl", Shape::NoValueAt4, {"#9e8250", "#e0ded6", "#6b8827", "#637157"}},
           {"groundCl2", Shape::Standard, {"#84684c", "#dad6d1", "#5c7a23", "#5e6d55"}},
           {"groundCl3", Shape::Standard, {"#a78b5a", "#e1e1db", "#637b23", "#606d56"}},
           {"groundCl4", Shape::Standard, {"#b78e4b", "#e5e1d8", "#718827", "#657157"}},
           {"stone_cl", Shape::Standard, {"#8b705a", "#c7b3a2", "#6a5645", "#65635e"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"characterCl3"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"},
             {"groundCl2"},
             {"groundCl3"},
             {"groundCl4"},
             {"characterCl"},
             {"stone_cl"}}},
       }},
      {15,
       {
           {"characterCl", Shape::Standard, {"#5497aa", "#a5d1de", "#8a5321", "#6e6456"}},
           {"characterCl2", Shape::Standard, {"#c64b43", "#eca5a2", "#a04927", "#756158"}},
           {"characterCl3", Shape::Standard, {"#b3b5b7", "#f5f7fa", "#8a3621", "#6e5b56"}},
           {"characterCl4", Shape::Standard, {"#8b705a", "#c7b3a2", "#953d24", "#715d57"}},
           {"treeCl", Shape::Standard, {"#348079", "#91c9c6", "#2d7415", "#506b52"}},
           {"groundCl", Shape::Standard, {"#a08a60", "#e0e0dc", "#587a23", "#5d6d55"}},
           {"groundCl2", Shape::Standard, {"#917955", "#dddcd6", "#858e28", "#6a7358"}},
           {"groundCl3", Shape::Standard, {"#387187", "#7cb2c8", "#677a23", "#626d55"}},
           {"groundCl4", Shape::Standard, {"#80624b", "#d9d4d1", "#738626", "#657057"}},
           {"groundCl5", Shape::Standard, {"#66492a", "#cecbc7", "#728c28", "#657257"}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"}, {"characterCl2"}, {"characterCl3"}, {"characterCl4"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"groundCl4"}, {"groundCl5"}}},
       }},
      {16,
       {
           {"characterCl", Shape::Standard, {"#bcac8d", "#ebe9e2", "#8b5222", "#6e6356"}},
           {"characterCl2", Shape::Standard, {"#545f66", "#96a2a9", "#904723", "#706056"}},
           {"stone_cl", Shape::Standard, {"#604e44", "#9f9189", "#6f5e48", "#66655f"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#367115", "#536a52"}},
           {"treeCl2", Shape::Standard, {"#624634", "#9f8a7c", "#497315", "#596b52"}},
           {"groundCl", Shape::Standard, {"#6a503c", "#d0cecc", "#768225", "#666f56"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#698e28", "#627258"}},
           {"groundCl3", Shape::Standard, {"#927e58", "#ddddd7", "#728726", "#657057"}},
           {"groundCl4", Shape::Standard, {"#72716f", "#d4d9dd", "#798a27", "#677257"}},
           {"snowCL", Shape::Standard, {"#5b7e4b", "#cdddd1", "#659d34", "#60775b"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"stone_cl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"treeCl2"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"groundCl4"}, {"snowCL"}}},
       }},
      {17,
       {
           {"characterCl", Shape::Standard, {"#837f7d", "#c2c2c2", "#943824", "#715b57"}},
           {"characterCl2", Shape::Standard, {"#624634", "#9f8a7c", "#9e5f26", "#746758"}},
           {"treeCl", Shape::Standard, {"#4a7e42", "#a1c8a0", "#446e14", "#576951"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#677d23", "#626e56"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#628827", "#607157"}},
           {"groundCl3", Shape::Standard, {"#927e58", "#ddddd7", "#768927", "#667157"}},
           {"groundCl4", Shape::Standard, {"#457ca0", "#8ebddb", "#778d28", "#667258"}},
           {"stone_cl", Shape::Standard, {"#7a7874", "#babab8", "#6f5e48", "#66655f"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"},
             {"groundCl2"},
             {"groundCl3"},
             {"groundCl4"},
             {"characterCl"},
             {"characterCl2"},
             {"stone_cl"}}},
           {"aniChar", "Deep", {}},
       }},
      {18,
       {
           {"characterCl", Shape::Standard, {"#bd533a", "#e7a495", "#925323", "#706457"}},
           {"characterCl2", Shape::Standard, {"#5385a1", "#a0c4d8", "#954424", "#715f57"}},
           {"characterCl3", Shape::Standard, {"#b78f40", "#e3cb99", "#975324", "#726457"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#357916", "#536c52"}},
           {"groundCl", Shape::NoValueAt4, {"#72766c", "#d4dbdc", "#6e8526", "#637057"}},
           {"groundCl2", Shape::Standard, {"#575c52", "#cbd2d3", "#718726", "#647157"}},
           {"stoneCl", Shape::Standard, {"#505563", "#9298a6", "#77644d", "#696760"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"characterCl3"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"stoneCl"}, {"characterCl2"}, {"characterCl3"}}},
       }},
      {20,
       {
           {"characterCl", Shape::Standard, {"#b1b2b4", "#f2f5f7", "#914b23", "#706156"}},
           {"characterCl2", Shape::Standard, {"#a29591", "#dddada", "#914723", "#706056"}},
           {"characterCl3", Shape::Standard, {"#953537", "#d37b7d", "#9c5c26", "#736658"}},
           {"characterCl4", Shape::Standard, {"#d4ae30", "#f5df94", "#893e21", "#6e5d56"}},
           {"stone_cl", Shape::Standard, {"#7b7d7e", "#bcbfc2", "#74604b", "#686660"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#347315", "#526b52"}},
           {"groundCl", Shape::Standard, {"#72615b", "#d4d4d6", "#618526", "#607057"}},
           {"groundCl2", Shape::Standard, {"#577448", "#cbdad0", "#7a8d28", "#677258"}},
           {"groundCl3", Shape::Standard, {"#614c46", "#cecdcf", "#6d8024", "#636e56"}},
           {"groundCl4", Shape::Standard, {"#67524b", "#d0cfd1", "#6a8726", "#627157"}},
           {"groundCl5", Shape::Standard, {"#627c4d", "#cfdcd2", "#738225", "#656f56"}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"}, {"characterCl2"}, {"characterCl3"}, {"characterCl4"}, {"stone_cl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground",
            "Up",
            {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"groundCl4"}, {"groundCl5"}}},
       }},
      {21,
       {
           {"characterCl", Shape::Standard, {"#8e2d2f", "#cb7476", "#965724", "#726557"}},
           {"characterCl2", Shape::Standard, {"#953537", "#d37b7d", "#993f25", "#735e57"}},
           {"characterCl3", Shape::Standard, {"#9d393b", "#db7f81", "#994925", "#736157"}},
           {"characterCl4", Shape::Standard, {"#3d4b52", "#808d94", "#8b3922", "#6e5c56"}},
           {"characterCl5", Shape::Standard, {"#3d4b52", "#808d94", "#8c4d22", "#6f6256"}},
           {"characterCl6", Shape::Standard, {"#3d4b52", "#808d94", "#9e3e26", "#745d58"}},
           {"characterCl7", Shape::Standard, {"#cba322", "#f5d97d", "#953b24", "#715c57"}},
           {"characterCl8", Shape::Standard, {"#a29591", "#dddada", "#943d24", "#715d57"}},
           {"stone_cl", Shape::Standard, {"#72716f", "#b2b4b3", "#6b5845", "#65635e"}},
           {"ground_cl", Shape::Standard, {"#577448", "#cbdad0", "#717e24", "#656e56"}},
           {"snowCL", Shape::Standard, {"#cb5780", "#e9dae6", "#5c9632", "#5e755a"}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"},
             {"characterCl2"},
             {"characterCl3"},
             {"characterCl4"},
             {"characterCl5"},
             {"characterCl6"},
             {"characterCl7"},
             {"characterCl8"},
             {"stone_cl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"stone_cl"}, {"ground_cl"}, {"snowCL"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"ground_cl"}, {"stone_cl"}, {"snowCL"}, {"characterCl8"}}},
       }},
      {22,
       {
           {"characterCl", Shape::Standard, {"#9a7b56", "#d1bda4", "#8f5422", "#6f6456"}},
           {"characterCl2", Shape::Standard, {"#584540", "#978986", "#964d24", "#726257"}},
           {"characterCl3", Shape::Standard, {"#473534", "#857a7a", "#9d4b26", "#746158"}},
           {"stone_cl", Shape::Standard, {"#72716f", "#b2b4b3", "#6c5746", "#65635e"}},
           {"treeCl", Shape::Standard, {"#366d3c", "#93bb9c", "#416f14", "#566951"}},
           {"snowCL", Shape::Standard, {"#44804a", "#c5ded1", "#5a9431", "#5d745a"}},
           {"groundCl", Shape::NoValueAt4, {"#6a503c", "#d0cecc", "#707a22", "#646d55"}},
           {"groundCl2", Shape::Standard, {"#537549", "#cadad0", "#7c8927", "#687157"}},
           {"groundCl3", Shape::Standard, {"#a29c8e", "#e3e7ea", "#6a8a27", "#627157"}},
       },
       {
           {"character", "Up", {{"characterCl"}, {"characterCl2"}, {"characterCl3"}, {"stone_cl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}, {"stone_cl"}, {"snowCL"}}},
           {"moon", "Front", {}},
           {"ground",
            "Bottom",
            {{"groundCl"}, {"groundCl2"}, {"groundCl3"}, {"stone_cl"}, {"characterCl"}}},
       }},
      {23,
       {
           {"characterCl", Shape::Standard, {"#7a7874", "#babab8", "#953c24", "#715d57"}},
           {"characterCl2", Shape::Standard, {"#6d6c69", "#aeaead", "#9c4b26", "#736158"}},
           {"characterCl3", Shape::Standard, {"#837f7d", "#c2c2c2", "#9a5a25", "#736657"}},
           {"characterCl4", Shape::Standard, {"#656461", "#a6a6a5", "#964024", "#725e57"}},
           {"stone_cl", Shape::Standard, {"#72716f", "#b2b4b3", "#78674e", "#696860"}},
           {"treeCl", Shape::Standard, {"#427742", "#9bc3a0", "#326f14", "#526951"}},
           {"groundCl", Shape::NoValueAt4, {"#676f50", "#d0d8d2", "#698325", "#626f56"}},
       },
       {
           {"character",
            "Up",
            {{"characterCl"},
             {"characterCl2"},
             {"characterCl3"},
             {"characterCl4"},
             {" stone_cl ", "stone_cl"}}},
           {"sunlight", "Back", {}},
           {"tree", "Up", {{"treeCl"}}},
           {"moon", "Front", {}},
           {"ground", "Bottom", {{"groundCl"}, {"stone_cl"}}},
       }},
  };
  // The caller gets a reference to the one shared copy, so iterators and references into it stay
  // valid between calls. sceneThemeTable() relies on this when it searches the tables and then
  // reads from the match.
  return kTables;
}

// Expands a compact list into its full items, in rising index order. Table 0's "treeCl", which is
// Standard, becomes [0], [1, "#0C3003"], [2, "#0079C0"], [3, "#0C3003"], [4, "#49622c", "0.2"].
// Fixed shapes are dealt with first; the rest are put together from the list's colours.
ThemeColourSpec buildSpec(const ListData& l) {
  // Takes a palette number, not an index; palette 0 has no colour in the data, hence the
  // subtraction. Nothing checks the range: the palette must be 1 to 4 and the list must hold that
  // many colours. A call with 0 would turn -1 into a huge unsigned index.
  auto c = [&](int palette) {
    return std::string(l.colours[static_cast<std::size_t>(palette - 1)]);
  };
  // Shapes with a fixed result have to return before c() is used. Their lists hold no colours, so
  // even c(1) would read beyond the end of an empty vector.
  switch (l.shape) {
    // Gives five items without values, one for each palette. That differs from SingleEmpty, which
    // has an item for index 0 alone. Table 2 has both: "trainCl" comes out with five items and
    // "lightCl3" with one.
    case Shape::IndicesOnly:
      return {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}};
    // Here item 0 is the one with a value and items 1 to 4 don't exist. It is the other way round
    // in the lists put together below, where item 0 is present but has no value.
    case Shape::SingleWhite:
      return {{0, {"#ffffff"}}};
    case Shape::SingleEmpty:
      return {{0, {}}};
    // The four shapes left over differ only in items 3 and 4, so they share the code below. A
    // shape added to the enum without a case here also ends up there and, with both flags false,
    // is laid out as Standard. It would then need four colours in its list.
    default:
      break;
  }
  // Items 3 and 4 vary independently, so the shape is split into two flags, and
  // ThreeUnchangedNoValueAt4 sets both. Table 3's "groundCl" is such a list: it ends in [3], [4,
  // "#656f56"], with neither its third colour "#738225" nor the extra "0.2" in the result.
  bool threeUnchanged =
      l.shape == Shape::ThreeUnchanged || l.shape == Shape::ThreeUnchangedNoValueAt4;
  bool noValueAt4 = l.shape == Shape::NoValueAt4 || l.shape == Shape::ThreeUnchangedNoValueAt4;
  // Items 0 to 2 are alike in all four shapes. The two pushes that follow have to stay in this
  // order, so that an item's position equals its index: colours[3] is item 3 and colours[4] is
  // item 4.
  ThemeColourSpec colours{{0, {}}, {1, {c(1)}}, {2, {c(2)}}};
  // Both arms spell out the type because a bare braced list can't be an operand of the conditional
  // operator. With threeUnchanged set, c(3) isn't evaluated, but the item is still added, so item
  // 4 doesn't move up into its place.
  colours.push_back(threeUnchanged ? ThemeColourItem{3, {}} : ThemeColourItem{3, {c(3)}});
  // The flag decides between one value and two. In table 0, "groundCl" ends in [4, "#263916"],
  // while "groundCl2" ends in [4, "#49622c", "0.2"]. Both arms read c(4), so a list of any of
  // these four shapes must hold its fourth colour.
  colours.push_back(noValueAt4 ? ThemeColourItem{4, {c(4)}} : ThemeColourItem{4, {c(4), "0.2"}});
  return colours;
}

}  // namespace

// Gives the table numbers in the order of the data, which at present is rising: 0 to 11, 13, 15 to
// 18, then 20 to 23. They are read from the tables themselves, so a table added there appears here
// without a further edit. These are table numbers, not themes; themes 12, 14 and 19 are valid but
// not among them.
const std::vector<int>& sceneThemeTableNumbers() {
  // The lambda is called on the spot, which allows a vector filled in a loop to be const. It runs
  // once, on the first call, and builds the tables as well if nothing has used them yet.
  static const std::vector<int> kNumbers = [] {
    std::vector<int> n;
    for (const auto& t : tableData()) n.push_back(t.number);
    return n;
  }();
  return kNumbers;
}

// Works in two passes: each list of the table becomes a shared spec, then each record looks up its
// entries among those specs. Nothing is cached, so every call builds new specs and pointers from
// two calls differ even for the same table. A caller that needs a table repeatedly does better to
// keep the result.
SceneThemeTable sceneThemeTable(int table) {
  const auto& all = tableData();
  auto it =
      std::find_if(all.begin(), all.end(), [&](const TableData& t) { return t.number == table; });
  // An unknown number gives an empty result, not an error, and the iterator mustn't be used beyond
  // this point without the test. sceneThemeTable(12) is empty although theme 12 has a table to
  // use, because themeTableNumber(12) is 0. A caller that holds a theme has to convert it first.
  if (it == all.end()) return {};
  // The key is a std::string so that ids are compared as text. With const char* the map would
  // compare addresses, and the same id written in a list and in an entry might not match.
  std::map<std::string, std::shared_ptr<const ThemeColourSpec>> lists;
  // Each list is expanded once and then handed out by pointer. In table 0 the "ground" and "stone"
  // records both use "stone_cl" and so receive the same spec; it is const, so one holder can't
  // alter it for the other. This loop must be complete before the records are read, since they
  // only look lists up.
  for (const auto& l : it->lists)
    lists[l.id] = std::make_shared<const ThemeColourSpec>(buildSpec(l));
  SceneThemeTable out;
  for (const auto& r : it->records) {
    // Node and word are passed on as they stand in the data, and nothing here checks them against
    // a set of known names. The optional materials start out unset.
    SceneThemeDirective d{r.node, r.word, std::nullopt};
    // Without this test a record such as "moon" in table 0 would get a putMaterial that holds an
    // empty vector. Left unset, it lets a reader of the directive tell that the record says
    // nothing about materials.
    if (!r.entries.empty()) {
      std::vector<ThemeMaterialEntry> entries;
      // Entries are gathered in data order, and each key is compared with those already taken
      // before it is added. Only keys have to differ; two keys may use the same list. The check is
      // an assert and so vanishes when NDEBUG is defined, in which case a repeated key would
      // simply become a second entry.
      for (const auto& e : r.entries) {
        // A key repeated within one record is a mistake in the data above.
        assert(std::none_of(entries.begin(), entries.end(),
                            [&](const ThemeMaterialEntry& x) { return x.key == e.key; }));
        // at() throws std::out_of_range for an id that has no list, where operator[] would insert
        // a null pointer and pass it on. Unlike the assert, this holds in every build, but a wrong
        // id shows up only when its table is asked for. For the first entry of table 1's "tree"
        // the id looked up is "treeColours", while the key stays "characterCl".
        entries.push_back({e.key, lists.at(e.list ? e.list : e.key)});
      }
      // The vector is handed over once it is complete. It is declared inside the block, so each
      // record starts with a new one and the moved-from vector isn't used again.
      d.putMaterial = std::move(entries);
    }
    // Runs for records without materials too, so the result has one directive per record in the
    // same order: seven for table 0, three of which, "sunlight", "moon" and "aniChar", have no
    // materials.
    out.push_back(std::move(d));
  }
  return out;
}

// Maps a theme to the number of the table that serves it: 5 gives 5, 12 gives 0, while -1 and 24
// give nothing. Each number it returns exists in tableData(), so sceneThemeTable() finds a table
// for it. An absent result isn't the same as 0, which is a real table; the caller has to test for
// a value before using it.
std::optional<int> themeTableNumber(long theme) {
  // The range is tested while the value is still a long, so a number too big for int is turned
  // away here and the cast at the end can't change it. The limit is the highest table number in
  // the data. A table 24 would appear in sceneThemeTableNumbers() by itself but be reached from a
  // theme only once this limit is raised.
  if (theme < 0 || theme > 23) return std::nullopt;
  // These are the gaps in the table numbers between 0 and 23. Without this line theme 12 would
  // give 12, and sceneThemeTable(12) would come back empty. The three numbers are kept by hand, so
  // if one of them gets a table of its own it has to be taken out here, or its theme goes on using
  // table 0.
  if (theme == 12 || theme == 14 || theme == 19) return 0;
  return static_cast<int>(theme);
}

}  // namespace wk
