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

constexpr const char* kTitle = "ミルファーン";

HandlerFlow JumpTo(Game& g, long line) {
  // Line numbers are 16-bit: a larger target must not wrap round to some other line.
  if (line < 1 || line > 32767) ScenarioFault(g, "飛び先の行 " + std::to_string(line) + " はありません。");
  g.script.ScriptLine = static_cast<int16_t>(line);
  g.script.ScriptPos = 1;
  return HandlerFlow::Jump;
}

HandlerFlow EarlyStop(Game& g) {
  g.field.FieldActive = FieldMode::Walking;
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, false);
  g.script.ScriptRunning = false;
  return HandlerFlow::Stop;
}

void Notice(Game& g, const std::string& text) { g.backend.MessageBox(text, kTitle, MbIcon::None, MbButtons::Ok); }

}  // namespace

void RegisterFlowCommands(CommandMap& t) {
  t["A8"] = [](Game& g) {
    g.script.SceneEndRequest = true;
    return HandlerFlow::Next;
  };
  t["AN"] = [](Game& g) {
    int f = ArgFlag(g);
    int v = ArgByte(g);
    return g.state.Flags[static_cast<size_t>(f)] == v ? EarlyStop(g) : HandlerFlow::Next;
  };
  t["AP"] = [](Game& g) {
    int f = ArgFlag(g);
    g.state.Flags[static_cast<size_t>(f)] = static_cast<uint8_t>(ArgByte(g));
    return HandlerFlow::Next;
  };
  t["AQ"] = [](Game& g) {
    int f = ArgFlag(g);
    int v = ArgByte(g);
    long line = ArgNumber(g);
    return g.state.Flags[static_cast<size_t>(f)] == v ? JumpTo(g, line) : HandlerFlow::Next;
  };
  t["B5"] = [](Game& g) { return JumpTo(g, ArgNumber(g)); };
  auto wait = [](Game& g) {
    long ms = ArgNumber(g);
    WaitPumping(g, static_cast<int>(std::clamp(ms, 0L, 60000L)));
    return HandlerFlow::Next;
  };
  t["B7"] = wait;
  t["DM"] = wait;
  t["B8"] = [](Game&) -> HandlerFlow { throw ProgramEnd{0, "scenario end"}; };
  t["AB"] = [](Game& g) {
    Notice(g, "OK?");
    return HandlerFlow::Next;
  };
  t["DT"] = [](Game& g) {
    Notice(g, "このシーンは削除しました");
    return HandlerFlow::Next;
  };
  t["E6"] = [](Game& g) -> HandlerFlow {
    Notice(g, "このバージョンは開発途中版です。\nゲーム可能なのはここまでです。\nボタンを押すとゲーム終了します。");
    RequestExit();
  };
  t["DH"] = [](Game&) { return HandlerFlow::Next; };
  // A boss battle. Lost, with the last save loaded again: the scene goes on where that save resumes.
  t["B4"] = [](Game& g) {
    long n = ArgNumber(g);
    RunBossBattle(g, static_cast<int>(std::clamp<long>(n, -32768, 32767)));
    if (g.field.BattleResult != 1) return HandlerFlow::Next;
    g.script.RunScreenScript = true;
    return JumpTo(g, g.state.world.ResumeLine);
  };
  t["DV"] = [](Game&) { return HandlerFlow::Next; };
  t["DK"] = [](Game& g) {
    ShowHint(g, ReadArg(g));
    SetObjective(g, g.panels.HintText);
    return HandlerFlow::Next;
  };
  t["DL"] = [](Game& g) {
    ShowHint(g, "ミルファーン　スタッフ");
    return HandlerFlow::Next;
  };
  t["BG"] = [](Game& g) {
    int n = ArgByte(g);
    g.state.Flags[flag::MusicPiece] = static_cast<uint8_t>(n);
    RequestPiece(g, n);
    return HandlerFlow::Next;
  };
  t["BH"] = [](Game& g) {
    g.state.Flags[flag::BattleMusic] = static_cast<uint8_t>(ArgByte(g));
    return HandlerFlow::Next;
  };
  t["DW"] = [](Game& g) {
    g.state.AreaName = ReadArg(g);
    return HandlerFlow::Next;
  };
  t["DX"] = [](Game& g) {
    g.state.PlaceName = ReadArg(g);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
