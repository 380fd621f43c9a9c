// Which folder may include which. The layers, from the bottom:
//   leaves   base; assets; graphics, audio, formats, platform, ui (each on base and the ones listed)
//   ground   core: the game object, its state and data files, on the leaves
//   game     on core, in a stack from the bottom: screen (every drawing: map, sky, battle, message
//            window, panels), music, party (its records, growth, magic), battle, field, script,
//            save, menus (the field's command menu and its panels); a few named includes run back
//            up. The rules that compute and return (the party's spell table and growth, the
//            battle's damage and spell effects) stand on base, the ground's plain data and the
//            rules at or below them.
//   program  app: start-up, title and exit, on the game
// The fuzz targets, like the tools, may use every layer.
// The desktop backends stand beside the program: platform/sdl, platform/ttf, platform/common and
// platform/headless fill in the backend the core is given. The content generators (data/) use the
// leaves only; the tools, tests and benchmarks may use everything. Only the backends may include
// the desktop library, and only the audio layer the synthesizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_game.h"

namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, std::set<std::string>>;

const std::set<std::string> kLeaves = {"base", "assets", "graphics", "audio", "formats", "platform", "ui"};
// The game layer's folders from the bottom: each may include the ground and the folders below it.
const std::vector<std::string> kGameStack = {"screen", "music", "party", "battle", "field", "script", "save", "menus"};
const std::set<std::string> kGame(kGameStack.begin(), kGameStack.end());
// The includes that run back up the game's stack, where the game's nature asks for them.
const std::set<std::string> kBackArrows = {
    "battle/battle.cpp: save/save_load.h",         // a lost battle loads the last save
    "field/core_mode.cpp: script/run_script.h",    // a core room's event runs its scene
    "field/field_step.cpp: script/run_script.h",   // a map cell's event runs its scene
    "field/input.cpp: menus/command_menu.h",       // the field's menu key opens the command menu
    "script/save_commands.cpp: save/save_load.h",  // a save point's scene saves the game
};
// The ground's plain data: state the rules read and write, with no Game, window or backend in it.
// These headers include only standard headers, base and each other.
const std::set<std::string> kPlainData = {
    "core/game_state.h",
    "core/battle_state.h",
    "core/monster_record.h",
    "core/flags.h",
    "core/map_state.h",
    "core/model.h",
    "formats/map_file.h",
};
// Rules inside the game layer that compute and return: they see no Game, no screen and no waits,
// only base, the plain data and the rules of their own folder or one below it, so they can be
// checked alone.
const std::set<std::string> kRules = {
    "party/spell_table.h",   "party/spell_table.cpp",   "party/growth_rules.h",        "party/growth_rules.cpp",
    "battle/damage_rules.h", "battle/damage_rules.cpp", "battle/spell_effect_rules.h", "battle/spell_effect_rules.cpp",
    "battle/battle_model.h", "battle/battle_stage.h",  "battle/battle_rules.h",        "battle/battle_rules.cpp",
    "battle/walk_rules.h",   "battle/walk_rules.cpp",   "battle/command_rules.h",      "battle/command_rules.cpp",
    "battle/cast_rules.h",   "battle/cast_rules.cpp",   "battle/monster_rules.h",      "battle/monster_rules.cpp",
    "battle/setup_rules.h",  "battle/setup_rules.cpp",  "battle/round_rules.h",        "battle/round_rules.cpp",
    "battle/quiet_stage.h",  "battle/quiet_stage.cpp",  "party/growth.h",              "party/growth.cpp",
    "field/step_rules.h",    "field/step_rules.cpp",    "field/core_rules.h",          "field/core_rules.cpp",
};

