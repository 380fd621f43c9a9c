#pragma once
// Formation (panel 7): the order in which the members act in a battle round, picked member by
// member.
namespace orun {

class Game;

// "隊列" on the command menu.
void OpenFormation(Game& game);
// "変更する", the members' boxes and "戻る"/"完了".
void WireFormationPanel(Game& game);

}  // namespace orun
