#include "formats/map_source.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "base/files.h"
#include "formats/command_table.h"

namespace orun {

namespace {

// These indexes match the `side` values 0..3 and the order of `outer` in LintMaps.
constexpr const char* kSideNames[] = {"top", "bottom", "left", "right"};

// Splitting on white space means no word is ever empty, so callers may read `w[k][0]`.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// At most 7 characters means stol cannot overflow. A leading '-' is allowed, but '+' and spaces
// are not, and a lone "-" fails; "-32768" passes, while "12345678" is rejected.
bool ParseInt(const std::string& s, long& v) {
  if (s.empty() || s.size() > 7) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  }
  v = std::stol(s);
  return true;
}

// The text is split at its first comma: "3,0" gives 3 and 0, and "3,0,1" fails because "0,1" is
// not a number.
bool ParsePair(const std::string& s, long& a, long& b) {
  size_t comma = s.find(',');
  return comma != std::string::npos && ParseInt(s.substr(0, comma), a) && ParseInt(s.substr(comma + 1), b);
}

// Only the visible characters '!'..'~' qualify, so a space can never be a legend character; EndMap
// leaves spaces at the fill tile.
bool IsLegendChar(const std::string& w) {
  return w.size() == 1 && w[0] > ' ' && w[0] < 127;
}

// A non-negative code is written as sheet column,row, so 385 becomes "3,1". A negative code stays
// a plain number, which the tile statement reads back as a code.
std::string CodeText(int code) {
  if (code < 0) return std::to_string(code);
  return std::to_string(code / 128) + "," + std::to_string(code % 128);
}

// Parses one source file; keeps the state of the map being read.
class Parser {
 public:
  Parser(const std::string& file, MapSource& source, std::vector<Diagnostic>& out)
      : file_(file), source_(source), out_(out) {}

