// Flow, flags, waits, notices, the hint line and the place names of the save slots.
#include <algorithm>

#include "battle/battle.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/waits.h"
#include "music/music.h"
#include "screen/panels.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"
#include "script/script_args.h"

namespace orun {

namespace {

// The caption of each notice box that Notice raises.
constexpr const char* kTitle = "ミルファーン";

// A target outside 1..32767 goes to ScenarioFault, because the int16_t cast below would otherwise
// turn a target such as 40000 into a negative line.
HandlerFlow JumpTo(Game& g, long line) {
  // Line numbers are 16-bit: a larger target must not wrap round to some other line.
  if (line < 1 || line > 32767) ScenarioFault(g, "飛び先の行 " + std::to_string(line) + " はありません。");
  g.script.ScriptLine = static_cast<int16_t>(line);
  // The jumped-to line is read again from its first column.
  g.script.ScriptPos = 1;
  return HandlerFlow::Jump;
}

// The field goes back to walking and the script stops running. The mouse-repeat timer is switched
// off only when the window has one.
HandlerFlow EarlyStop(Game& g) {
  g.field.FieldActive = FieldMode::Walking;
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, false);
  g.script.ScriptRunning = false;
  return HandlerFlow::Stop;
}

void Notice(Game& g, const std::string& text) { g.backend.MessageBox(text, kTitle, MbIcon::None, MbButtons::Ok); }

// The commands, each by what it does.

HandlerFlow EndScene(Game& g, const CommandArgs&) {
  g.script.SceneEndRequest = true;
  return HandlerFlow::Next;
}

HandlerFlow StopIfFlag(Game& g, const CommandArgs& a) {
  return g.state.Flags[static_cast<size_t>(a.Flag(0))] == a.Byte(1) ? EarlyStop(g) : HandlerFlow::Next;
}

HandlerFlow SetFlag(Game& g, const CommandArgs& a) {
  g.state.Flags[static_cast<size_t>(a.Flag(0))] = static_cast<uint8_t>(a.Byte(1));
  return HandlerFlow::Next;
}

HandlerFlow JumpIfFlag(Game& g, const CommandArgs& a) {
  return g.state.Flags[static_cast<size_t>(a.Flag(0))] == a.Byte(1) ? JumpTo(g, a.Number(2)) : HandlerFlow::Next;
}

HandlerFlow Jump(Game& g, const CommandArgs& a) { return JumpTo(g, a.Number(0)); }

HandlerFlow Wait(Game& g, const CommandArgs& a) {
  // The wait is held to 0..60000 ms, so a negative number does not wait and 90000 waits one
  // minute. B7 and DM share this handler.
  WaitPumping(g, static_cast<int>(std::clamp(a.Number(0), 0L, 60000L)));
  return HandlerFlow::Next;
}

// The handler never returns. Whoever catches ProgramEnd ends the run with code 0.
[[noreturn]] HandlerFlow EndProgram(Game&, const CommandArgs&) { throw ProgramEnd{0, "scenario end"}; }

HandlerFlow NoticeOk(Game& g, const CommandArgs&) {
  Notice(g, "OK?");
  return HandlerFlow::Next;
}

HandlerFlow NoticeSceneRemoved(Game& g, const CommandArgs&) {
  Notice(g, "このシーンは削除しました");
  return HandlerFlow::Next;
}

[[noreturn]] HandlerFlow NoticeVersionEnds(Game& g, const CommandArgs&) {
  Notice(g, "このバージョンは開発途中版です。\nゲーム可能なのはここまでです。\nボタンを押すとゲーム終了します。");
  // The notice waits for its button before RequestExit, which is why the handler is marked
  // noreturn.
  RequestExit();
}

// Registered for both DH and DV. It changes no state.
HandlerFlow Nothing(Game&, const CommandArgs&) { return HandlerFlow::Next; }

// A boss battle. Lost, with the last save loaded again: the scene goes on where that save resumes.
HandlerFlow BossBattle(Game& g, const CommandArgs& a) {
  // The battle number is held to the int16 range before the battle runs.
  RunBossBattle(g, static_cast<int>(std::clamp<long>(a.Number(0), -32768, 32767)));
  // Any result other than 1 lets the scene go on. On 1 the screen script is asked for, and the
  // jump to ResumeLine goes through JumpTo's range check.
  if (g.field.BattleResult != 1) return HandlerFlow::Next;
  g.script.RunScreenScript = true;
  return JumpTo(g, g.state.world.ResumeLine);
}

HandlerFlow ShowObjective(Game& g, const CommandArgs& a) {
  // SetObjective reads HintText, so the hint must be shown first. A blank hint leaves the
  // objective as it was.
  ShowHint(g, a.Text(0));
  SetObjective(g, g.panels.HintText);
  return HandlerFlow::Next;
}

HandlerFlow ShowStaffTitle(Game& g, const CommandArgs&) {
  ShowHint(g, "ミルファーン　スタッフ");
  return HandlerFlow::Next;
}

HandlerFlow PlayPiece(Game& g, const CommandArgs& a) {
  int n = a.Byte(0);
  // The piece is also kept in a flag, so a save records what was playing.
  g.state.Flags[flag::MusicPiece] = static_cast<uint8_t>(n);
  RequestPiece(g, n);
  return HandlerFlow::Next;
}

HandlerFlow SetBattlePiece(Game& g, const CommandArgs& a) {
  // Only the flag changes here, and no music starts.
  g.state.Flags[flag::BattleMusic] = static_cast<uint8_t>(a.Byte(0));
  return HandlerFlow::Next;
}

HandlerFlow SetAreaName(Game& g, const CommandArgs& a) {
  g.state.AreaName = a.Text(0);
  return HandlerFlow::Next;
}

HandlerFlow SetPlaceName(Game& g, const CommandArgs& a) {
  g.state.PlaceName = a.Text(0);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterFlowCommands(CommandMap& t) {
  Register(t, "A8", EndScene);
  Register(t, "AN", StopIfFlag);
  Register(t, "AP", SetFlag);
  Register(t, "AQ", JumpIfFlag);
  Register(t, "B5", Jump);
  Register(t, "B7", Wait);
  Register(t, "DM", Wait);
  Register(t, "B8", EndProgram);
  Register(t, "AB", NoticeOk);
  Register(t, "DT", NoticeSceneRemoved);
  Register(t, "E6", NoticeVersionEnds);
  Register(t, "DH", Nothing);
  Register(t, "B4", BossBattle);
  Register(t, "DV", Nothing);
  Register(t, "DK", ShowObjective);
  Register(t, "DL", ShowStaffTitle);
  Register(t, "BG", PlayPiece);
  Register(t, "BH", SetBattlePiece);
  Register(t, "DW", SetAreaName);
  Register(t, "DX", SetPlaceName);
}

}  // namespace orun
