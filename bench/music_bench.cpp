// Cost of the music: rendering one second of the village piece through the synthesizer, and the
// memory the player takes with the soundfont loaded. Run build/bench/orun_music_bench.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/midi_player.h"
#include "audio/notation.h"
#include "base/files.h"

namespace {

// Resident and peak resident memory of this process in kilobytes.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

std::vector<uint8_t> OpenPiece() {
  std::string text;
  orun::ReadWhole(std::string(ORUN_SOURCE_DIR) + "/data/music/Open.txt", text);
  orun::NotationPiece piece;
  std::string error;
  orun::CompileNotation(text, "Open.txt", orun::MidiFlavour::GM, piece, &error);
  return piece.smf;
}

void BM_RenderOneSecond(benchmark::State& state) {
  std::vector<uint8_t> smf = OpenPiece();
  long before = StatusKb("VmRSS:");
  orun::MidiPlayer player;
  std::string error;
  if (smf.empty() || !player.OpenData(smf.data(), smf.size(), error) || !player.SilenceReason().empty()) {
    state.SkipWithError("no piece or no soundfont");
    return;
  }
  // The benchmark runs this function several times; only the first load shows the real growth.
  static const double playerMb = double(StatusKb("VmRSS:") - before) / 1024;
  player.Play();
  std::vector<int16_t> frames(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 44100; done += 1024) player.Render(frames.data(), std::min(1024, 44100 - done));
    if (player.Mode() == "stopped") player.Play();
    benchmark::ClobberMemory();
  }
  state.counters["player_MB"] = playerMb;
  state.counters["peak_rss_MB"] = double(StatusKb("VmHWM:")) / 1024;
  // CPU seconds per second of music: the fraction of one core the music costs.
  state.counters["cpu_per_audio_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
