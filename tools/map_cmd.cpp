// orun-tool map: compiles map sources into Orun.map, turns Orun.map back into sources, checks maps
// and draws a map or one screen to a PNG for people to look at.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "formats/map_file.h"
#include "formats/map_source.h"
#include "formats/scenario_source.h"
#include "graphics/picture_store.h"
#include "graphics/png_codec.h"
#include "graphics/surface.h"
#include "tools/commands.h"
#include "tools/verbs.h"

namespace orun {

namespace {

constexpr const char* kUsage =
    "usage: orun-tool map compile SRC... -o Orun.map [--scenario SCN]...\n"
    "       orun-tool map decompile Orun.map -o DIR\n"
    "       orun-tool map render MAPS [--map N] [--screen X,Y] -o PNG\n"
    "       orun-tool map lint SRC... [--scenario SCN]...\n"
    "  SRC, MAPS: map sources (.txt) or a compiled map file (.map)\n"
    "  SCN: scenario sources (.txt) or ORUN.DAT, to check event and entry lines\n";

// Tiles are drawn 40 pixels square. When the picture store has no kTileSheet, tiles get flat
// colours.
constexpr int kTile = 40;
constexpr const char* kTileSheet = "MAP03MG";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Options shared by all four verbs. screenX -1 means the whole map is drawn, and map defaults to
// 1.
struct Args {
  std::vector<std::string> inputs;
  std::vector<std::string> scenario;
  std::string output;
  int map = 1;
  int screenX = -1, screenY = -1;
};

bool ParseArgs(int argc, char** argv, Args& args) {
  // i starts at 2 because argv[0] is "map" and argv[1] is the verb.
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "-o" && hasValue) {
      args.output = argv[++i];
    } else if (a == "--scenario" && hasValue) {
      args.scenario.emplace_back(argv[++i]);
    } else if (a == "--map" && hasValue) {
      // Text that is not a number gives 0.
      args.map = std::atoi(argv[++i]);
    } else if (a == "--screen" && hasValue) {
      // Both X and Y must be 0 to 4, e.g. "2,3"; any other form is an error.
      if (std::sscanf(argv[++i], "%d,%d", &args.screenX, &args.screenY) != 2 || args.screenX < 0 || args.screenX > 4 ||
          args.screenY < 0 || args.screenY > 4) {
        std::fprintf(stderr, "map: --screen takes X,Y from 0,0 to 4,4\n");
        return false;
      }
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "map: unknown option %s\n", argv[i]);
      return false;
    } else {
      args.inputs.emplace_back(a);
    }
  }
  return true;
}

// The extension is compared ignoring case, so "MAPS.MAP" counts as compiled.
bool IsMapFileName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".map";
}

void Print(const std::vector<Diagnostic>& findings) {
  for (const Diagnostic& d : findings) std::fprintf(stderr, "%s\n", FormatDiagnostic(d).c_str());
}

// Maps from sources or compiled files; findings of the sources are added. A drawing may take a few
// maps out of a larger set, so only a whole set has to be numbered without gaps.
bool LoadMaps(const std::vector<std::string>& inputs, MapSource& source, std::vector<Diagnostic>& findings,
              bool wholeSet = true) {
  // A .map input must be the only input; it is read and turned into a source at once. Other paths
  // are collected, then read either as a whole set or one by one.
  std::vector<std::string> texts;
  for (const std::string& path : inputs) {
    if (!IsMapFileName(path)) {
      texts.push_back(path);
      continue;
    }
    if (inputs.size() != 1) {
      findings.push_back(
          {path, 0, Severity::Error, "a compiled map file is checked on its own, not with other inputs"});
      return false;
    }
    MapFile file;
    std::string error;
    if (!ReadMapFile(path, file, &error)) {
      // path.size() + 2 characters are dropped from the front of the error, since the finding
      // names the path itself.
      findings.push_back({path, 0, Severity::Error, error.substr(path.size() + 2)});
      return false;
    }
    source = MapSourceFromFile(file, path);
    return true;
  }
  if (wholeSet) {
    ReadMapSources(texts, source, findings);
    return !HasErrors(findings);
  }
  // One by one, an unreadable file adds an error but the rest are still parsed.
  for (const std::string& path : texts) {
    std::string content;
    if (!ReadWhole(path, content)) {
      findings.push_back({path, 0, Severity::Error, "cannot read the file"});
      continue;
    }
    ParseMapSource(path, content, source, findings);
  }
  return !HasErrors(findings);
}

