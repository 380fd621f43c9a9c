// orun-tool balance: how a party from a save fares against random-battle groups and bosses.
//
// The party, its spells and the story's flags come from a save slot of a game folder (the saves a
// player makes on the way are the party "a player has there"). Each fight is played many times on
// the scripted desktop, every command the first choice (as `battles auto` in a sim run), and the
// report gives wins, defeats and rounds per fight.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "base/files.h"
#include "battle/battle.h"
#include "core/game.h"
#include "core/program_end.h"
#include "platform/headless/headless_backend.h"
#include "save/save_load.h"
#include "tools/commands.h"
#include "tools/state_json.h"

namespace orun {

namespace {

namespace fs = std::filesystem;

struct Fight {
  bool boss = false;
  int number = 0;
};

struct Tally {
  int won = 0, lost = 0, other = 0;
  int roundsWon = 0, minRounds = 0, maxRounds = 0;
  long hpLeftPercent = 0;  // the party's HP after each won fight, summed
};

int Usage(const std::string& why) {
  std::fprintf(stderr, "orun-tool balance: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: orun-tool balance --data DIR (--slot N | --state FILE) (--group G | --boss B)... [--runs N]\n"
               "                         [--seed S]\n"
               "  plays each fight N times (default 30) with the party of save slot N of DIR, or the party of\n"
               "  a state written by `orun-tool sim` (--state, or --boss-states for each boss met)\n");
  return 2;
}

bool ParseInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// A private copy of the game folder: a run writes its working files, never into the author's.
bool CopyGame(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const fs::path& p = entry.path();
    if (entry.is_directory()) {
      fs::copy(p, to / p.filename(), fs::copy_options::recursive, ec);
    } else if (entry.is_regular_file()) {
      fs::copy_file(p, to / p.filename(), fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return false;
  }
  return !ec;
}

}  // namespace

int BalanceCommand(int argc, char** argv) {
  std::string data, stateFile;
  int slot = 0, runs = 30, seed = 1;
  std::vector<Fight> fights;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return Usage("'" + arg + "' needs a value");
    ++i;
    int n = 0;
    if (arg == "--data") {
      data = v;
    } else if (arg == "--slot") {
      if (!ParseInt(v, 1, 10, slot)) return Usage("--slot takes 1 to 10");
    } else if (arg == "--state") {
      stateFile = v;
    } else if (arg == "--runs") {
      if (!ParseInt(v, 1, 100000, runs)) return Usage("--runs takes 1 to 100000");
    } else if (arg == "--seed") {
      if (!ParseInt(v, 0, 2000000000, seed)) return Usage("--seed takes a number");
    } else if (arg == "--group") {
      if (!ParseInt(v, 1, 12, n)) return Usage("--group takes 1 to 12");
      fights.push_back({false, n});
    } else if (arg == "--boss") {
      if (!ParseInt(v, 1, 12, n)) return Usage("--boss takes 1 to 12");
      fights.push_back({true, n});
    } else {
      return Usage("unknown option '" + arg + "'");
    }
  }
  if (data.empty() || (slot == 0) == stateFile.empty() || fights.empty()) {
    return Usage("--data, one of --slot and --state, and a fight are required");
  }
  std::string stateText;
  if (!stateFile.empty() && !ReadWhole(stateFile, stateText)) return Usage("cannot read " + stateFile);
  std::error_code ec;
  if (!fs::is_directory(data, ec)) return Usage("no such folder: " + data);

  fs::path work = fs::temp_directory_path(ec) / ("orun-balance-" + std::to_string(::getpid()));
  if (!CopyGame(data, work.string())) {
    std::fprintf(stderr, "orun-tool balance: cannot copy %s to %s\n", data.c_str(), work.c_str());
    fs::remove_all(work, ec);
    return 1;
  }
  struct Cleanup {
    fs::path p;
    ~Cleanup() {
      std::error_code e;
      fs::remove_all(p, e);
    }
  } cleanup{work};

