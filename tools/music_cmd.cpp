// orun-tool music: compile a piece of our notation to a MIDI file, or render it to a WAV file to
// hear a change quickly.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/midi_player.h"
#include "audio/notation.h"
#include "base/files.h"
#include "tools/commands.h"
#include "tools/wav_file.h"

namespace orun {

namespace {

// Prints both forms of the command; its return value 2 is the exit code for a wrong command line,
// kept apart from 1 for failed reads, compiles and writes.
int Usage() {
  std::fprintf(stderr,
               "usage: orun-tool music compile SRC -o OUT.mid [--gs]\n"
               "       orun-tool music render SRC -o OUT.wav [--seconds N] [--soundfont SF2]\n");
  return 2;
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
  return WriteWhole(path, std::string_view(static_cast<const char*>(data), size));
}

}  // namespace

int MusicCommand(int argc, char** argv) {
  if (argc < 3) return Usage();
  // argv[1] is the verb and argv[2] the source, so options start at index 3; the sound font stays
  // kDefaultSoundFont unless --soundfont names one.
  std::string verb = argv[1], src = argv[2], out, soundFont = kDefaultSoundFont;
  bool gs = false;
  // Negative means --seconds was not given; rendering then uses the piece length plus two seconds.
  double seconds = -1;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--gs") {
      gs = true;
    } else if (a == "--seconds" && i + 1 < argc) {
      char* end = nullptr;
      seconds = std::strtod(argv[++i], &end);
      // The whole argument must be a number above 0 and at most 3600: "12s", "0" or an empty rest
      // check failure ends with exit 2.
      if (!end || *end || seconds <= 0 || seconds > 3600) {
        std::fprintf(stderr, "orun-tool music: --seconds needs a number of seconds up to 3600\n");
        return 2;
      }
    } else if (a == "--soundfont" && i + 1 < argc) {
      soundFont = argv[++i];
    } else {
      return Usage();
    }
  }
  if ((verb != "compile" && verb != "render") || out.empty()) return Usage();

  std::string text;
  if (!ReadWhole(src, text)) {
    std::fprintf(stderr, "orun-tool music: cannot read %s\n", src.c_str());
    return 1;
  }
  NotationPiece piece;
  std::string error;
  // --gs compiles for the GS flavour, otherwise GM. Both verbs compile first, so render also stops
  // on notation errors.
  if (!CompileNotation(text, src, gs ? MidiFlavour::GS : MidiFlavour::GM, piece, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (verb == "compile") {
    if (!WriteBytes(out, piece.smf.data(), piece.smf.size())) {
      std::fprintf(stderr, "orun-tool music: cannot write %s\n", out.c_str());
      return 1;
    }
    return 0;
  }

  MidiPlayer player(soundFont);
  if (!player.OpenData(piece.smf.data(), piece.smf.size(), error)) {
    std::fprintf(stderr, "orun-tool music: %s\n", error.c_str());
    return 1;
  }
  // A silence reason is only reported; the WAV is still rendered and written.
  if (!player.SilenceReason().empty())
    std::fprintf(stderr, "orun-tool music: silent: %s\n", player.SilenceReason().c_str());
  // By default the whole piece and two seconds of its fading tail.
  if (seconds < 0) seconds = piece.seconds + 2;
  // Frames are stereo pairs at 44100 Hz: a 10-second piece without --seconds renders 12 s, 529200
  // frames, 1058400 samples.
  size_t frames = static_cast<size_t>(seconds * 44100);
  std::vector<int16_t> samples(frames * 2);
  player.Play();
  // Chunks of at most 1024 frames start 2*done samples in, two samples per frame; the 529200-frame
  // example ends with a chunk of 816.
  for (size_t done = 0; done < frames;) {
    int n = static_cast<int>(std::min<size_t>(1024, frames - done));
    player.Render(samples.data() + 2 * done, n);
    done += n;
  }
  if (!WriteWav(out, samples)) {
    std::fprintf(stderr, "orun-tool music: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %.1f s of music, %.1f s rendered\n", src.c_str(), piece.seconds, seconds);
  return 0;
}

}  // namespace orun
