// The readable map source: parsing, the checks of lint, and the way back from the map file.
#include "formats/map_source.h"

#include <gtest/gtest.h>

#include <set>

namespace orun {
namespace {

// Joins the formatted diagnostics one per line, for the failure messages of the asserts.
std::string Dump(const std::vector<Diagnostic>& all) {
  std::string s;
  for (const Diagnostic& d : all) s += FormatDiagnostic(d) + "\n";
  return s;
}

// Runs both stages, parse and finish, so a test sees the faults either of them reports; the
// default file name is the prefix the expected messages carry.
MapSource Parse(const std::string& text, std::vector<Diagnostic>& found, const std::string& file = "m.txt") {
  MapSource source;
  ParseMapSource(file, text, source, found);
  FinishMapSource(source, found);
  return source;
}

// Ten rows of a walled room; `hole` opens the right wall at rows 4 and 5.
std::string Room(bool hole = false, char inner = '.') {
  // Each row is 15 characters, and 16 bytes with its newline, matching the 15 x 10 cells of a
  // screen; the first and last rows are solid wall.
  std::string rows;
  for (int r = 0; r < 10; ++r) {
    std::string row(15, inner);
    if (r == 0 || r == 9) row.assign(15, '#');
    row[0] = '#';
    // Only column 14, the right wall, opens; the opening takes the floor character.
    row[14] = hole && (r == 4 || r == 5) ? inner : '#';
    rows += row + "\n";
  }
  return rows;
}

const std::string kVillage =
    "# a village\n"
    "map 1\n"
    "fill #\n"
    "tile . 0,0   # grass\n"
    "tile # 0,3\n"
    "tile D 5,4\n"
    "tile = 7\n"
    "\n"
    "screen 2,2 entry 110\n" +
    Room(true) +
    "event 6,3 120\n"
    "event 14,9 121   # a guard on the edge\n"
    "screen 3,2\n" +
    Room() + "\n";

TEST(MapSource, CompilesTilesEventsEntriesAndFill) {
  std::vector<Diagnostic> found;
  MapSource source = Parse(kVillage, found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  ASSERT_EQ(source.maps.size(), 1u);
  const MapFile compiled = CompileMaps(source);
  const MapRecord& m = compiled.maps[0];
  // Cell 0,0 of screen 2,2 is wall '#', sheet tile 0,3.
  EXPECT_EQ(m.tiles[MapCellIndex(2, 2, 0, 0)], TileCode(0, 3));
  // Floor '.' is sheet tile 0,0, whose code is 0.
  EXPECT_EQ(m.tiles[MapCellIndex(2, 2, 1, 1)], 0);
  EXPECT_EQ(m.tiles[MapCellIndex(2, 2, 14, 4)], 0);              // the opening
  // Screen 0,0 is never written, so it takes the fill character's tile.
  EXPECT_EQ(m.tiles[MapCellIndex(0, 0, 7, 5)], TileCode(0, 3));  // not written: the fill
  EXPECT_EQ(m.events[MapCellIndex(2, 2, 6, 3)], 120);
  EXPECT_EQ(m.events[MapCellIndex(2, 2, 14, 9)], 121);
  EXPECT_EQ(m.entry[ScreenIndex(2, 2)], 110);
  // A screen without 'entry' keeps 0.
  EXPECT_EQ(m.entry[ScreenIndex(3, 2)], 0);
  // The source keeps where each screen and event was written, so later checks can name that line.
  EXPECT_EQ(source.maps[0].screenLine[ScreenIndex(3, 2)], 22);
  EXPECT_EQ(source.maps[0].eventLine.at(MapCellIndex(2, 2, 6, 3)), 20);
}

TEST(MapSource, FormatFaultsNameTheirLine) {
  struct Case {
    std::string text;
    const char* expect;
  };
  const std::string head = "map 1\ntile . 0,0\ntile # 0,3\n";
  std::string shortRow = Room();
  shortRow.replace(shortRow.find('\n') + 1, 15, "#.......#");
  const Case cases[] = {
      {"tile . 0,0\n", "m.txt:1: error: 'tile' before the first 'map' statement"},
      {"map 0\n", "m.txt:1: error: a map number is 1 or more"},
      {head + "screen 5,0\n" + Room(), "m.txt:4: error: a screen is written column,row from 0,0 to 4,4"},
      {head + "screen 1,1\n" + shortRow, "m.txt:6: error: row 1 of the screen has 9 characters instead of 15"},
      {head + "screen 1,1\n" + Room(false, 'x'), "m.txt:6: error: the legend does not define 'x'"},
      {head + "screen 1,1\n" + Room().substr(0, 48), "m.txt:7: error: the screen needs 10 rows; the file ends after 3"},
      {head + "screen 1,1\n" + Room() + "screen 1,1\n" + Room(),
       "m.txt:15: error: screen 1,1 is already written at line 4"},
      {head + "event 1,1 5\n", "m.txt:4: error: 'event' belongs after a screen's grid"},
      {head + "screen 1,1\n" + Room() + "event 15,0 5\n",
       "m.txt:15: error: an event cell is column,row from 0,0 to 14,9"},
      {head + "screen 1,1\n" + Room() + "event 1,1 5\nevent 1,1 6\n", "m.txt:16: error: cell 1,1 already has an event"},
      {head + "screen 1,1\n" + Room() + "event 1,1 0\n", "m.txt:15: error: an event line is a scenario line number"},
      {head + "screen 1,1 entry\n" + Room(), "m.txt:4: error: after the screen comes 'entry' and a line number"},
      {head + "tile . 1,1\n", "m.txt:4: error: the legend character '.' is already defined"},
      {head + "tile ab 1,1\n", "m.txt:4: error: a legend character is one visible ASCII character"},
      {head + "tile x grass\n", "m.txt:4: error: a tile is a sheet column,row such as 3,0 or a tile code"},
      {head + "tile x 1,1 grass\n", "m.txt:4: error: unexpected 'grass' after 'tile' (a comment starts with '#')"},
      {head + "fill z\n", "m.txt:4: error: 'fill' uses 'z', which the legend does not define"},
      {head + "wall 1\n", "m.txt:4: error: unknown statement 'wall'"},
      {head + "screen 1,1\n" + Room() + "map 1\n", "m.txt:15: error: map 1 is already written at m.txt:1"},
      {"map 2\n", "m.txt:1: error: map 1 is missing before map 2"},
  };
  for (const Case& c : cases) {
    std::vector<Diagnostic> found;
    Parse(c.text, found);
    // Exactly one diagnostic per case means a single fault does not cascade into others.
    ASSERT_EQ(found.size(), 1u) << c.text << Dump(found);
    EXPECT_NE(FormatDiagnostic(found[0]).find(c.expect), std::string::npos) << FormatDiagnostic(found[0]);
  }
  // A comment may stand beside a grid row; other words may not.
  std::string noted = Room();
  noted.insert(noted.find('\n'), "   # the north wall");
  std::vector<Diagnostic> found;
  Parse(head + "screen 1,1\n" + noted, found);
  EXPECT_TRUE(found.empty()) << Dump(found);
  std::string worded = Room();
  worded.insert(worded.find('\n'), " door");
  // `found` is not cleared, but the previous parse left it empty, so the single diagnostic belongs
  // to this text.
  Parse(head + "screen 1,1\n" + worded, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(FormatDiagnostic(found[0]),
            "m.txt:5: error: unexpected 'door' beside row 0 of the screen (a comment starts with '#')");
}

// Found by fuzzing: a line of only a vertical tab or a form feed passed the trim and reached the
// statement reader with no words at all.
TEST(MapSource, LinesOfOtherWhiteSpaceAreBlank) {
  for (const std::string blank : {"\v", "\f", " \v\t", "\f\r"}) {
    std::vector<Diagnostic> found;
    // The blank lines shift every source line by one, so only the diagnostics and the map count
    // are compared.
    MapSource source = Parse(blank + "\n" + kVillage + blank + "\n", found);
    EXPECT_TRUE(found.empty()) << Dump(found);
    EXPECT_EQ(source.maps.size(), 1u);
  }
}

TEST(MapLint, OpenOuterEdgesAreNamedBySide) {
  const std::string head = "map 1\nfill #\ntile . 0,0\ntile # 0,3\n";
  std::vector<Diagnostic> found;
  // The room on screen 4,2 opens its right wall, which is the map's outer edge.
  MapSource source = Parse(head + "screen 4,2\n" + Room(true), found);
  ASSERT_TRUE(found.empty());
  // No scenario is passed, and the only fault reported is the open edge.
  LintMaps(source, nullptr, found);
  ASSERT_EQ(found.size(), 1u) << Dump(found);
  EXPECT_EQ(FormatDiagnostic(found[0]),
            "m.txt:5: error: map 1, screen 4,2: the right edge of the map is open at rows 4 5 (floor there lets the "
            "party walk off the map)");
  // An event cell closes the edge too; an opening between screens is no outer edge.
  found.clear();
  // Screen 2,2 opens into screen 3,2, which is unwritten and so takes the wall fill.
  source = Parse(head + "screen 4,2\n" + Room(true) + "event 14,4 2\nevent 14,5 2\nscreen 2,2\n" + Room(true), found);
  LintMaps(source, nullptr, found);
  EXPECT_TRUE(found.empty()) << Dump(found);
  // Without a fill the unwritten screens are floor: every outer screen is open, at the map line.
  found.clear();
  source = Parse("map 1\n", found);
  LintMaps(source, nullptr, found);
  // Of the 25 screens, the 16 on the rim touch the edge, and each corner is open on two sides.
  EXPECT_EQ(found.size(), 20u) << Dump(found);  // 16 outer screens, the 4 corners twice
  EXPECT_EQ(FormatDiagnostic(found[0]).rfind("m.txt:1: error: map 1, screen 0,0: the top edge", 0), 0u);
}

TEST(MapLint, TilesOffTheSheetAndLinesMissingFromTheScenario) {
  std::vector<Diagnostic> found;
  // Sheet columns run 0 to 17 and rows 0 to 10, so 18,0, 0,11 and code -1 all fall outside. The
  // replace at byte 16 starts row 1 with 'b', 'c' and '.', so both are drawn. The cell whose event
  // is 110 raises nothing: 110 is a line built into the program.
  MapSource source = Parse(
      "map 1\nfill #\ntile . 0,0\ntile # 0,3\ntile a 18,0\ntile b 0,11\ntile c -1\n"
      "screen 2,2 entry 50\n" +
          Room(false, 'a').replace(16, 3, "bc.") + "event 2,2 60\nevent 3,3 110\n",
      found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  ScenarioLines scenario{{2, {"A8;", "s.txt", 1}}};
  LintMaps(source, &scenario, found);
  std::string text = Dump(found);
  EXPECT_EQ(text,
            "m.txt:5: error: map 1: tile 18,0 (code 2304) is outside the 18 x 11 tile sheet\n"
            "m.txt:6: error: map 1: tile 0,11 (code 11) is outside the 18 x 11 tile sheet\n"
            "m.txt:7: error: map 1: tile -1 (code -1) is outside the 18 x 11 tile sheet\n"
            "m.txt:8: error: map 1, screen 2,2: entry line 50 is empty in the scenario\n"
            "m.txt:19: error: map 1, screen 2,2, cell 2,2: event line 60 is empty in the scenario\n");
}

TEST(MapSource, DecompileGivesTheSourceBack) {
  // What the decompiler writes is the canonical form: compiling it and decompiling again gives it back.
  const std::string canonical =
      "map 2\n"
      "fill #\n"
      "tile . 0,0\n"
      "tile , 0,1\n"
      "tile # 0,3\n"
      "tile % 1,5\n"
      "\n"
      "screen 2,2 entry 110\n" +
      Room(true) +
      "event 6,3 120\n"
      "event 14,9 121\n"
      "\n"
      "screen 0,4\n" +
      Room(false, ',').replace(20, 1, "%");
  MapSource source;
  std::vector<Diagnostic> found;
  ParseMapSource("m.txt", canonical, source, found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  std::string text, error;
  ASSERT_TRUE(DecompileMap(source.maps[0].record, 2, text, &error)) << error;
  EXPECT_EQ(text, canonical);
}

TEST(MapSource, EveryMapSurvivesDecompileAndCompile) {
  // No plain screen, many codes including ones off the sheet: the legend still covers them.
  MapRecord m;
  // A fixed seed makes every run build the same map. Each cell picks one of 80 codes: 78 sheet
  // tiles, plus TileCode(20, 0) and -3, both off the sheet.
  uint32_t v = 7;
  std::set<int> codes;
  for (int i = 0; i < kMapCells; ++i) {
    v = v * 1664525u + 1013904223u;
    int pick = static_cast<int>((v >> 16) % 80);
    int code = pick == 79 ? -3 : pick == 78 ? TileCode(20, 0) : TileCode(pick % 18, pick / 18);
    m.tiles[i] = static_cast<int16_t>(code);
    codes.insert(code);
    // Every 97th cell gets a nonzero event line.
    if (i % 97 == 0) m.events[i] = static_cast<int16_t>(i + 1);
  }
  // Screen 0 gets entry 0, the value an unwritten entry has.
  for (int s = 0; s < kMapScreens; ++s) m.entry[s] = static_cast<int16_t>(s * 3);
  std::string text, error;
  ASSERT_TRUE(DecompileMap(m, 1, text, &error)) << error;
  MapSource back;
  std::vector<Diagnostic> found;
  ParseMapSource("d.txt", text, back, found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  EXPECT_EQ(back.maps.at(0).record, m);

  // An empty map is one fill line.
  ASSERT_TRUE(DecompileMap(MapRecord{}, 3, text));
  // All cells are code 0 and there are no events or entries, so one legend line and the fill
  // describe the whole map.
  EXPECT_EQ(text, "map 3\nfill .\ntile . 0,0\n");

  // More tiles than legend characters cannot be written.
  MapRecord crowded;
  // The first 100 cells take 100 different sheet tiles, more than the 94 visible ASCII characters.
  for (int i = 0; i < 100; ++i) crowded.tiles[i] = static_cast<int16_t>(TileCode(i % 18, i / 18));
  EXPECT_FALSE(DecompileMap(crowded, 1, text, &error));
  EXPECT_NE(error.find("more different tiles than there are legend characters"), std::string::npos);
}

}  // namespace
}  // namespace orun