  HeadlessBackend backend;
  backend.SetSeed(static_cast<uint32_t>(seed));
  backend.SetAutoBattles(true);
  Game game(backend, work.string());
  game.mci.Player().SetOutput(false);
  backend.inBattle = [&] { return BattleOnScreen(game); };
  std::string outcome;
  int rounds = 0;
  game.TraceAction = [&](const std::string& kind, const std::string& action) {
    if (kind != "battle") return;
    if (action.rfind("victory", 0) == 0) outcome = "won";
    if (action == "defeat") outcome = "lost";
    if (action.rfind("round ", 0) == 0) rounds = std::atoi(action.c_str() + 6);
  };
  try {
    StartUp(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orun-tool balance: the game did not start in %s: %s\n", data.c_str(), e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "orun-tool balance: the game did not start in %s\n", data.c_str());
    return 1;
  }
  std::string why;
  if (!stateFile.empty() && !ReadStateParty(stateText, game.state, &why)) {
    std::fprintf(stderr, "orun-tool balance: %s: %s\n", stateFile.c_str(), why.c_str());
    return 1;
  }
  if (stateFile.empty() && !TakeSlotParty(game, slot)) {
    std::fprintf(stderr, "orun-tool balance: slot %d of %s cannot be read\n", slot, data.c_str());
    return 1;
  }
  game.state.LastSlot = 0;  // a lost fight ends the attempt instead of loading a save
  const GameState party = game.state;

  const CharacterTable& c = party.chr;
  if (stateFile.empty()) {
    std::printf("party of slot %d:", slot);
  } else {
    std::printf("party of %s:", stateFile.c_str());
  }
  for (int m = 0; m <= party.PartyLast && m < 5; ++m) {
    size_t k = static_cast<size_t>(m);
    std::string name = c.ChrName[k].substr(0, c.ChrName[k].find_last_not_of(' ') + 1);
    std::printf(" %s (level %d, HP %d, attack %d, defence %d)", name.c_str(), c.ChrLevel[k], c.ChrMaxHP[k],
                c.ChrAttack[k], c.ChrDefence[k]);
  }
  std::printf("\n%-10s %5s %5s %5s %6s %11s %8s\n", "fight", "runs", "won", "lost", "won %", "rounds", "HP left");
  for (const Fight& f : fights) {
    Tally t;
    for (int r = 0; r < runs; ++r) {
      game.state = party;
      outcome.clear();
      rounds = 1;
      try {
        if (f.boss) {
          RunBossBattle(game, f.number);
        } else {
          game.field.EncounterGroup = static_cast<int16_t>(f.number);
          StartBattle(game);
        }
      } catch (const ProgramEnd&) {
      } catch (const SimStop& stop) {
        std::fprintf(stderr, "orun-tool balance: a fight stopped (%s)\n", stop.reason.c_str());
        return 1;
      }
      game.field.BossBattle = 0;
      game.battle.BossNo = 0;
      if (outcome == "won") {
        ++t.won;
        t.roundsWon += rounds;
        t.minRounds = t.won == 1 ? rounds : std::min(t.minRounds, rounds);
        t.maxRounds = std::max(t.maxRounds, rounds);
        long hp = 0, max = 0;
        for (int m = 0; m <= party.PartyLast && m < 5; ++m) {
          hp += std::max<int32_t>(0, game.state.chr.ChrHP[static_cast<size_t>(m)]);
          max += party.chr.ChrMaxHP[static_cast<size_t>(m)];
        }
        t.hpLeftPercent += max > 0 ? hp * 100 / max : 0;
      } else if (outcome == "lost") {
        ++t.lost;
      } else {
        ++t.other;
      }
    }
    std::string name = (f.boss ? "boss " : "group ") + std::to_string(f.number);
    char roundsText[32] = "-";
    if (t.won > 0) {
      std::snprintf(roundsText, sizeof roundsText, "%.1f (%d-%d)", static_cast<double>(t.roundsWon) / t.won, t.minRounds,
                    t.maxRounds);
    }
    std::printf("%-10s %5d %5d %5d %5d%% %11s %7ld%%", name.c_str(), runs, t.won, t.lost, t.won * 100 / runs,
                roundsText, t.won > 0 ? t.hpLeftPercent / t.won : 0L);
    if (t.other > 0) std::printf("  (%d ended otherwise)", t.other);
    std::printf("\n");
  }
  return 0;
}

}  // namespace orun