std::set<std::string> Join(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

// The place of a game folder's file in the stack, from 0 at the bottom.
size_t StackPlace(const std::string& file) {
  std::string folder = file.substr(0, file.find('/'));
  return static_cast<size_t>(std::find(kGameStack.begin(), kGameStack.end(), folder) - kGameStack.begin());
}

// The rules a rule may include: those of its own folder and of the folders below it.
std::set<std::string> RulesAtOrBelow(const std::string& file) {
  std::set<std::string> rules;
  for (const auto& other : kRules) {
    if (StackPlace(other) <= StackPlace(file)) rules.insert(other);
  }
  return rules;
}

// Folder → the folders its sources may include besides itself; single file → every folder or file
// it may include, its own folder not implied.
Table Layers() {
  std::set<std::string> ground = Join({kLeaves, {"core"}});
  std::set<std::string> game = Join({ground, kGame});
  std::set<std::string> everything =
      Join({game, {"app", "platform/common", "platform/ttf", "platform/headless", "platform/sdl"}});
  Table t = {
      {"base", {}},
      {"assets", {}},
      {"graphics", {"base", "assets"}},
      {"audio", {"base"}},
      {"formats", {"base", "graphics", "assets"}},
      {"platform", {"base", "graphics"}},
      {"ui", {"base", "graphics", "platform"}},
      {"core", kLeaves},
      {"app", game},
      {"platform/common", {"base"}},
      {"platform/ttf", {"base", "graphics", "platform"}},
      {"platform/headless", {"base", "graphics", "audio", "platform", "platform/common", "platform/ttf"}},
      {"platform/sdl", {"base", "graphics", "audio", "platform", "platform/common", "platform/ttf"}},
      // The program's entry makes the game on the desktop backend and runs it.
      {"platform/sdl/main.cpp", everything},
      {"data", {"base", "graphics", "audio", "formats", "assets"}},
      {"tools", everything},
      {"bench", everything},
      {"fuzz", everything},
      {"tests", Join({everything, {"data", "tests"}})},
  };
  std::set<std::string> below = ground;
  for (const auto& folder : kGameStack) {
    t[folder] = below;
    below.insert(folder);
  }
  for (const auto& file : kPlainData) t[file] = Join({{"base"}, kPlainData});
  for (const auto& file : kRules) t[file] = Join({{"base"}, kPlainData, RulesAtOrBelow(file)});
  return t;
}

// "platform/sdl/x.cpp" → "platform/sdl"; "core/game.h" → "core".
std::string FolderOf(const std::string& path) {
  std::string first = path.substr(0, path.find('/'));
  if (first != "platform") return first;
  size_t second = path.find('/', first.size() + 1);
  if (second == std::string::npos) return "platform";
  return path.substr(0, second);
}

// An include without a folder names a file beside the including one.
std::string Resolved(const std::string& rel, const std::string& target) {
  size_t slash = rel.rfind('/');
  if (target.find('/') != std::string::npos || slash == std::string::npos) return target;
  return rel.substr(0, slash + 1) + target;
}

// Every quoted include under root that the table does not allow, as "file:line: include".
// A source in a folder the table does not know is reported too, so a new folder gets a place.
std::vector<std::string> UpwardIncludes(const fs::path& root, const Table& table) {
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).generic_string();
    // Hidden folders and build trees (whatever their name) hold no sources of ours.
    if (it->is_directory() && (rel[0] == '.' || fs::exists(it->path() / "CMakeCache.txt"))) {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::string folder = FolderOf(rel);
    auto rule = table.find(rel);
    bool ownRule = rule != table.end();
    if (!ownRule) rule = table.find(folder);
    if (rule == table.end()) {
      found.push_back(rel + ": folder '" + folder + "' has no place in the layers");
      continue;
    }
    std::ifstream in(it->path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, quoted)) continue;
      std::string target = Resolved(rel, m[1].str());
      std::string to = FolderOf(target);
      if ((to == folder && !ownRule) || rule->second.count(to) > 0 || rule->second.count(target) > 0) continue;
      found.push_back(rel + ":" + std::to_string(number) + ": " + target);
    }
  }
  return found;
}

// "field/input.cpp:12: menus/command_menu.h" → "field/input.cpp: menus/command_menu.h".
std::string WithoutLineNumber(const std::string& found) {
  static const std::regex numbered(R"(^([^:]+):\d+: (.*)$)");
  std::smatch m;
  return std::regex_match(found, m, numbered) ? m[1].str() + ": " + m[2].str() : found;
}

TEST(Boundary, NoIncludePointsUpward) {
  std::vector<std::string> wrong;
  std::set<std::string> arrows;
  for (const auto& f : UpwardIncludes(ORUN_SOURCE_DIR, Layers())) {
    std::string arrow = WithoutLineNumber(f);
    if (kBackArrows.count(arrow) > 0) {
      arrows.insert(arrow);
    } else {
      wrong.push_back(f);
    }
  }
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string all;
    for (const auto& f : wrong) all += f + "\n";
    return all;
  }();
  // The list stays exact: an arrow that is gone comes off it.
  EXPECT_EQ(arrows, kBackArrows);
}

