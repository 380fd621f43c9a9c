#pragma once
// The status screen: a member's face, name and values (panel 6).
namespace orun {

class Game;

// Shows member `Actor` on the status panel.
void ShowStatus(Game& game);
// "次へ" and "戻る".
void WireStatusPanel(Game& game);

}  // namespace orun
