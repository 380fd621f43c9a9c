#pragma once
// Reading a command's arguments from the current scenario line.
#include <string>
#include <string_view>
#include <vector>

#include "script/run_script.h"

namespace orun {

class Game;

// A command's arguments as the command table spells them, read in one go before its handler runs:
// numbers (N, L) by their value, flags (F) and bytes (B) checked to their range, and each argument
// as written (text, pictures, maps).
class CommandArgs {
 public:
  long Number(size_t i) const { return numbers_.at(i); }
  int Flag(size_t i) const { return static_cast<int>(numbers_.at(i)); }
  int Byte(size_t i) const { return static_cast<int>(numbers_.at(i)); }
  const std::string& Text(size_t i) const { return texts_.at(i); }

 private:
  friend CommandArgs ReadCommandArgs(Game& game);
  std::vector<long> numbers_;
  std::vector<std::string> texts_;
};

// Reads every argument the table gives the current command (ScriptCode), moving ScriptPos past
// them; a missing or out-of-range one is the same scenario fault as reading it by hand.
CommandArgs ReadCommandArgs(Game& game);

// A command that takes its arguments read: a function with a name that says what it does.
using NamedCommand = HandlerFlow (*)(Game&, const CommandArgs&);
// Registers `command` under `code`, which must be a plain command of the table.
void Register(CommandMap& table, std::string_view code, NamedCommand command);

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