TEST(Boundary, TheCheckCatchesAnUpwardIncludeAndAnUnplacedFolder) {
  orun::test::TempDir dir;
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((fs::path(dir.Path()) / rel).parent_path());
    std::ofstream(fs::path(dir.Path()) / rel) << text;
  };
  write("base/text.h", "#pragma once\n#include \"base/files.h\"\n#include <string>\n");
  write("core/game.h", "#include \"base/text.h\"\n#include \"ui/form.h\"\n");
  write("graphics/surface.cpp",
        "// the ground is above us\n#include \"graphics/surface.h\"\n#include \"core/game.h\"\n");
  write("platform/sdl/backend.cpp", "#include \"app/startup.h\"\n");
  write("platform/sdl/main.cpp", "#include \"app/startup.h\"\n");
  write("newfolder/x.cpp", "#include \"base/text.h\"\n");
  write("screen/x.cpp", "#include \"music/music.h\"\n#include \"battle/battle.h\"\n");
  // The rules may include base and the rules at or below their folder, not the rest of the battle
  // nor the ground, nor a rule further up.
  write("battle/damage_rules.h", "#pragma once\n#include \"base/numbers.h\"\n#include \"battle_display.h\"\n");
  write("battle/damage_rules.cpp",
        "#include \"battle/damage_rules.h\"\n#include \"battle/battle.h\"\n#include \"core/game.h\"\n");
  write("battle/spell_effect_rules.cpp", "#include \"battle/damage_rules.h\"\n#include \"party/spell_table.h\"\n");
  write("party/growth_rules.cpp",
        "#include \"party/spell_table.h\"\n#include \"core/game_state.h\"\n#include \"core/waits.h\"\n");
  // The plain data stands on base and on each other only.
  write("core/battle_state.h",
        "#pragma once\n#include \"core/monster_record.h\"\n#include \"base/numbers.h\"\n#include \"ui/form.h\"\n");
  write("party/spell_table.cpp", "#include \"battle/damage_rules.h\"\n#include \"party/magic_catalogue.h\"\n");
  write("battle/battle_attack.cpp", "#include \"battle/damage_rules.h\"\n#include \"core/game.h\"\n");
  write("build-asan/generated.cpp", "#include \"app/startup.h\"\n");
  write("build-asan/CMakeCache.txt", "");
  std::vector<std::string> found = UpwardIncludes(dir.Path(), Layers());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{
                       "battle/damage_rules.cpp:2: battle/battle.h",
                       "battle/damage_rules.cpp:3: core/game.h",
                       "battle/damage_rules.h:3: battle/battle_display.h",
                       "core/battle_state.h:4: ui/form.h",
                       "graphics/surface.cpp:3: core/game.h",
                       "newfolder/x.cpp: folder 'newfolder' has no place in the layers",
                       "party/growth_rules.cpp:3: core/waits.h",
                       "party/spell_table.cpp:1: battle/damage_rules.h",
                       "party/spell_table.cpp:2: party/magic_catalogue.h",
                       "platform/sdl/backend.cpp:1: app/startup.h",
                       "screen/x.cpp:1: music/music.h",
                       "screen/x.cpp:2: battle/battle.h",
                   }));
}

// The third-party libraries the layers wrap: each may be included only by the folders that wrap it
// (and by the tools, tests and benchmarks), so a port that replaces one touches those folders alone.
TEST(Boundary, OnlyTheWrappingLayersIncludeTheDesktopLibraryAndTheSynthesizer) {
  struct Library {
    std::regex include;
    std::set<std::string> wrappers;
  };
  const Library libraries[] = {
      {std::regex(R"(#\s*include\s*[<"](SDL2?/)?SDL[^>"]*[>"])"),
       {"platform/sdl", "platform/ttf", "platform/common", "platform/headless"}},
      {std::regex(R"(#\s*include\s*[<"](fluidsynth/)?fluidsynth[^>"]*[>"])"), {"audio"}},
  };
  int files = 0;
  for (const auto& [folder, allowed] : Layers()) {
    if (folder.find('.') != std::string::npos) continue;
    if (folder == "tools" || folder == "tests" || folder == "bench" || folder == "fuzz") continue;
    fs::path dir = fs::path(ORUN_SOURCE_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      std::string ext = it->path().extension().string();
      if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::string rel = fs::relative(it->path(), ORUN_SOURCE_DIR).generic_string();
      if (FolderOf(rel) != folder) continue;  // a subfolder with a rule of its own
      std::ifstream in(it->path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        for (const Library& library : libraries) {
          if (library.wrappers.count(folder) > 0) continue;
          EXPECT_FALSE(std::regex_search(line, library.include)) << rel << ":" << number << ": " << line;
        }
      }
      ++files;
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
