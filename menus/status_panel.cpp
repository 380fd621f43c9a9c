/*
 * Fills the status panel for the member at index Actor with a list of their values, their face
 * picture and their name, then shows the prepared panel. "次へ" steps Actor round the party and
 * refills the panel. "戻る" hands the panel box back to the command menu. Both buttons do nothing
 * while UiLock is 1.
 */
#include "menus/status_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game.h"
#include "core/waits.h"
#include "party/growth.h"
#include "screen/panels.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

}  // namespace

void ShowStatus(Game& g) {
  MainWindow& w = g.win;
  GameState& st = g.state;
  const CharacterTable& c = st.chr;
  PumpEvents(g);
  g.panels.PanelBox = w.StatusPanel;
  OpenPanel(g, PanelId::Status);
  size_t m = Sz(st.Actor);
  ListBox& list = *w.StatusList;
  list.ClearItems();
  list.AddItem("レベル_" + std::to_string(c.ChrLevel[m]));
  list.AddItem("最大ＨＰ_" + std::to_string(c.ChrMaxHP[m]));
  list.AddItem("最大ＭＰ_" + std::to_string(c.ChrMaxMP[m]));
  list.AddItem("スピード_" + std::to_string(c.ChrSpeed[m]));
  list.AddItem("攻撃力_" + std::to_string(c.ChrAttack[m]));
  list.AddItem("守備力_" + std::to_string(c.ChrDefence[m]));
  list.AddItem("魔力_" + std::to_string(c.ChrMagic[m]));
  // Experience and the level-up line appear only for a member whose ChrNo is 1. Below kMasterLevel
  // the line shows LevelUpNeed's figure; at kMasterLevel or above it shows the master-level line
  // instead.
  if (c.ChrNo[m] == 1) {
    list.AddItem("経験値_" + std::to_string(c.ChrExp[m]));
    if (c.ChrLevel[m] < kMasterLevel) {
      list.AddItem("レベルアップ_" + std::to_string(LevelUpNeed(c.ChrLevel[0])));
    } else {
      list.AddItem("マスターレベル");
    }
  }
  list.SetListIndex(-1);
  char face[8];
  // ChrNo is clamped to 0..999 so the name is always "K" plus three digits and fits the buffer;
  // ChrNo 7 gives "K007".
  std::snprintf(face, sizeof face, "K%03d", std::max(0, std::min<int>(c.ChrNo[m], 999)));
  // The face is drawn only when CopyHolderPicture reports success, copied from the Loading surface
  // into the 140 by 90 area at (14, 2).
  if (CopyHolderPicture(g, face)) w.StatusPanel->image.BitBlt(14, 2, 140, 90, g.surf.Loading, 0, 0);
  w.StatusName->caption = c.ChrName[m];
  ShowPreparedPanel(g, PanelId::Status);
}

void WireStatusPanel(Game& g) {
  MainWindow& w = g.win;
  w.StatusNext->Click = [&g] {
    if (g.state.UiLock == 1) return;
    // Wraps past the last member: with PartyLast 2, Actor 2 becomes 0.
    g.state.Actor = g.state.Actor + 1 > g.state.PartyLast ? 0 : g.state.Actor + 1;
    ShowStatus(g);
  };
  w.StatusBack->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.StatusPanel->visible = false;
    g.panels.PanelBox = g.win.CommandMenu;
    OpenPanel(g, PanelId::CommandMenu);
  };
}

}  // namespace orun
