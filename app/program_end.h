#pragma once
// Ending the program from deep inside a wait: the exception unwinds every nested loop up to the
// program's entry, which closes the windows and files.
#include <string>

namespace orun {

struct ProgramEnd {
  int exitCode = 0;
  std::string reason;  // "exit" for the orderly exit, otherwise what ended it
};

}  // namespace orun