// Reads the inputs and checks them; prints every finding. False on errors.
bool Check(const Args& args, MapSource& source, const char* action) {
  // The scenario is read only when the maps loaded. Linting runs only when both succeeded, and a
  // null scenario skips the line checks. Findings are printed in every case.
  std::vector<Diagnostic> findings;
  bool ok = LoadMaps(args.inputs, source, findings);
  ScenarioLines scenario;
  if (ok && !args.scenario.empty()) {
    ReadScenarioSources(args.scenario, scenario, findings);
    ok = !HasErrors(findings);
  }
  if (ok) LintMaps(source, args.scenario.empty() ? nullptr : &scenario, findings);
  Print(findings);
  int errors = 0, warnings = 0;
  // Anything that is not an error counts as a warning, and only errors fail.
  for (const Diagnostic& d : findings) (d.severity == Severity::Error ? errors : warnings)++;
  if (errors > 0) {
    std::fprintf(stderr, "map %s: %d error(s), %d warning(s)\n", action, errors, warnings);
    return false;
  }
  return true;
}

int Compile(const Args& args) {
  if (args.inputs.empty() || args.output.empty()) return Usage();
  MapSource source;
  if (!Check(args, source, "compile")) return 1;
  // Maps that check clean but hold none are refused, so no empty map file is written.
  if (source.maps.empty()) {
    std::fprintf(stderr, "map compile: the sources hold no map\n");
    return 1;
  }
  std::error_code ec;
  std::filesystem::path out(args.output);
  // A failure to create the folder is ignored here; WriteMapFile then reports the write failure.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  std::string error;
  if (!WriteMapFile(args.output, CompileMaps(source), &error)) {
    std::fprintf(stderr, "map compile: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Decompile(const Args& args) {
  if (args.inputs.size() != 1 || args.output.empty()) return Usage();
  MapFile file;
  std::string error;
  if (!ReadMapFile(args.inputs[0], file, &error)) {
    std::fprintf(stderr, "map decompile: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(args.output, ec);
  for (size_t i = 0; i < file.maps.size(); ++i) {
    std::string text;
    // Maps are numbered from 1, so the third map is written as map03.txt.
    if (!DecompileMap(file.maps[i], static_cast<int>(i) + 1, text, &error)) {
      std::fprintf(stderr, "map decompile: %s\n", error.c_str());
      return 1;
    }
    char name[32];
    std::snprintf(name, sizeof name, "map%02zu.txt", i + 1);
    if (!WriteWhole((std::filesystem::path(args.output) / name).string(), text)) {
      std::fprintf(stderr, "map decompile: cannot write %s in %s\n", name, args.output.c_str());
      return 1;
    }
  }
  std::printf("%zu map(s) written to %s\n", file.maps.size(), args.output.c_str());
  return 0;
}

int Lint(const Args& args) {
  // Lint refuses -o.
  if (args.inputs.empty() || !args.output.empty()) return Usage();
  MapSource source;
  return Check(args, source, "lint") ? 0 : 1;
}

// --- drawing -------------------------------------------------------------------------------------

// A flat colour per tile code when there is no sheet: floors light, obstacles dark, distinct hues.
Pixel FlatColour(int code) {
  // Codes off the sheet are magenta.
  if (!TileOnSheet(code)) return Rgb(255, 0, 255);
  // Multiplying scatters neighbouring codes into unlike hues. Each channel takes 7 bits (0 to
  // 127), so floors get 128 to 255 and obstacles 0 to 63.
  uint32_t h = static_cast<uint32_t>(code) * 2654435761u;
  int r = (h >> 8) & 0x7F, g = (h >> 16) & 0x7F, b = (h >> 24) & 0x7F;
  return TileIsFloor(code) ? Rgb(128 + r, 128 + g, 128 + b) : Rgb(r / 2, g / 2, b / 2);
}

// Digits of a 3 x 5 pixel font, one row per 3 bits.
constexpr uint16_t kDigits[10] = {075557, 026227, 071747, 071717, 055711, 074717, 074757, 071111, 075757, 075717};

// A number on a small plate at (x, y), each font pixel `scale` pixels wide.
void DrawNumber(Surface& s, int x, int y, int number, Pixel plate, Pixel ink, int scale = 2) {
  const std::string text = std::to_string(number);
  // Each digit takes 4 font columns (3 plus a gap) plus one margin, and the 7 rows are 5 of font
  // plus one margin above and below. Number 42 at scale 2 gives a plate 18 wide and 14 high.
  const int w = static_cast<int>(text.size()) * 4 * scale + scale, h = 7 * scale;
  s.FillRect(x, y, w, h, plate);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t glyph = kDigits[text[i] - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        // The bit is (4 - row) * 3 + (2 - col), so the top-left pixel is bit 14 and the
        // bottom-right is bit 0; the octal digits read rows top to bottom.
        if (glyph & (1 << ((4 - row) * 3 + (2 - col)))) {
          s.FillRect(x + scale + (static_cast<int>(i) * 4 + col) * scale, y + scale + row * scale, scale, scale, ink);
        }
      }
    }
  }
}

// A frame of `thickness` pixels just inside the rectangle.
void Frame(Surface& s, int x, int y, int w, int h, int thickness, Pixel colour) {
  // The four strips overlap at the corners.
  s.FillRect(x, y, w, thickness, colour);
  s.FillRect(x, y + h - thickness, w, thickness, colour);
  s.FillRect(x, y, thickness, h, colour);
  s.FillRect(x + w - thickness, y, thickness, h, colour);
}

void DrawScreen(Surface& out, int ox, int oy, const MapRecord& map, int sx, int sy, const Surface* sheet) {
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) {
      const int code = map.tiles[MapCellIndex(sx, sy, c, r)];
      const int x = ox + c * kTile, y = oy + r * kTile;
      if (sheet && TileOnSheet(code)) {
        // The last two arguments are code / 128 * 40 and code % 128 * 40, e.g. code 130 gives 40
        // and 80.
        out.BitBlt(x, y, kTile, kTile, *sheet, code / 128 * kTile, code % 128 * kTile);
      } else {
        out.FillRect(x, y, kTile, kTile, FlatColour(code));
      }
    }
  }
  // Event cells: a red frame and the line they run.
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) {
      const int e = map.events[MapCellIndex(sx, sy, c, r)];
      if (!e) continue;
      const int x = ox + c * kTile, y = oy + r * kTile;
      Frame(out, x + 1, y + 1, kTile - 2, kTile - 2, 2, Rgb(255, 0, 0));
      // The plate is 14 high, so at y + 40 - 17 it ends 3 pixels above the cell's bottom edge.
      DrawNumber(out, x + 3, y + kTile - 17, e, Rgb(160, 0, 0), kWhite);
    }
  }
  // The entry line on a yellow plate in the top-left corner.
  if (const int e = map.entry[ScreenIndex(sx, sy)]) {
    Frame(out, ox, oy, kScreenColumns * kTile, kScreenRows * kTile, 2, Rgb(255, 220, 0));
    DrawNumber(out, ox + 4, oy + 4, e, Rgb(255, 220, 0), kBlack, 3);
  }
}

