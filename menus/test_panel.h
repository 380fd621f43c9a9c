#pragma once
// The authors' test panel (panel 15), offered on the command menu only when the game was started
// for testing: it jumps to a scenario line, sets a flag, sets zize's level, HP and MP, starts a
// boss battle by number and holds random battles back.
namespace orun {

class Game;

// Makes the panel and the menu's テスト button and wires them, when the game offers the panel
// (SystemState::TestPanel); otherwise does nothing at all.
void BuildTestPanel(Game& game);
// "テスト" on the command menu.
void OpenTestPanel(Game& game);

}  // namespace orun
