#pragma once
// The message window: a tinted copy of the scene under the text, the speaker's face and name on
// the frame, a portrait at the right, and dialogue written one character at a time.
#include <string>

namespace orun {

class Game;

void OpenMessageWindow(Game& game);
void ClearMessageText(Game& game);
// Waits for the player at the end of a page, then clears the text.
void WaitPage(Game& game);
// Writes one line of dialogue on the next row.
void WriteMessageLine(Game& game, const std::string& text);
// Continue events while a page waits (a press on the play area, the panel or its text).
void ContinuePage(Game& game);
// Speakers with a large portrait.
bool HasPortrait(int speaker);

}  // namespace orun
