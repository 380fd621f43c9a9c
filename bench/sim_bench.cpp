// How much faster than real time the headless game runs: the act-1 script of tests/scenes (a new
// game to the save at the inn) under `orun-tool sim`. The counter game_per_wall is the script's
// game time divided by the wall time of the whole run, start-up included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ActOneToTheInn(benchmark::State& state) {
  fs::path work = fs::temp_directory_path() / ("orun_sim_bench_" + std::to_string(::getpid()));
  double gameMs = 0, wallMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(work);
    fs::create_directories(work / "game");
    for (const char* name : {"ORUN.DAT", "Orun.map"}) fs::copy_file(fs::path(ORUN_GAME_DIR) / name, work / "game" / name);
    for (const char* folder : {"MidiGM", "MidiGS"}) {
      fs::copy(fs::path(ORUN_GAME_DIR) / folder, work / "game" / folder, fs::copy_options::recursive);
    }
    std::ofstream(work / "game" / "Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
    std::string command = std::string(ORUN_TOOL) + " sim --data '" + (work / "game").string() + "' --input '" +
                          ORUN_SOURCE_DIR + "/tests/scenes/to_the_inn.txt' --state '" + (work / "state.json").string() +
                          "' >/dev/null 2>&1";
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    if (status != 0) {
      state.SkipWithError("orun-tool sim failed");
      break;
    }
    std::string json = Slurp(work / "state.json");
    size_t at = json.find("\"clock_ms\": ");
    if (at == std::string::npos) {
      state.SkipWithError("no clock in the state");
      break;
    }
    gameMs += std::stod(json.substr(at + 12));
    wallMs += std::chrono::duration<double, std::milli>(end - start).count();
    state.ResumeTiming();
  }
  fs::remove_all(work);
  if (wallMs > 0) state.counters["game_per_wall"] = gameMs / wallMs;
  state.counters["game_ms"] = benchmark::Counter(gameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ActOneToTheInn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
