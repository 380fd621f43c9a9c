// orun-tool balance: how a party from a save fares against random-battle groups and bosses.
//
// The party, its spells and the story's flags come from a save slot of a game folder (the saves a
// player makes on the way are the party "a player has there"), or from a state a sim run wrote.
// Each fight is played many times by the battle's rules on a quiet stage, every command the first
// choice (as `battles auto` in a sim run), and the report gives wins, defeats and rounds per fight.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/scramble.h"
#include "battle/quiet_stage.h"
#include "battle/round_rules.h"
#include "core/game_state.h"
#include "graphics/picture_store.h"
#include "save/save_files.h"
#include "tools/commands.h"
#include "tools/state_json.h"

namespace orun {

namespace {

namespace fs = std::filesystem;

// One fight to play: a boss fight when boss is set, otherwise a random-battle group, with number
// being the boss or group number, 1 to 12 as parsed below.
struct Fight {
  bool boss = false;
  int number = 0;
};

// Results of one fight over all its runs. The round and HP fields count only won runs, and
// minRounds takes the first win's rounds instead of starting from its zero.
struct Tally {
  int won = 0, lost = 0, other = 0;
  int roundsWon = 0, minRounds = 0, maxRounds = 0;
  long hpLeftPercent = 0;  // the party's HP after each won fight, summed
};

// Prints the reason and the usage to stderr and returns 2, the exit code for bad arguments, so
// callers can return its result directly.
int Usage(const std::string& why) {
  std::fprintf(stderr, "orun-tool balance: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: orun-tool balance --data DIR (--slot N | --state FILE) (--group G | --boss B)... [--runs N]\n"
               "                         [--seed S]\n"
               "  plays each fight N times (default 30) with the party of save slot N of DIR, or the party of\n"
               "  a state written by `orun-tool sim` (--state, or --boss-states for each boss met)\n");
  return 2;
}

// Accepts only a whole decimal number in [low, high]. An empty text fails, and so do trailing
// characters: "12x" leaves end on 'x' and is rejected. On failure out is left untouched.
bool ParseInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// The party of save slot n as a load would take it; the folder is only read.
bool SlotParty(const std::string& dir, int n, GameState& state, std::string* why) {
  // The file name comes from the slot, e.g. slot 3 gives "PARTY3.DAT"; an empty path counts as no
  // file.
  std::string path = FindFileNoCase(dir, "PARTY" + std::to_string(n) + ".DAT");
  std::string bytes;
  // The limit passed to ReadDataFile is 1 << 20 = 1048576 bytes.
  constexpr size_t kMostBytes = 1 << 20;
  if (path.empty() || !ReadDataFile(path, kMostBytes, bytes)) {
    *why = "no party file";
    return false;
  }
  Scramble(bytes);
  SavedParty p;
  // The party reaches state only after both decoding and the value check pass, so a failed slot
  // leaves state as ResetGameState left it.
  if (!DecodeParty(bytes, p, why) || !CheckPartyValues(p, why)) return false;
  ApplyParty(state, p);
  return true;
}

// The monsters' picture sizes, once, from the pictures built into the program.
std::vector<PictureSize> MonsterPictures() {
  // Indexed by monster number 0 to 999. A number with no built-in picture keeps a
  // value-initialised PictureSize.
  std::vector<PictureSize> sizes(1000);
  PictureStore store;
  for (int number = 0; number < 1000; ++number) {
    if (const Surface* pic = store.Find(MonsterPictureName(number))) {
      sizes[static_cast<size_t>(number)] = {pic->Width(), pic->Height()};
    }
  }
  return sizes;
}

}  // namespace

// Parses options and loads one party. It then plays each requested fight runs times on a fresh
// copy of that party and prints one table row per fight. Returns 2 on bad arguments, 1 when the
// party cannot be loaded, and 0 otherwise.
int BalanceCommand(int argc, char** argv) {
  std::string data, stateFile;
  int slot = 0, runs = 30, seed = 1;
  std::vector<Fight> fights;
  // i starts at 1 because argv[0] is the subcommand's own name.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Every option takes a value, so the value is checked before the name is matched; an unknown
    // option given last is reported as needing a value.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return Usage("'" + arg + "' needs a value");
    ++i;
    int n = 0;
    if (arg == "--data") {
      data = v;
    } else if (arg == "--slot") {
      // The range starts at 1, so slot 0 can mean no --slot was given, which the check after the
      // loop relies on.
      if (!ParseInt(v, 1, 10, slot)) return Usage("--slot takes 1 to 10");
    } else if (arg == "--state") {
      stateFile = v;
    } else if (arg == "--runs") {
      if (!ParseInt(v, 1, 100000, runs)) return Usage("--runs takes 1 to 100000");
    } else if (arg == "--seed") {
      if (!ParseInt(v, 0, 2000000000, seed)) return Usage("--seed takes a number");
    } else if (arg == "--group") {
      if (!ParseInt(v, 1, 12, n)) return Usage("--group takes 1 to 12");
      // --group and --boss may repeat; each adds one fight in command-line order, duplicates
      // included.
      fights.push_back({false, n});
    } else if (arg == "--boss") {
      if (!ParseInt(v, 1, 12, n)) return Usage("--boss takes 1 to 12");
      fights.push_back({true, n});
    } else {
      return Usage("unknown option '" + arg + "'");
    }
  }
  // Exactly one of --slot and --state must be given. The comparison is true when both are missing
  // or both are set: --slot 2 --state s.json gives false == false.
  if (data.empty() || (slot == 0) == stateFile.empty() || fights.empty()) {
    return Usage("--data, one of --slot and --state, and a fight are required");
  }
  std::string stateText;
  if (!stateFile.empty() && !ReadWhole(stateFile, stateText)) return Usage("cannot read " + stateFile);
  std::error_code ec;
  // The folder must exist even when the party comes from --state, where it is not read further.
  if (!fs::is_directory(data, ec)) return Usage("no such folder: " + data);

