#pragma once
// Reading scenario lines from the scrambled scenario file.
#include <string>

namespace orun {

class Game;

constexpr int kScriptTextLength = 500;

// Loads line ScriptLine into ScriptText (500 columns, blank-padded) and sets ScriptLineFetched.
// A line the file does not hold is a scenario error.
void FetchLine(Game& game);
// The text of a built-in line, or nullptr when the line is read from the file.
const char* BuiltinLine(int line);
// The first field of a record as a comma-delimited text reader takes it (code-page bytes).
std::string FirstField(const std::string& record);
// Shows a scenario fault naming the line and the problem, then ends the program.
[[noreturn]] void ScenarioFault(Game& game, const std::string& problem);

}  // namespace orun
