#pragma once
// Ending the program from deep inside a wait: the exception unwinds every nested loop up to the
// program's entry, which closes the windows and files.
#include <string>

#include "platform/backend.h"

namespace orun {

class Game;

struct ProgramEnd {
  int exitCode = 0;
  std::string reason;  // "exit" for the orderly exit, otherwise what ended it
};

// Asks for the orderly exit from anywhere below the program's entry: the entry stops the music,
// stores the window place and removes the working files before the program ends.
[[noreturn]] inline void RequestExit() {
  throw ProgramEnd{0, "exit"};
}

// A fault the game cannot go on from: shows `text` in a box and ends the program with exit code 1.
// `reason` says what ended it (logs and tests).
[[noreturn]] void EndWithMessage(Game& game, const std::string& text, const std::string& reason,
                                 MbIcon icon = MbIcon::Error, const std::string& title = "ミルファーン");

}  // namespace orun