  // All lines are stored first because ReadGrid advances `at_` itself to consume a screen's rows.
  // The first line loses a UTF-8 byte order mark, and the final EndMap closes the last map.
  void Run(const std::string& content) {
    std::istringstream in(content);
    std::string raw;
    while (std::getline(in, raw)) lines_.push_back(raw);
    if (!lines_.empty() && lines_[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines_[0].erase(0, 3);
    for (at_ = 0; at_ < lines_.size(); ++at_) Statement(Trim(lines_[at_]));
    EndMap();
  }

 private:
  // Line numbers are 1-based. While ReadGrid runs, this names the grid row it is reading.
  int LineNo() const { return static_cast<int>(at_) + 1; }
  void Error(const std::string& text, int line = -1) {
    out_.push_back({file_, line < 0 ? LineNo() : line, Severity::Error, text});
  }

  // Drops a trailing '#' comment after `needed` words; false (with an error) for other extra words.
  bool Arity(std::vector<std::string>& w, size_t needed, size_t optional = 0) {
    // Past the required words, up to `optional` more are taken until a word starts with '#'. For
    // "screen 1,2 entry 40 # note", k reaches 4 and w[4] is "#", so the comment is accepted.
    size_t k = needed;
    while (k < w.size() && k < needed + optional && w[k][0] != '#') ++k;
    if (k < needed) {
      Error("'" + w[0] + "' takes " + std::to_string(needed - 1) + (needed == 2 ? " word" : " words") + " after it");
      return false;
    }
    if (k < w.size() && w[k][0] != '#') {
      Error("unexpected '" + w[k] + "' after '" + w[0] + "' (a comment starts with '#')");
      return false;
    }
    // The resize drops the trailing comment so that callers see only the statement's words.
    w.resize(k);
    return true;
  }

  void Statement(const std::string& line) {
    if (line.empty() || line[0] == '#') return;
    std::vector<std::string> w = Words(line);
    if (w.empty()) return;  // only white space the trim leaves (a vertical tab, a form feed)
    const std::string key = w[0];
    if (key == "map") {
      if (!Arity(w, 2)) return;
      long n = 0;
      // A map number must be 1..32767, the positive range of the int16 map count.
      if (!ParseInt(w[1], n) || n < 1 || n > 32767) return Error("a map number is 1 or more");
      // EndMap reads `current_`, `legend_`, `fillChar_` and `grids_`, so it must run before they
      // are reset for the new map.
      EndMap();
      current_ = SourceMap{};
      current_.number = static_cast<int>(n);
      current_.file = file_;
      current_.line = LineNo();
      inMap_ = true;
      legend_.clear();
      fillChar_ = 0;
      grids_.clear();
      screen_ = -1;
      return;
    }
    // Every statement other than "map" needs an open map.
    if (!inMap_) return Error("'" + key + "' before the first 'map' statement");
    if (key == "tile") {
      if (!Arity(w, 3)) return;
      if (!IsLegendChar(w[1])) return Error("a legend character is one visible ASCII character, not '" + w[1] + "'");
      long a = 0, b = 0;
      int code = 0;
      // A pair such as "3,0" gives TileCode 384, while a plain number such as -1 is taken as is.
      // Columns up to 255 and rows up to 127 are accepted even though the sheet is 18 x 11;
      // 255,127 gives 32767, which still fits int16, and LintMaps reports off-sheet codes.
      if (ParsePair(w[2], a, b)) {
        if (a < 0 || a > 255 || b < 0 || b > 127) return Error("sheet column,row out of range: " + w[2]);
        code = TileCode(static_cast<int>(a), static_cast<int>(b));
      } else if (ParseInt(w[2], a) && a >= -32768 && a <= 32767) {
        code = static_cast<int>(a);
      } else {
        return Error("a tile is a sheet column,row such as 3,0 or a tile code, not '" + w[2] + "'");
      }
      if (legend_.count(w[1][0])) return Error("the legend character '" + w[1] + "' is already defined");
      legend_[w[1][0]] = {code, LineNo()};
      // try_emplace keeps the first line that defined a code; LintMaps points there, so two
      // characters with the same code report at the earlier one.
      current_.tileLine.try_emplace(code, LineNo());
      return;
    }
    if (key == "fill") {
      if (!Arity(w, 2)) return;
      if (!IsLegendChar(w[1])) return Error("'fill' takes one legend character");
      // A later fill in the same map replaces an earlier one; the character is resolved only in
      // EndMap.
      fillChar_ = w[1][0];
      current_.fillLine = LineNo();
      return;
    }
    if (key == "screen") {
      // Accepts "screen X,Y" or "screen X,Y entry N".
      if (!Arity(w, 2, 2)) return;
      long x = 0, y = 0, entry = 0;
      if (!ParsePair(w[1], x, y) || x < 0 || x > 4 || y < 0 || y > 4) {
        return Error("a screen is written column,row from 0,0 to 4,4, not '" + w[1] + "'");
      }
      // Three words means "entry" came without a number; with four words, the third must be
      // exactly "entry".
      if (w.size() == 3 || (w.size() == 4 && w[2] != "entry"))
        return Error("after the screen comes 'entry' and a line number");
      if (w.size() == 4 && (!ParseInt(w[3], entry) || entry < 1 || entry > kMaxScenarioLine)) {
        return Error("an entry line is a scenario line number 1.." + std::to_string(kMaxScenarioLine));
      }
      int s = ScreenIndex(static_cast<int>(x), static_cast<int>(y));
      // A screen line of 0 means unwritten, since line numbers start at 1.
      if (current_.screenLine[s]) {
        return Error("screen " + w[1] + " is already written at line " + std::to_string(current_.screenLine[s]));
      }
      current_.screenLine[s] = LineNo();
      // With no entry clause, `entry` stays 0, which means no entry line.
      current_.record.entry[s] = static_cast<int16_t>(entry);
      // Following "event" statements attach to this screen until another screen or map statement.
      screen_ = s;
      ReadGrid(s);
      return;
    }
    if (key == "event") {
      if (!Arity(w, 3)) return;
      if (screen_ < 0) return Error("'event' belongs after a screen's grid");
      long c = 0, r = 0, n = 0;
      if (!ParsePair(w[1], c, r) || c < 0 || c >= kScreenColumns || r < 0 || r >= kScreenRows) {
        return Error("an event cell is column,row from 0,0 to 14,9, not '" + w[1] + "'");
      }
      if (!ParseInt(w[2], n) || n < 1 || n > kMaxScenarioLine) {
        return Error("an event line is a scenario line number 1.." + std::to_string(kMaxScenarioLine));
      }
      // For screen 1,2 and cell 3,4 the index is 1 + 5*2 + 25*3 + 375*4 = 1586.
      int cell = MapCellIndex(screen_ % kMapScreensAcross, screen_ / kMapScreensAcross, static_cast<int>(c),
                              static_cast<int>(r));
      if (current_.eventLine.count(cell)) {
        return Error("cell " + w[1] + " already has an event at line " + std::to_string(current_.eventLine[cell]));
      }
      current_.eventLine[cell] = LineNo();
      current_.record.events[cell] = static_cast<int16_t>(n);
      return;
    }
    Error("unknown statement '" + key + "' (map, fill, tile, screen, event)");
  }

  // The 10 lines after a screen statement are its rows, whatever they hold.
  void ReadGrid(int screen) {
    Grid grid;
    grid.screen = screen;
    for (int r = 0; r < kScreenRows; ++r) {
      // Advancing the shared index keeps the grid rows from being read as statements by Run.
      ++at_;
      // `at_` now equals the line count, which is the 1-based number of the file's last line.
      // Setting it to the end stops Run's loop, and the unfinished grid is not stored.
      if (at_ >= lines_.size()) {
        Error("the screen needs " + std::to_string(kScreenRows) + " rows; the file ends after " + std::to_string(r),
              static_cast<int>(at_));
        at_ = lines_.size();
        return;
      }
      // The row is the first word; a '#' comment may stand beside it.
      std::vector<std::string> words = Words(lines_[at_]);
      // Rows are split on white space like statements, so a space inside a row leaves an extra
      // word and triggers the error below.
      std::string row = words.empty() ? "" : words[0];
      if (words.size() > 1 && words[1][0] != '#') {
        Error("unexpected '" + words[1] + "' beside row " + std::to_string(r) +
              " of the screen (a comment starts with '#')");
      }
      if (row.size() != static_cast<size_t>(kScreenColumns)) {
        Error("row " + std::to_string(r) + " of the screen has " + std::to_string(row.size()) +
              " characters instead of " + std::to_string(kScreenColumns));
      }
      // Short rows are padded with spaces and long rows cut to 15, so EndMap can always read 15
      // columns; the padded cells keep the fill tile.
      row.resize(kScreenColumns, ' ');
      grid.rows[r] = row;
      grid.lines[r] = LineNo();
    }
    grids_.push_back(grid);
  }

  // Resolves the legend now that the whole map has been read.
  void EndMap() {
    // The guard means a map is closed once, whether by the next map statement or by the end of
    // Run.
    if (!inMap_) return;
    inMap_ = false;
    int fillCode = 0;
    if (fillChar_) {
      auto it = legend_.find(fillChar_);
      if (it == legend_.end()) {
        Error(std::string("'fill' uses '") + fillChar_ + "', which the legend does not define", current_.fillLine);
      } else {
        fillCode = it->second.code;
      }
    }
    // Screens never written keep the fill code, or tile 0 when the map has no fill.
    current_.record.tiles.fill(static_cast<int16_t>(fillCode));
    std::set<char> reported;  // each unknown character once per map
    for (const Grid& g : grids_) {
      const int sx = g.screen % kMapScreensAcross, sy = g.screen / kMapScreensAcross;
      for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) {
          char ch = g.rows[r][c];
          auto it = legend_.find(ch);
          if (it == legend_.end()) {
            // A character with no legend entry leaves the fill in its cell.
            if (ch != ' ' && reported.insert(ch).second) {
              Error(std::string("the legend does not define '") + ch + "'", g.lines[r]);
            }
            continue;
          }
          current_.record.tiles[MapCellIndex(sx, sy, c, r)] = static_cast<int16_t>(it->second.code);
        }
      }
    }
    // `source_` is shared by every file parsed into it, so this catches a map number repeated
    // across files. The later map is reported at its own line and dropped, and the first one is
    // kept.
    for (auto& m : source_.maps) {
      if (m.number == current_.number) {
        Error("map " + std::to_string(current_.number) + " is already written at " + m.file + ":" +
                  std::to_string(m.line),
              current_.line);
        return;
      }
    }
    source_.maps.push_back(current_);
  }

