// Any text as a piece of music notation, for both kinds of files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (orun::MidiFlavour flavour : {orun::MidiFlavour::GM, orun::MidiFlavour::GS}) {
    orun::NotationPiece piece;
    std::string error;
    orun::CompileNotation(text, "fuzz.txt", flavour, piece, &error);
  }
  return 0;
}
