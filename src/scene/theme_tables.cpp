#include "scene/theme_tables.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace wk {

namespace {

enum class Shape {
  Standard,                  // [0], [1, c], [2, c], [3, c], [4, c, "0.2"]
  NoValueAt4,                // item 4 is [4, c]
  ThreeUnchanged,            // item 3 is [3]
  ThreeUnchangedNoValueAt4,  // both of the above
  IndicesOnly,               // [0] to [4]: never changes a colour
  SingleWhite,               // [0, "#ffffff"]
  SingleEmpty,               // [0]
};

struct ListData {
  const char* id;
  Shape shape;
  std::vector<const char*> colours;  // palettes 1 to 4
};
struct EntryData {
  const char* key;
  const char* list = nullptr;  // the list's id when it differs from the key
};
struct RecordData {
  const char* node;
  const char* word;
  std::vector<EntryData> entries;
};
struct TableData {
  int number;
  std::vector<ListData> lists;
  std::vector<RecordData> records;
};

// Palette 1 is overcast and rain (dark, muted), 2 snow and sleet (pale, cold), 3 partly sunny
// (warm), 4 fog and haze (greyed, with a faint glow); palette 0 keeps the scene's own colours.
const std::vector<TableData>& tableData() {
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
           {"characterCl", Shape::Standard, {"#4c3329", "#acb3be", "#894121", "#6e5e56"}},
           {"characterCl2", Shape::Standard, {"#57352f", "#b2b6c3", "#9c3d26", "#735d58"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"subcharacterCl", Shape::Standard, {"#524c61", "#b3c1d6", "#8271af", "#6e6c7b"}},
           {"lightCl2", Shape::SingleWhite, {}},
           {"whiteCl", Shape::Standard, {"#959595", "#d6e6f4", "#ffffff", "#949796"}},
           {"trainCl", Shape::IndicesOnly, {}},
           {"treeCl", Shape::Standard, {"#304523", "#a1b7ba", "#4f7d17", "#5a6d53"}},
           {"groundCl2", Shape::Standard, {"#3c4627", "#a5b8bc", "#6b7e24", "#636e56"}},
           {"lightCl3", Shape::SingleEmpty, {}},
           {"traintrackCl", Shape::Standard, {"#302621", "#9ba8b4", "#563a2b", "#5f5b56"}},
           {"blackCl", Shape::Standard, {"#181818", "#8d9dab", "#2b2b2b", "#525654"}},
           {"rodeCl", Shape::Standard, {"#393939", "#a0b0be", "#666666", "#646766"}},
           {"groundCl", Shape::NoValueAt4, {"#394b2b", "#a5bbbe", "#618827", "#607157"}},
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
           {"characterCl", Shape::ThreeUnchanged, {"#523b2c", "#afb7c0", "#935124", "#716357"}},
           {"characterCl2", Shape::ThreeUnchanged, {"#52342c", "#afb5c1", "#943f24", "#715e57"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"rodeCl", Shape::IndicesOnly, {}},
           {"treeCl", Shape::Standard, {"#294523", "#9eb7ba", "#3f7c17", "#556d53"}},
           {"treeCl2", Shape::Standard, {"#1f3b1e", "#99b2b6", "#2b6b14", "#506851"}},
           {"snowCl", Shape::Standard, {"#435733", "#abc2c4", "#729c34", "#64775b"}},
           {"stoneCl", Shape::Standard, {"#3e3831", "#a4b1bd", "#705c48", "#67655f"}},
           {"groundCl",
            Shape::ThreeUnchangedNoValueAt4,
            {"#3f4829", "#a7b9bd", "#738225", "#656f56"}},
           {"groundCl2", Shape::Standard, {"#3a4627", "#a4b8bc", "#677d24", "#626e56"}},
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
           {"characterCl", Shape::Standard, {"#56392e", "#b2b8c2", "#9b4a25", "#736157"}},
           {"characterCl2", Shape::Standard, {"#563e2e", "#b1b9c2", "#9a5425", "#736457"}},
           {"lightCl1", Shape::SingleWhite, {}},
           {"stoneCl", Shape::Standard, {"#3f3a32", "#a4b2be", "#72614a", "#67665f"}},
           {"treeCl2", Shape::Standard, {"#2d4221", "#9fb6b9", "#4a7716", "#596c52"}},
           {"subcharacterCl", Shape::Standard, {"#524d62", "#b3c1d6", "#8271b0", "#6e6d7c"}},
           {"subcharacterCl2", Shape::Standard, {"#4f4659", "#b0bcd1", "#8367a0", "#6d6977"}},
           {"treeCl", Shape::Standard, {"#284121", "#9db5b9", "#3e7616", "#556c52"}},
           {"snowCl", Shape::Standard, {"#3e5432", "#a9c0c3", "#699833", "#62755b"}},
           {"groundCl", Shape::NoValueAt4, {"#3e4628", "#a6b8bc", "#727e24", "#656e56"}},
           {"groundCl2", Shape::Standard, {"#3a4426", "#a4b7bb", "#677a23", "#626d55"}},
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
           {"characterCl", Shape::Standard, {"#4d332a", "#adb3bf", "#8b4022", "#6e5e56"}},
           {"subcharacterCl", Shape::Standard, {"#4a4558", "#aebcd1", "#74669f", "#696976"}},
           {"groundCl2", Shape::Standard, {"#464d2b", "#aabcbf", "#808a27", "#697157"}},
           {"lightCl", Shape::SingleWhite, {}},
           {"treeCl", Shape::Standard, {"#263e1f", "#9cb3b7", "#3a7014", "#546a51"}},
           {"treeCl2", Shape::Standard, {"#2b4121", "#9eb5b9", "#457515", "#576b52"}},
           {"snowCl", Shape::Standard, {"#3a5633", "#a8c1c4", "#5c9b34", "#5e765b"}},
           {"stoneCl", Shape::Standard, {"#454036", "#a8b6c1", "#7d6c50", "#6a6a61"}},
           {"stoneCl2", Shape::Standard, {"#403832", "#a5b2be", "#745c4b", "#68655f"}},
           {"groundCl", Shape::NoValueAt4, {"#3e4c2b", "#a7bbbe", "#6d8827", "#637157"}},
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
           {"characterCl", Shape::Standard, {"#55402e", "#b1bac2", "#995b25", "#736657"}},
           {"characterCl2", Shape::Standard, {"#50382b", "#aeb6c0", "#904c23", "#706156"}},
           {"characterCl3", Shape::Standard, {"#543d2d", "#b1b8c2", "#985325", "#726457"}},
           {"subcharacterCl", Shape::Standard, {"#494355", "#adbbcf", "#74639a", "#696875"}},
           {"subcharacterCl2", Shape::Standard, {"#564e64", "#b5c2d7", "#8c73b3", "#706d7c"}},
           {"lightCl", Shape::SingleWhite, {}},
           {"subcharacterCl3", Shape::Standard, {"#4a4457", "#aebcd0", "#77659d", "#6a6976"}},
           {"treeCl", Shape::Standard, {"#244221", "#9cb5b9", "#327716", "#526c52"}},
           {"treeCl2", Shape::Standard, {"#2c4422", "#9fb6ba", "#477a16", "#586d52"}},
           {"snowCl", Shape::Standard, {"#385130", "#a6bec2", "#5b9231", "#5e745a"}},
           {"stoneCl", Shape::Standard, {"#423c34", "#a6b4bf", "#77644d", "#696760"}},
           {"groundCl", Shape::NoValueAt4, {"#434e2c", "#a9bcbf", "#798c28", "#677257"}},
           {"groundCl2", Shape::Standard, {"#374728", "#a3b9bc", "#5e8024", "#5f6f56"}},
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
           {"characterCl", Shape::ThreeUnchanged, {"#4c3029", "#acb2be", "#8a3a21", "#6e5c56"}},
           {"characterCl2", Shape::ThreeUnchanged, {"#53352d", "#b0b5c1", "#954124", "#715e57"}},
           {"treeCl", Shape::Standard, {"#273d1f", "#9cb2b7", "#3e6d14", "#566951"}},
           {"treeCl2", Shape::Standard, {"#264523", "#9db7ba", "#367d17", "#536e53"}},
           {"snowCl", Shape::Standard, {"#3e5734", "#aac2c4", "#669d34", "#61775b"}},
           {"stoneCl", Shape::Standard, {"#3b332e", "#a2afbc", "#6b5445", "#65625e"}},
           {"groundCl", Shape::NoValueAt4, {"#3e4627", "#a5b8bc", "#707e24", "#646e56"}},
           {"groundCl2", Shape::Standard, {"#3f4527", "#a6b7bc", "#747d23", "#666e56"}},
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
           {"characterCl", Shape::Standard, {"#4d2f29", "#acb2be", "#8a3621", "#6e5b56"}},
           {"characterCl2", Shape::Standard, {"#51352b", "#afb5c0", "#914323", "#705f56"}},
           {"treeCl", Shape::Standard, {"#263e1f", "#9cb3b7", "#3a7014", "#546a51"}},
           {"treeCl2", Shape::Standard, {"#223e1f", "#9ab3b7", "#316f14", "#526a51"}},
           {"stoneCl", Shape::Standard, {"#3e3831", "#a4b1bd", "#705d48", "#67655f"}},
           {"groundCl", Shape::NoValueAt4, {"#3f4929", "#a7babd", "#728426", "#657057"}},
           {"groundCl2", Shape::Standard, {"#3b4728", "#a5b8bc", "#697f24", "#626e56"}},
           {"groundCl3", Shape::Standard, {"#3d4829", "#a6b9bd", "#6e8125", "#646f56"}},
           {"groundCl4", Shape::Standard, {"#3b4627", "#a5b8bc", "#6a7d24", "#636e56"}},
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
           {"characterCl", Shape::Standard, {"#57382f", "#b2b7c2", "#9c4526", "#735f58"}},
           {"characterCl2", Shape::Standard, {"#51362c", "#afb5c0", "#934523", "#715f57"}},
           {"treeCl", Shape::Standard, {"#2a3f20", "#9db4b8", "#447215", "#576a52"}},
           {"treeCl2", Shape::Standard, {"#253f20", "#9bb4b7", "#367115", "#536a52"}},
           {"groundCl", Shape::NoValueAt4, {"#414f2c", "#a9bdc0", "#738d28", "#657258"}},
           {"groundCl2", Shape::Standard, {"#364426", "#a2b6bb", "#5f7a22", "#5f6d55"}},
           {"stoneCl", Shape::Standard, {"#3e3931", "#a4b1bd", "#705f48", "#66665f"}},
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
           {"characterCl", Shape::Standard, {"#55352e", "#b1b6c2", "#993f25", "#735e57"}},
           {"characterCl2", Shape::Standard, {"#4e3b2a", "#adb6bf", "#8c5522", "#6f6456"}},
           {"characterCl3", Shape::Standard, {"#523e2c", "#b0b8c1", "#945924", "#716557"}},
           {"treeCl", Shape::Standard, {"#2c4523", "#9fb7ba", "#467d17", "#576d53"}},
           {"groundCl", Shape::NoValueAt4, {"#3d4c2b", "#a7bbbe", "#6b8827", "#637157"}},
           {"groundCl2", Shape::Standard, {"#354426", "#a2b7bb", "#5c7a23", "#5e6d55"}},
           {"groundCl3", Shape::Standard, {"#384426", "#a3b7bb", "#637b23", "#606d56"}},
           {"groundCl4", Shape::Standard, {"#404b2b", "#a7bbbe", "#718827", "#657157"}},
           {"stone_cl", Shape::Standard, {"#3b342e", "#a2afbc", "#6a5645", "#65635e"}},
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
           {"characterCl", Shape::Standard, {"#4d3a29", "#acb6be", "#8a5321", "#6e6456"}},
           {"characterCl2", Shape::Standard, {"#593a30", "#b3b9c4", "#a04927", "#756158"}},
           {"characterCl3", Shape::Standard, {"#4d2f29", "#acb2be", "#8a3621", "#6e5b56"}},
           {"characterCl4", Shape::Standard, {"#53332d", "#b0b5c1", "#953d24", "#715d57"}},
           {"treeCl", Shape::Standard, {"#214020", "#9bb4b8", "#2d7415", "#506b52"}},
           {"groundCl", Shape::Standard, {"#334426", "#a2b7bb", "#587a23", "#5d6d55"}},
           {"groundCl2", Shape::Standard, {"#484f2d", "#abbdc0", "#858e28", "#6a7358"}},
           {"groundCl3", Shape::Standard, {"#3a4426", "#a4b7bb", "#677a23", "#626d55"}},
           {"groundCl4", Shape::Standard, {"#404b2a", "#a7bbbe", "#738626", "#657057"}},
           {"groundCl5", Shape::Standard, {"#404e2c", "#a8bcbf", "#728c28", "#657257"}},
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
           {"characterCl", Shape::Standard, {"#4d3a29", "#acb5be", "#8b5222", "#6e6356"}},
           {"characterCl2", Shape::Standard, {"#50362b", "#aeb5c0", "#904723", "#706056"}},
           {"stone_cl", Shape::Standard, {"#3e3831", "#a3b1bd", "#6f5e48", "#66655f"}},
           {"treeCl", Shape::Standard, {"#253f1f", "#9bb3b7", "#367115", "#536a52"}},
           {"treeCl2", Shape::Standard, {"#2c4020", "#9eb4b8", "#497315", "#596b52"}},
           {"groundCl", Shape::Standard, {"#404829", "#a7b9bd", "#768225", "#666f56"}},
           {"groundCl2", Shape::Standard, {"#3d4f2c", "#a7bdc0", "#698e28", "#627258"}},
           {"groundCl3", Shape::Standard, {"#404b2a", "#a7bbbe", "#728726", "#657057"}},
           {"groundCl4", Shape::Standard, {"#434d2b", "#a9bcbf", "#798a27", "#677257"}},
           {"snowCL", Shape::Standard, {"#3e5734", "#aac2c4", "#659d34", "#60775b"}},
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
           {"characterCl", Shape::Standard, {"#52312c", "#afb4c1", "#943824", "#715b57"}},
           {"characterCl2", Shape::Standard, {"#58422f", "#b2bbc3", "#9e5f26", "#746758"}},
           {"treeCl", Shape::Standard, {"#2a3d1f", "#9db3b7", "#446e14", "#576951"}},
           {"groundCl", Shape::NoValueAt4, {"#3a4527", "#a4b8bc", "#677d23", "#626e56"}},
           {"groundCl2", Shape::Standard, {"#3a4c2b", "#a6bbbe", "#628827", "#607157"}},
           {"groundCl3", Shape::Standard, {"#424c2b", "#a8bbbf", "#768927", "#667157"}},
           {"groundCl4", Shape::Standard, {"#434e2c", "#a9bdc0", "#778d28", "#667258"}},
           {"stone_cl", Shape::Standard, {"#3e3831", "#a4b1bd", "#6f5e48", "#66655f"}},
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
           {"characterCl", Shape::Standard, {"#513c2c", "#afb7c0", "#925323", "#706457"}},
           {"characterCl2", Shape::Standard, {"#53362d", "#b0b6c1", "#954424", "#715f57"}},
           {"characterCl3", Shape::Standard, {"#543c2d", "#b0b8c1", "#975324", "#726457"}},
           {"treeCl", Shape::Standard, {"#254322", "#9db6b9", "#357916", "#536c52"}},
           {"groundCl", Shape::NoValueAt4, {"#3e4a2a", "#a6babe", "#6e8526", "#637057"}},
           {"groundCl2", Shape::Standard, {"#3f4b2a", "#a7bbbe", "#718726", "#647157"}},
           {"stoneCl", Shape::Standard, {"#423c34", "#a6b4bf", "#77644d", "#696760"}},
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
           {"characterCl", Shape::Standard, {"#51382c", "#afb6c0", "#914b23", "#706156"}},
           {"characterCl2", Shape::Standard, {"#51372b", "#aeb5c0", "#914723", "#706056"}},
           {"characterCl3", Shape::Standard, {"#57412f", "#b2bac3", "#9c5c26", "#736658"}},
           {"characterCl4", Shape::Standard, {"#4c3229", "#acb3be", "#893e21", "#6e5d56"}},
           {"stone_cl", Shape::Standard, {"#413a33", "#a5b2be", "#74604b", "#686660"}},
           {"treeCl", Shape::Standard, {"#244020", "#9bb4b8", "#347315", "#526b52"}},
           {"groundCl", Shape::Standard, {"#394a2a", "#a5babe", "#618526", "#607057"}},
           {"groundCl2", Shape::Standard, {"#444e2c", "#aabdc0", "#7a8d28", "#677258"}},
           {"groundCl3", Shape::Standard, {"#3d4728", "#a5b8bc", "#6d8024", "#636e56"}},
           {"groundCl4", Shape::Standard, {"#3c4b2a", "#a6bbbe", "#6a8726", "#627157"}},
           {"groundCl5", Shape::Standard, {"#3f4829", "#a7b9bd", "#738225", "#656f56"}},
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
           {"characterCl", Shape::Standard, {"#533e2d", "#b0b9c1", "#965724", "#726557"}},
           {"characterCl2", Shape::Standard, {"#55352e", "#b1b6c2", "#993f25", "#735e57"}},
           {"characterCl3", Shape::Standard, {"#55392e", "#b1b7c2", "#994925", "#736157"}},
           {"characterCl4", Shape::Standard, {"#4d302a", "#adb2bf", "#8b3922", "#6e5c56"}},
           {"characterCl5", Shape::Standard, {"#4e382a", "#adb5bf", "#8c4d22", "#6f6256"}},
           {"characterCl6", Shape::Standard, {"#58352f", "#b3b7c3", "#9e3e26", "#745d58"}},
           {"characterCl7", Shape::Standard, {"#53322d", "#b0b4c1", "#953b24", "#715c57"}},
           {"characterCl8", Shape::Standard, {"#52332c", "#afb5c1", "#943d24", "#715d57"}},
           {"stone_cl", Shape::Standard, {"#3c352f", "#a2b0bc", "#6b5845", "#65635e"}},
           {"ground_cl", Shape::Standard, {"#3e4628", "#a6b8bc", "#717e24", "#656e56"}},
           {"snowCL", Shape::Standard, {"#395331", "#a7c0c3", "#5c9632", "#5e755a"}},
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
           {"characterCl", Shape::Standard, {"#4f3b2b", "#aeb7bf", "#8f5422", "#6f6456"}},
           {"characterCl2", Shape::Standard, {"#533a2d", "#b0b7c1", "#964d24", "#726257"}},
           {"characterCl3", Shape::Standard, {"#573a2f", "#b2b8c3", "#9d4b26", "#746158"}},
           {"stone_cl", Shape::Standard, {"#3c352f", "#a3b0bc", "#6c5746", "#65635e"}},
           {"treeCl", Shape::Standard, {"#283d1f", "#9cb3b7", "#416f14", "#566951"}},
           {"snowCL", Shape::Standard, {"#385231", "#a7bfc2", "#5a9431", "#5d745a"}},
           {"groundCl", Shape::NoValueAt4, {"#3d4426", "#a5b6bb", "#707a22", "#646d55"}},
           {"groundCl2", Shape::Standard, {"#444c2b", "#a9bbbf", "#7c8927", "#687157"}},
           {"groundCl3", Shape::Standard, {"#3d4d2b", "#a7bcbf", "#6a8a27", "#627157"}},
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
           {"characterCl", Shape::Standard, {"#53332c", "#b0b5c1", "#953c24", "#715d57"}},
           {"characterCl2", Shape::Standard, {"#573a2f", "#b2b8c3", "#9c4b26", "#736158"}},
           {"characterCl3", Shape::Standard, {"#56402e", "#b1bac2", "#9a5a25", "#736657"}},
           {"characterCl4", Shape::Standard, {"#53352d", "#b0b5c1", "#964024", "#725e57"}},
           {"stone_cl", Shape::Standard, {"#433d34", "#a6b4bf", "#78674e", "#696860"}},
           {"treeCl", Shape::Standard, {"#223d1f", "#9ab3b7", "#326f14", "#526951"}},
           {"groundCl", Shape::NoValueAt4, {"#3c4929", "#a5b9bd", "#698325", "#626f56"}},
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
  return kTables;
}

ThemeColourSpec buildSpec(const ListData& l) {
  auto c = [&](int palette) {
    return std::string(l.colours[static_cast<std::size_t>(palette - 1)]);
  };
  switch (l.shape) {
    case Shape::IndicesOnly:
      return {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}};
    case Shape::SingleWhite:
      return {{0, {"#ffffff"}}};
    case Shape::SingleEmpty:
      return {{0, {}}};
    default:
      break;
  }
  bool threeUnchanged =
      l.shape == Shape::ThreeUnchanged || l.shape == Shape::ThreeUnchangedNoValueAt4;
  bool noValueAt4 = l.shape == Shape::NoValueAt4 || l.shape == Shape::ThreeUnchangedNoValueAt4;
  ThemeColourSpec colours{{0, {}}, {1, {c(1)}}, {2, {c(2)}}};
  colours.push_back(threeUnchanged ? ThemeColourItem{3, {}} : ThemeColourItem{3, {c(3)}});
  colours.push_back(noValueAt4 ? ThemeColourItem{4, {c(4)}} : ThemeColourItem{4, {c(4), "0.2"}});
  return colours;
}

}  // namespace

const std::vector<int>& sceneThemeTableNumbers() {
  static const std::vector<int> kNumbers = [] {
    std::vector<int> n;
    for (const auto& t : tableData()) n.push_back(t.number);
    return n;
  }();
  return kNumbers;
}

SceneThemeTable sceneThemeTable(int table) {
  const auto& all = tableData();
  auto it =
      std::find_if(all.begin(), all.end(), [&](const TableData& t) { return t.number == table; });
  if (it == all.end()) return {};
  std::map<std::string, std::shared_ptr<const ThemeColourSpec>> lists;
  for (const auto& l : it->lists)
    lists[l.id] = std::make_shared<const ThemeColourSpec>(buildSpec(l));
  SceneThemeTable out;
  for (const auto& r : it->records) {
    SceneThemeDirective d{r.node, r.word, std::nullopt};
    if (!r.entries.empty()) {
      std::vector<ThemeMaterialEntry> entries;
      for (const auto& e : r.entries) {
        // A key repeated within one record is a mistake in the data above.
        assert(std::none_of(entries.begin(), entries.end(),
                            [&](const ThemeMaterialEntry& x) { return x.key == e.key; }));
        entries.push_back({e.key, lists.at(e.list ? e.list : e.key)});
      }
      d.putMaterial = std::move(entries);
    }
    out.push_back(std::move(d));
  }
  return out;
}

std::optional<int> themeTableNumber(long theme) {
  if (theme < 0 || theme > 23) return std::nullopt;
  if (theme == 12 || theme == 14 || theme == 19) return 0;
  return static_cast<int>(theme);
}

}  // namespace wk
