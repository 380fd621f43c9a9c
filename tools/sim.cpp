// orun-tool sim: the real start-up and game on the scripted desktop.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "base/files.h"
#include "battle/battle.h"
#include "core/game.h"
#include "graphics/png_codec.h"
#include "platform/headless/headless_backend.h"
#include "tools/commands.h"
#include "tools/state_json.h"
#include "tools/wav_file.h"

namespace orun {

namespace {

// An empty path leaves its output off; until counts only when hasUntil is set, so --until-ms 0 is
// still passed on.
struct SimOptions {
  std::string data, input, state, shots, log, audio;
  uint32_t seed = 1;
  std::string bossStates;  // DIR/boss-N.json: the game as each boss battle starts
  bool hasUntil = false;
  uint32_t until = 0;
};

int Usage(const std::string& why) {
  std::fprintf(stderr, "orun-tool sim: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: orun-tool sim --data DIR [--input FILE] [--seed N] [--until-ms N] [--state OUT.json]\n"
               "                     [--shots DIR] [--log OUT.txt] [--audio OUT.wav] [--boss-states DIR]\n");
  return 2;
}

// strtoul accepts a minus sign and negates the value, so a leading '-' is refused here; empty
// text, trailing characters, an ERANGE overflow and values above 32 bits fail too.
bool ParseUnsigned(const char* text, uint32_t& out) {
  char* end = nullptr;
  errno = 0;
  unsigned long v = std::strtoul(text, &end, 10);
  if (!*text || *end || errno || v > 0xFFFFFFFFul || text[0] == '-') return false;
  out = static_cast<uint32_t>(v);
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteWhole(path, text);
}

}  // namespace

int SimCommand(int argc, char** argv) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // value() consumes the next argument by advancing i, or yields nullptr at the end, which sends
    // the option to the unknown-or-incomplete branch.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--data" && (v = value())) {
      o.data = v;
    } else if (arg == "--input" && (v = value())) {
      o.input = v;
    } else if (arg == "--seed" && (v = value())) {
      if (!ParseUnsigned(v, o.seed)) return Usage("--seed takes a number");
    } else if (arg == "--until-ms" && (v = value())) {
      if (!ParseUnsigned(v, o.until)) return Usage("--until-ms takes a number");
      o.hasUntil = true;
    } else if (arg == "--state" && (v = value())) {
      o.state = v;
    } else if (arg == "--shots" && (v = value())) {
      o.shots = v;
    } else if (arg == "--log" && (v = value())) {
      o.log = v;
    } else if (arg == "--audio" && (v = value())) {
      o.audio = v;
    } else if (arg == "--boss-states" && (v = value())) {
      o.bossStates = v;
    } else {
      return Usage("unknown or incomplete option '" + arg + "'");
    }
  }
  if (o.data.empty()) return Usage("--data DIR is required");
  std::error_code ec;
  // Passing ec keeps is_directory from throwing on a path it cannot inspect.
  if (!std::filesystem::is_directory(o.data, ec)) return Usage("no such folder: " + o.data);

  HeadlessBackend backend;
  backend.SetSeed(o.seed);
  if (o.hasUntil) backend.SetUntil(o.until);
  if (!o.input.empty()) {
    std::string text;
    if (!ReadWhole(o.input, text)) return Usage("cannot read " + o.input);
    // ParseInputScript reports a bad script by throwing; the message is printed with the file name
    // and the exit code is 2, as for other command-line problems.
    try {
      backend.SetInput(ParseInputScript(text));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orun-tool sim: %s: %s\n", o.input.c_str(), e.what());
      return 2;
    }
  }
  // Errors here are ignored; a shot that cannot be written is reported by onShot.
  if (!o.shots.empty()) std::filesystem::create_directories(o.shots, ec);
  backend.RecordAudio(!o.audio.empty());

  Game game(backend, std::filesystem::absolute(o.data).string());
  // Without --audio nobody hears the run: the player keeps exact time but makes no sound.
  if (o.audio.empty()) game.mci.Player().SetOutput(false);
  std::string log;
  if (!o.log.empty()) {
    // Each script line the game runs is logged as "time line code", timed by the backend clock.
    game.TraceCommand = [&](int line, const std::string& code) {
      log += std::to_string(backend.Now()) + " " + std::to_string(line) + " " + code + "\n";
    };
  }
  if (!o.bossStates.empty()) std::filesystem::create_directories(o.bossStates, ec);
  if (!o.log.empty() || !o.bossStates.empty()) {
    // Actions by kind: "battle ACTOR COMMAND TARGET DAMAGE", the battle's start and end, "menu open",
    // "event MAP SX SY COLUMN ROW LINE" for a map cell's line.
    game.TraceAction = [&](const std::string& kind, const std::string& action) {
      if (!o.log.empty()) log += std::to_string(backend.Now()) + " " + kind + " " + action + "\n";
      // Only battle actions beginning "start boss " (11 characters) write a snapshot: "start boss
      // 3 …" gives boss "3" and DIR/boss-3.json; with no later space the rest of the text is the
      // boss.
      if (o.bossStates.empty() || kind != "battle" || action.rfind("start boss ", 0) != 0) return;
      std::string boss = action.substr(11, action.find(' ', 11) - 11);
      WriteText(o.bossStates + "/boss-" + boss + ".json", StateJson(game, backend, "running", 0));
    };
  }
  // These callbacks capture game and o by reference and are used while RunGame runs below, when
  // both are alive.
  backend.inBattle = [&] { return BattleOnScreen(game); };
  backend.onShot = [&](const std::string& name) {
    if (o.shots.empty()) return;
    std::string error;
    if (!WritePngFile(o.shots + "/" + name + ".png", backend.Frame(), &error)) {
      std::fprintf(stderr, "orun-tool sim: shot %s: %s\n", name.c_str(), error.c_str());
    }
  };
  // Named state snapshots go into the --shots folder beside the pictures and are skipped without
  // it.
  backend.onState = [&](const std::string& name) {
    if (o.shots.empty()) return;
    WriteText(o.shots + "/" + name + ".json", StateJson(game, backend, "running", 0));
  };

  std::string end = "exit";
  int exitCode = 0;
  // A SimStop ends the run early; its reason replaces "exit" in the state JSON and the exit code
  // stays 0. Any other exception exits with 1 before any output file is written.
  try {
    exitCode = RunGame(game);
  } catch (const SimStop& stop) {
    end = stop.reason;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orun-tool sim: the game failed: %s\n", e.what());
    return 1;
  }

  bool ok = true;
  // Each write runs before ok is tested, so one failed write does not skip the later files.
  if (!o.state.empty()) ok = WriteText(o.state, StateJson(game, backend, end, exitCode)) && ok;
  if (!o.log.empty()) ok = WriteText(o.log, log) && ok;
  if (!o.audio.empty()) ok = WriteWav(o.audio, backend.RecordedAudio()) && ok;
  if (!ok) {
    std::fprintf(stderr, "orun-tool sim: could not write an output file\n");
    return 1;
  }
  return 0;
}

}  // namespace orun
