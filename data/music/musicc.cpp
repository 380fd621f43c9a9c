// The build's music compiler: turns each piece of our notation into its GM and GS MIDI files.
// usage: orun-musicc SRC.txt OUT_GM.mid OUT_GS.mid
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "audio/notation.h"
#include "base/files.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  return orun::WriteWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orun-musicc SRC.txt OUT_GM.mid OUT_GS.mid\n");
    return 2;
  }
  std::string text;
  if (!orun::ReadWhole(argv[1], text)) {
    std::fprintf(stderr, "orun-musicc: cannot read %s\n", argv[1]);
    return 1;
  }
  for (auto [flavour, out] : {std::pair{orun::MidiFlavour::GM, argv[2]}, std::pair{orun::MidiFlavour::GS, argv[3]}}) {
    orun::NotationPiece piece;
    std::string error;
    if (!orun::CompileNotation(text, argv[1], flavour, piece, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (!Write(out, piece.smf)) {
      std::fprintf(stderr, "orun-musicc: cannot write %s\n", out);
      return 1;
    }
  }
  return 0;
}
