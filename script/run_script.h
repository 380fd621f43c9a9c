#pragma once
// The scenario engine: runs numbered lines of two-letter commands until the scene ends.
#include <functional>
#include <map>
#include <string>

namespace orun {

class Game;

// How a handler leaves the command loop.
enum class HandlerFlow { Next, Jump, Stop };
using CommandHandler = std::function<HandlerFlow(Game&)>;

using CommandMap = std::map<std::string, CommandHandler>;

// Every command code with its handler; each command family registers its own codes
// (script/command_registry.h).
const CommandMap& CommandTable();

// Runs the scene from ScriptLine / ScriptPos until it ends.
void RunScript(Game& game);
// Runs the scene at `line` from its first command.
void RunSceneAt(Game& game, int line);
// The entry scene's line of the map screen the party stands on; 0 when it has none, and always
// in the core, whose rooms run their own scenes.
int ScreenEntryLine(const Game& game);
// Reads one argument at ScriptPos into ScriptToken (the caller has stepped over the '>').
void ReadToken(Game& game);
// The `count` characters at ScriptPos, for the commands that count characters; ScriptPos moves
// past them. Reading past the line is a scenario fault.
std::string TakeChars(Game& game, int count);

}  // namespace orun