  struct LegendEntry {
    int code;
    int line;
  };
  struct Grid {
    int screen = 0;
    std::array<std::string, kScreenRows> rows;
    std::array<int, kScreenRows> lines{};
  };

  std::string file_;
  MapSource& source_;
  std::vector<Diagnostic>& out_;
  std::vector<std::string> lines_;
  size_t at_ = 0;
  bool inMap_ = false;
  SourceMap current_;
  // The legend belongs to one map; each map statement clears it.
  std::map<char, LegendEntry> legend_;
  char fillChar_ = 0;
  std::vector<Grid> grids_;
  int screen_ = -1;
};

// The place of a screen in findings: its statement, or the map's fill (or the map) when not written.
int ScreenPlace(const SourceMap& m, int screen) {
  // When the screen was never written, the fill line is used if there is one, otherwise the map
  // statement.
  if (m.screenLine[screen]) return m.screenLine[screen];
  return m.fillLine ? m.fillLine : m.line;
}

std::string ScreenName(int screen) {
  return std::to_string(screen % kMapScreensAcross) + "," + std::to_string(screen / kMapScreensAcross);
}

std::string ListNumbers(const std::vector<int>& v) {
  std::string s;
  for (int n : v) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

}  // namespace

// Only appends to `source` and `diagnostics`; sorting and the gap check come from FinishMapSource.
void ParseMapSource(const std::string& file, const std::string& content, MapSource& source,
                    std::vector<Diagnostic>& diagnostics) {
  Parser(file, source, diagnostics).Run(content);
}

void ReadMapSources(const std::vector<std::string>& paths, MapSource& source, std::vector<Diagnostic>& diagnostics) {
  for (const std::string& path : paths) {
    std::string content;
    if (!ReadWhole(path, content)) {
      diagnostics.push_back({path, 0, Severity::Error, "cannot read the file"});
      continue;
    }
    ParseMapSource(path, content, source, diagnostics);
  }
  FinishMapSource(source, diagnostics);
}

// Gaps are reported at the first map after each gap, one finding per gap: maps 1, 2 and 5 give a
// single error at map 5 naming map 3.
void FinishMapSource(MapSource& source, std::vector<Diagnostic>& diagnostics) {
  std::sort(source.maps.begin(), source.maps.end(),
            [](const SourceMap& a, const SourceMap& b) { return a.number < b.number; });
  int expected = 1;
  for (const SourceMap& m : source.maps) {
    if (m.number != expected) {
      diagnostics.push_back({m.file, m.line, Severity::Error,
                             "map " + std::to_string(expected) + " is missing before map " + std::to_string(m.number) +
                                 ": maps are numbered from 1 without gaps"});
      // Jumping `expected` ahead keeps the maps after a gap from being reported again.
      expected = m.number;
    }
    ++expected;
  }
}

// Each map's label carries its map number so that findings can name it without source lines.
MapSource MapSourceFromFile(const MapFile& maps, const std::string& file) {
  MapSource source;
  for (size_t i = 0; i < maps.maps.size(); ++i) {
    SourceMap m;
    m.number = static_cast<int>(i) + 1;
    m.file = file + " (map " + std::to_string(m.number) + ")";
    m.record = maps.maps[i];
    source.maps.push_back(std::move(m));
  }
  return source;
}

void LintMaps(const MapSource& source, const ScenarioLines* scenario, std::vector<Diagnostic>& diagnostics) {
  // Findings are gathered locally and sorted before being appended, so entries already in
  // `diagnostics` keep their order.
  std::vector<Diagnostic> found;
  for (const SourceMap& m : source.maps) {
    auto add = [&](int line, const std::string& text) { found.push_back({m.file, line, Severity::Error, text}); };
    const std::string mapName = "map " + std::to_string(m.number);
    // Tiles the sheet does not have.
    std::set<int> codes(m.record.tiles.begin(), m.record.tiles.end());
    for (int code : codes) {
      if (TileOnSheet(code)) continue;
      auto legend = m.tileLine.find(code);
      add(legend != m.tileLine.end() ? legend->second : m.line,
          mapName + ": tile " + CodeText(code) + " (code " + std::to_string(code) + ") is outside the " +
              std::to_string(kSheetColumns) + " x " + std::to_string(kSheetRows) + " tile sheet");
    }
    // Floor on the outer edge: the party could walk off the map.
    for (int s = 0; s < kMapScreens; ++s) {
      const int sx = s % kMapScreensAcross, sy = s / kMapScreensAcross;
      // The flags follow the order of kSideNames, so a corner screen checks two sides.
      const bool outer[4] = {sy == 0, sy == kMapScreensAcross - 1, sx == 0, sx == kMapScreensAcross - 1};
      for (int side = 0; side < 4; ++side) {
        if (!outer[side]) continue;
        const bool across = side < 2;  // top and bottom run along the columns
        const int count = across ? kScreenColumns : kScreenRows;
        std::vector<int> open;
        for (int k = 0; k < count; ++k) {
          // For top and bottom, k runs over the columns of row 0 or row 9; for left and right, it
          // runs over the rows of column 0 or column 14.
          int c = across ? k : (side == 2 ? 0 : kScreenColumns - 1);
          int r = across ? (side == 0 ? 0 : kScreenRows - 1) : k;
          int cell = MapCellIndex(sx, sy, c, r);
          // A floor cell that carries an event line is not counted as open.
          if (TileIsFloor(m.record.tiles[cell]) && m.record.events[cell] == 0) open.push_back(k);
        }
        if (!open.empty()) {
          add(ScreenPlace(m, s), mapName + ", screen " + ScreenName(s) + ": the " + kSideNames[side] +
                                     " edge of the map is open at " + (across ? "columns " : "rows ") +
                                     ListNumbers(open) + " (floor there lets the party walk off the map)");
        }
      }
    }
    // With no scenario given, the entry and event line checks are skipped.
    if (!scenario) continue;
    // A line counts as empty when the scenario has no record of it and it is not a built-in line.
    auto empty = [&](int line) { return !scenario->count(line) && !IsBuiltinLine(line); };
    for (int s = 0; s < kMapScreens; ++s) {
      int e = m.record.entry[s];
      if (e != 0 && empty(e)) {
        add(ScreenPlace(m, s),
            mapName + ", screen " + ScreenName(s) + ": entry line " + std::to_string(e) + " is empty in the scenario");
      }
    }
    for (int cell = 0; cell < kMapCells; ++cell) {
      int e = m.record.events[cell];
      if (e == 0 || !empty(e)) continue;
      // This inverts MapCellIndex: for cell 1586, 1586 % 25 = 11 gives screen 1,2, (1586 / 25) %
      // 15 = 3 gives the column, and 1586 / 375 = 4 gives the row.
      const int s = cell % kMapScreens, c = (cell / kMapScreens) % kScreenColumns,
                r = cell / (kMapScreens * kScreenColumns);
      auto at = m.eventLine.find(cell);
      add(at != m.eventLine.end() ? at->second : ScreenPlace(m, s),
          mapName + ", screen " + ScreenName(s) + ", cell " + std::to_string(c) + "," + std::to_string(r) +
              ": event line " + std::to_string(e) + " is empty in the scenario");
    }
  }
  SortDiagnostics(found);
  diagnostics.insert(diagnostics.end(), found.begin(), found.end());
}

MapFile CompileMaps(const MapSource& source) {
  MapFile out;
  // The vector position becomes the map number (index i is map i + 1), so the maps should already
  // be sorted and gap-free by FinishMapSource.
  for (const SourceMap& m : source.maps) out.maps.push_back(m.record);
  return out;
}

// Writes the map in the statement form the Parser reads: a map line, an optional fill, the legend,
// then the screens that are not plain fill, each with its grid and event statements.
bool DecompileMap(const MapRecord& map, int number, std::string& text, std::string* error) {
  // Legend characters by kind: floors look light, obstacles dense.
  const std::string floorPool = ".,:;'`_-\"abcdefghijklmnopqrstuvwxyz";
  const std::string wallPool = "#%&@*+=~^!$?/|\\<>()[]{}ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::set<int> codes(map.tiles.begin(), map.tiles.end());

  // The fill: the tile that makes the most screens plain (one tile, no events, no entry line).
  std::map<int, int> plainScreens;
  std::array<int, kMapScreens> plainCode;
  for (int s = 0; s < kMapScreens; ++s) {
    const int sx = s % kMapScreensAcross, sy = s / kMapScreensAcross;
    int code = map.tiles[MapCellIndex(sx, sy, 0, 0)];
    bool plain = map.entry[s] == 0;
    for (int r = 0; r < kScreenRows && plain; ++r) {
      for (int c = 0; c < kScreenColumns && plain; ++c) {
        int cell = MapCellIndex(sx, sy, c, r);
        plain = map.tiles[cell] == code && map.events[cell] == 0;
      }
    }
    // -100000 marks a screen as not plain; no int16 code can equal it.
    plainCode[s] = plain ? code : -100000;
    if (plain) ++plainScreens[code];
  }
  int fill = 0;
  int best = 0;
  for (auto [code, n] : plainScreens) {
    // Because std::map iterates in ascending code order, the strict comparison keeps the lowest
    // code on ties; with codes 0 and 384 plain on 3 screens each, the fill is 0.
    if (n > best) best = n, fill = code;
  }

  std::map<int, char> legend;
  std::set<char> used;
  size_t nextFloor = 0, nextWall = 0;
  // Characters are assigned in ascending code order: floor codes draw from floorPool, and all
  // other codes, including off-sheet ones, from wallPool. When a pool runs out, any unused
  // character from '!' to '~' is taken, so this fails only for more than 94 distinct codes.
  for (int code : codes) {
    bool floor = TileOnSheet(code) && TileIsFloor(code);
    const std::string& pool = floor ? floorPool : wallPool;
    size_t& next = floor ? nextFloor : nextWall;
    char ch = 0;
    while (next < pool.size() && !ch) {
      if (!used.count(pool[next])) ch = pool[next];
      ++next;
    }
    for (char c = '!'; c < 127 && !ch; ++c) {
      if (!used.count(c)) ch = c;
    }
    if (!ch) {
      if (error)
        *error = "map " + std::to_string(number) + " uses more different tiles than there are legend characters";
      return false;
    }
    used.insert(ch);
    legend[code] = ch;
  }

  std::ostringstream out;
  out << "map " << number << "\n";
  // A fill is written only when at least one screen is plain; otherwise every screen is written in
  // full.
  const bool useFill = best > 0;
  if (useFill) out << "fill " << legend[fill] << "\n";
  for (auto [code, ch] : legend) out << "tile " << ch << " " << CodeText(code) << "\n";
  for (int s = 0; s < kMapScreens; ++s) {
    // These screens are skipped because the parser's fill restores them.
    if (useFill && plainCode[s] == fill) continue;
    if (!useFill && plainCode[s] == 0) continue;  // an unwritten screen is tile 0
    const int sx = s % kMapScreensAcross, sy = s / kMapScreensAcross;
    out << "\nscreen " << sx << "," << sy;
    if (map.entry[s]) out << " entry " << map.entry[s];
    out << "\n";
    for (int r = 0; r < kScreenRows; ++r) {
      // Every code in `tiles` was put in the legend above, so this lookup never adds an entry.
      for (int c = 0; c < kScreenColumns; ++c) out << legend[map.tiles[MapCellIndex(sx, sy, c, r)]];
      out << "\n";
    }
    // Events follow the grid, so the parser attaches them to this screen.
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenColumns; ++c) {
        int e = map.events[MapCellIndex(sx, sy, c, r)];
        if (e) out << "event " << c << "," << r << " " << e << "\n";
      }
    }
  }
  text = out.str();
  return true;
}

}  // namespace orun
