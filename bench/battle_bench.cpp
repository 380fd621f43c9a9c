// A whole random battle on the headless desktop with every scaled wait at zero: set-up, rounds
// until the last slime falls, and the victory. The counter rounds_per_s is battle rounds per second
// of wall time; beside it, a memcpy of the play area for scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "base/scramble.h"
#include "base/text_codec.h"
#include "battle/battle.h"
#include "core/flags.h"
#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "script/run_script.h"

namespace {

namespace fs = std::filesystem;

// A game folder whose line 2 brings a heroine no slime can withstand onto an empty map.
fs::path MakeFolder() {
  fs::path dir = fs::temp_directory_path() / ("orun_battle_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream dat(dir / "ORUN.DAT", std::ios::binary);
  for (int n = 1; n <= 541; ++n) {
    std::string r;
    if (n == 2) {
      r = orun::ToCp932("AE>1>zize>999>999>20>20>3>500>500>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:BD>1:AD>X1>Y1:A8;");
    } else if (n >= 538) {
      r = n == 541 ? "\"\"\r\n" : "\"0\"\r\n";
    }
    r.resize(500, ' ');
    orun::Scramble(r);
    dat << r;
  }
  std::ofstream map(dir / "Orun.map", std::ios::binary);
  std::string header(15050, '\0');
  header[0] = 1;
  map << header << std::string(15050, '\0');
  std::ofstream(dir / "Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  return dir;
}

void RandomBattle(benchmark::State& state) {
  fs::path dir = MakeFolder();
  orun::HeadlessBackend backend;
  orun::Game g(backend, dir.string());
  g.mci.Player().SetOutput(false);
  orun::StartUp(g);
  g.state.Flags[orun::flag::AnimationWait] = 0;
  g.state.Flags[orun::flag::BattleTextWait] = 0;
  g.script.ScriptLine = 2;
  g.script.ScriptPos = 1;
  orun::RunScript(g);
  std::string input;
  for (int i = 0; i < 200; ++i) input += "key Enter\n";
  int64_t rounds = 0;
  for (auto _ : state) {
    backend.SetInput(orun::ParseInputScript(input));
    g.field.EncounterGroup = 1;
    try {
      orun::StartBattle(g);
    } catch (const orun::SimStop&) {
      state.SkipWithError("the battle waited for input it did not get");
      break;
    }
    rounds += g.battle.RoundNo;
  }
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}
BENCHMARK(RandomBattle)->Unit(benchmark::kMillisecond);

void PlayAreaMemcpy(benchmark::State& state) {
  std::vector<uint32_t> from(600 * 400, 0x123456), to(600 * 400);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlayAreaMemcpy);

}  // namespace
