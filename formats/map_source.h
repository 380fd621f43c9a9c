#pragma once
// The readable source of the map file (data/maps/README.md describes it for authors):
//
//   map 1
//   fill #                  tile of every screen not written out (default: tile code 0)
//   tile . 0,0              legend: a character and its tile, sheet column,row or a plain code
//   tile # 0,3
//   screen 2,3 entry 110    a screen, its entry line optional, then exactly 10 rows of 15 characters
//   ###############
//   ...
//   event 7,5 120           column,row of the screen above and the scenario line it runs
//
// Lines starting with '#' outside a grid are comments, and so is a '#' word after a statement or
// beside a grid row.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/scenario_source.h"

namespace orun {

// One map of a source with the places its parts were written (line 0: not written).
struct SourceMap {
  int number = 0;
  std::string file;
  int line = 0;      // the "map" statement
  int fillLine = 0;  // the "fill" statement
  MapRecord record;
  std::array<int, kMapScreens> screenLine{};  // the "screen" statements
  std::map<int, int> eventLine;               // cell index -> its "event" statement
  std::map<int, int> tileLine;                // tile code -> its "tile" statement
};

struct MapSource {
  std::vector<SourceMap> maps;  // in map number order once complete
};

// Adds the maps of one source text; format faults are errors.
void ParseMapSource(const std::string& file, const std::string& content, MapSource& source,
                    std::vector<Diagnostic>& diagnostics);
// Reads source files, then checks that the maps are numbered 1..N without gaps and sorts them.
void ReadMapSources(const std::vector<std::string>& paths, MapSource& source, std::vector<Diagnostic>& diagnostics);
void FinishMapSource(MapSource& source, std::vector<Diagnostic>& diagnostics);

// The maps of a map file, for checks on compiled data (`file` names it in findings).
MapSource MapSourceFromFile(const MapFile& maps, const std::string& file);

// Tiles outside the 18 x 11 sheet, floor on the outer edge of the 5 x 5 screen grid, and (with a
// scenario) event and entry lines that point at empty scenario lines.
void LintMaps(const MapSource& source, const ScenarioLines* scenario, std::vector<Diagnostic>& diagnostics);

MapFile CompileMaps(const MapSource& source);
// The source text of map `number`, with a legend the decompiler makes up. False when the map uses
// more different tiles than there are legend characters.
bool DecompileMap(const MapRecord& map, int number, std::string& text, std::string* error = nullptr);

}  // namespace orun