  GameState party;
  ResetGameState(party);
  std::string why;
  if (!stateFile.empty() && !ReadStateParty(stateText, party, &why)) {
    std::fprintf(stderr, "orun-tool balance: %s: %s\n", stateFile.c_str(), why.c_str());
    return 1;
  }
  if (stateFile.empty() && !SlotParty(data, slot, party, &why)) {
    std::fprintf(stderr, "orun-tool balance: slot %d of %s cannot be read (%s)\n", slot, data.c_str(), why.c_str());
    return 1;
  }

  const CharacterTable& c = party.chr;
  if (stateFile.empty()) {
    std::printf("party of slot %d:", slot);
  } else {
    std::printf("party of %s:", stateFile.c_str());
  }
  for (int m = 0; m <= party.PartyLast && m < 5; ++m) {
    size_t k = static_cast<size_t>(m);
    // Trailing spaces are trimmed, so "ABC  " prints as "ABC". An all-space name gives npos, and
    // npos + 1 wraps to 0, so the name prints empty.
    std::string name = c.ChrName[k].substr(0, c.ChrName[k].find_last_not_of(' ') + 1);
    std::printf(" %s (level %d, HP %d, attack %d, defence %d)", name.c_str(), c.ChrLevel[k], c.ChrMaxHP[k],
                c.ChrAttack[k], c.ChrDefence[k]);
  }
  std::printf("\n%-10s %5s %5s %5s %6s %11s %8s\n", "fight", "runs", "won", "lost", "won %", "rounds", "HP left");

  QuietStage stage(MonsterPictures());
  // One generator serves every fight and run in order, so a fight's results may depend on the
  // fights listed before it as well as on --seed.
  std::mt19937 generator(static_cast<uint32_t>(seed));
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  // uniform_real_distribution<float> can round up to 1.0f. Such a draw is mapped to 0, so every
  // draw lies in [0, 1).
  RandomDraw draw = [&] {
    float r = uniform(generator);
    return r < 1.0f ? r : 0.0f;
  };
  // battle and magic outlive the loops and are shared by all fights and runs; each run sets only
  // BossNo before the battle.
  BattleState battle;
  MagicState magic;
  for (const Fight& f : fights) {
    Tally t;
    for (int r = 0; r < runs; ++r) {
      // Each run starts from a copy of the loaded party, so damage never carries between runs and
      // party stays the reference for max HP.
      GameState state = party;
      battle.BossNo = static_cast<int16_t>(f.boss ? f.number : 0);
      // A boss fight passes group 0, and a group fight has BossNo 0.
      BattleModel model{state, battle, magic, f.boss, f.boss ? 0 : f.number, draw};
      BattleOutcome outcome = RunBattle(model, stage);
      int rounds = outcome.rounds;
      if (outcome.ending == BattleEnding::Won) {
        ++t.won;
        t.roundsWon += rounds;
        // The first win sets the minimum: rounds 7, 5, 9 give min 5 and max 9.
        t.minRounds = t.won == 1 ? rounds : std::min(t.minRounds, rounds);
        t.maxRounds = std::max(t.maxRounds, rounds);
        long hp = 0, max = 0;
        // HP below zero counts as 0, and max HP comes from the untouched party. E.g. 150 of 200
        // adds 75 to the sum, truncated per run; a party with no max HP adds 0.
        for (int m = 0; m <= party.PartyLast && m < 5; ++m) {
          hp += std::max<int32_t>(0, state.chr.ChrHP[static_cast<size_t>(m)]);
          max += party.chr.ChrMaxHP[static_cast<size_t>(m)];
        }
        t.hpLeftPercent += max > 0 ? hp * 100 / max : 0;
      } else if (outcome.ending == BattleEnding::Lost) {
        ++t.lost;
      } else {
        ++t.other;
      }
    }
    std::string name = (f.boss ? "boss " : "group ") + std::to_string(f.number);
    // Stays "-" when nothing was won, which avoids dividing by zero wins.
    char roundsText[32] = "-";
    if (t.won > 0) {
      std::snprintf(roundsText, sizeof roundsText, "%.1f (%d-%d)", static_cast<double>(t.roundsWon) / t.won, t.minRounds,
                    t.maxRounds);
    }
    // Won % truncates, so 29 of 30 prints 96; runs is at least 1 by parsing. HP left averages the
    // per-run percentages over wins, or 0 with none.
    std::printf("%-10s %5d %5d %5d %5d%% %11s %7ld%%", name.c_str(), runs, t.won, t.lost, t.won * 100 / runs,
                roundsText, t.won > 0 ? t.hpLeftPercent / t.won : 0L);
    if (t.other > 0) std::printf("  (%d ended otherwise)", t.other);
    std::printf("\n");
  }
  return 0;
}

}  // namespace orun