// Loads the inputs without needing a whole set, picks the map by number and draws either one
// screen or the whole map. If a number repeats, the last match is drawn.
int Render(const Args& args) {
  if (args.inputs.empty() || args.output.empty()) return Usage();
  MapSource source;
  std::vector<Diagnostic> findings;
  bool ok = LoadMaps(args.inputs, source, findings, false);
  Print(findings);
  if (!ok) return 1;
  const SourceMap* chosen = nullptr;
  for (const SourceMap& m : source.maps) {
    if (m.number == args.map) chosen = &m;
  }
  if (!chosen) {
    std::fprintf(stderr, "map render: the input holds no map %d\n", args.map);
    return 1;
  }
  const MapRecord& map = chosen->record;
  PictureStore pictures;
  const Surface* sheet = pictures.Has(kTileSheet) ? pictures.Find(kTileSheet) : nullptr;
  const int screenW = kScreenColumns * kTile, screenH = kScreenRows * kTile;
  Surface out;
  // screenX is 0 or more only when --screen was parsed, which always sets both coordinates.
  if (args.screenX >= 0) {
    out = Surface(screenW, screenH);
    DrawScreen(out, 0, 0, map, args.screenX, args.screenY, sheet);
  } else {
    // The whole map is kMapScreensAcross screens each way, each screen drawn at its offset.
    out = Surface(screenW * kMapScreensAcross, screenH * kMapScreensAcross);
    for (int sy = 0; sy < kMapScreensAcross; ++sy) {
      for (int sx = 0; sx < kMapScreensAcross; ++sx) DrawScreen(out, sx * screenW, sy * screenH, map, sx, sy, sheet);
    }
    // Screen borders, so the 5 x 5 grid reads at a glance.
    for (int k = 1; k < kMapScreensAcross; ++k) {
      // White lines are drawn over the tiles at each seam between screens.
      out.Line(k * screenW, 0, k * screenW, out.Height() - 1, kWhite);
      out.Line(0, k * screenH, out.Width() - 1, k * screenH, kWhite);
    }
  }
  std::string error;
  if (!WritePngFile(args.output, out, &error)) {
    std::fprintf(stderr, "map render: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int MapCommand(int argc, char** argv) {
  Args args;
  // Options are parsed before the verb is looked up, so a bad option prints usage even for an
  // unknown verb.
  if (argc < 2 || !ParseArgs(argc, argv, args)) return Usage();
  auto run = FindVerb<int (*)(const Args&)>(
      {{"compile", Compile}, {"decompile", Decompile}, {"render", Render}, {"lint", Lint}}, argv[1]);
  return run ? run(args) : Usage();
}

}  // namespace orun
