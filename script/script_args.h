#pragma once
// Reading a command's arguments from the current scenario line.
#include <string>

namespace orun {

class Game;

// Skips the ">" before an argument and reads it into ScriptToken; a missing argument is a
// scenario fault naming the line.
const std::string& ReadArg(Game& game);
// The argument's numeric value (leading number, rounded half to even).
long ArgNumber(Game& game);
// A flag number 0..999 or a byte value 0..255; anything else is a scenario fault.
int ArgFlag(Game& game);
int ArgByte(Game& game);

// Reads the arguments of the command at ScriptPos without moving past them and refuses the line
// (a scenario fault) when they break a rule of formats/command_args.h; the engine runs this
// before every handler, the authors' lint runs the same rules.
void CheckArguments(Game& game);

}  // namespace orun
