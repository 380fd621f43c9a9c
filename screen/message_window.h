#pragma once
// The message window: a tinted copy of the scene under the text, the speaker's face and name on
// the frame, a portrait at the right, and dialogue written one character at a time.
#include <string>

namespace orun {

class Game;
class Surface;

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
// Opens the message window's panel over the play area.
void ShowMessageWindow(Game& game);
// The speaker's name on the window's frame; the text starts again on the first row.
void PrintSpeakerName(Game& game, const std::string& name);
// The 40 x 25 block at (sx, sy) through its mask at (sx, my), onto the window's frame at 25,2.
void DrawSpeakerFace(Game& game, const Surface& sheet, int sx, int sy, int my);

}  // namespace orun
