#pragma once
// A game that saves at its save point, and a game started on a copy of a folder's saves that
// loads one from the title menu: the fixtures of the save tests.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "tests/support/test_game.h"

namespace orun::test {

inline std::string Unscrambled(const std::string& path) {
  std::string bytes = ReadFile(path);
  Scramble(bytes);
  return bytes;
}

// A game whose new-game line 2 sets some state and reaches the save point of line 2 itself.
struct Saving {
  GameFixture f;
  Game& g = *f.game;
  std::string end;
  explicit Saving(const std::string& input, const std::string& before = "",
                  const std::function<void(const std::string& dir)>& prepare = nullptr) {
    if (prepare) prepare(f.dir.Path());
    WriteScenario(f.dir.Path(),
                  {{2, "AE>1>zize>45>45>20>20>12>10>8>14>12>8>4>77>0>0>0>0>0>2>2>3:AF>0>001:DW>ミルン村:DX>宿屋:" +
                           before + "AP>150>7:C7>678>30:AL>40:A8;"},
                   {40, "AP>200>1:A8;"}});
    f.Input("key Enter\n" + input);
    end = f.Run();
  }
  std::string File(const std::string& name) { return f.dir.File(name); }
  bool Has(const std::string& name) { return std::filesystem::exists(File(name)); }
};

inline const char* kSlot3 = "key Down\nkey Down\nkey Down\nkey Enter\n";

// The title menu's second button, then slot 3 of the load list.
inline const char* kLoadSlot3 = "click 60 52\nkey Down\nkey Down\nkey Down\nkey Enter\n";

struct Loading {
  GameFixture f;
  Game& g = *f.game;
  std::string end;
  std::vector<int> lines;
  explicit Loading(const std::string& from, const std::string& input = kLoadSlot3,
                   const std::string& resume = "AP>200>1:A8;") {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      std::string name = entry.path().filename().string();
      if (name.find("SAVE") == 0 || name.find("PARTY") == 0 || (name.find("CHR") == 0 && name != "CHR0.DAT") ||
          name.find("ORUN.COMMIT") == 0) {
        // What is not a plain file is made again as what it is: a folder, a link, a pipe.
        std::string to = f.dir.File(name);
        if (entry.is_symlink()) {
          std::filesystem::copy_symlink(entry.path(), to);
        } else if (entry.is_directory()) {
          std::filesystem::create_directory(to);
        } else if (entry.is_fifo()) {
          mkfifo(to.c_str(), 0600);
        } else {
          std::filesystem::copy_file(entry.path(), to, std::filesystem::copy_options::overwrite_existing);
        }
      }
    }
    WriteScenario(f.dir.Path(), {{2, "A8;"}, {40, resume}});
    g.TraceCommand = [this](int line, const std::string&) {
      if (g.script.ScriptPos == 3) lines.push_back(line);
    };
    f.Input(input);
    end = f.Run();
  }
};

}  // namespace orun::test
