#pragma once
// Our compact music notation (described in data/music/README.md) compiled to a Standard MIDI File.
#include <cstdint>
#include <string>
#include <vector>

namespace orun {

enum class MidiFlavour { GM, GS };

struct NotationPiece {
  std::string title;
  uint32_t lengthTicks = 0;  // where every part ends (the loop point)
  double seconds = 0;        // the same in seconds with the tempo changes
  std::vector<uint8_t> smf;
};

// Compiles `text`; on failure returns false and sets `error` to "<source>:<line>: <problem>".
bool CompileNotation(const std::string& text, const std::string& source, MidiFlavour flavour, NotationPiece& out,
                     std::string* error = nullptr);

}  // namespace orun
