#pragma once
// Reading scenario lines from the scrambled scenario file.
#include <string>

#include "core/data_files.h"

namespace orun {

class Game;

constexpr int kScriptTextLength = 500;

// Loads line ScriptLine into ScriptText (500 columns, blank-padded) and sets ScriptLineFetched.
// A line the file does not hold is a scenario error.
void FetchLine(Game& game);
// The text of a built-in line, or nullptr when the line is read from the file.
const char* BuiltinLine(int line);
// Whether a scene can start at `line`: a built-in line, or one the file holds with commands on it.
bool ScenarioHasLine(Game& game, int line);

// A hint of the story (DK) with a text is the party's objective: it is kept, and the line it came
// from goes into the flags so that a save carries it.
void SetObjective(Game& game, const std::string& hint);
// The objective a loaded game had when it was saved: the first hint with a text on the line the
// flags name ("" when there is none).
void RestoreObjective(Game& game);

}  // namespace orun
