// The core's commands (entering and leaving it, its drift and rooms, its backdrop) and the
// ending's (the staff roll timed to its music, the staff picture, "The END").
#include <array>
#include <string>

#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/waits.h"
#include "field/core_mode.h"
#include "field/input.h"
#include "screen/panels.h"
#include "screen/picture_load.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

// The staff roll's cues in milliseconds after DR, in step with the roll's music; the last is 0.
constexpr std::array<int32_t, 34> kRollTimes = {
    4080,   8150,   10549,  11737,  13927,  16526,  18626,  19826,  20966,  24365,  29454,  31386,
    35775,  37893,  40622,  47621,  53120,  55382,  57510,  58979,  64118,  75669,  80308,  113870,
    119142, 121271, 124521, 127308, 129958, 132067, 133337, 135797, 140089, 0};

Surface& Play(Game& g) { return g.win.Playfield->image; }

void StartStreaks(Game& g) {
  for (Shape* s : g.win.Streaks) s->visible = true;
  if (WindowTimer* t = g.ui.FindTimer("StreakTimer")) g.ui.EnableTimer(*t, true);
}

void Text(Game& g, int x, int y, const std::string& text, Pixel colour) {
  Play(g).DrawText(x, y, g.ui.Fonts().Render(g.win.Playfield->font, text), colour);
}

// A page of the ending: white, one black line at (20, 300), and its wait.
void EndingPage(Game& g, const char* line, int ms) {
  Play(g).Clear(kWhite);
  Text(g, 20, 300, line, kBlack);
  g.win.Playfield->Refresh();
  WaitPumping(g, ms);
}

HandlerFlow EnterCore(Game& g, const CommandArgs&) {
  ShowExits(g);
  g.state.world.SaveEnabled = 1;
  StopMouseRepeat(g);
  g.script.SceneEndRequest = true;
  g.script.StopSceneForCore = true;
  return HandlerFlow::Next;
}

HandlerFlow SetDrift(Game& g, const CommandArgs& a) {
  g.state.world.DriftMode = static_cast<uint8_t>(a.Byte(0));
  ScatterShapes(g);
  return HandlerFlow::Next;
}

HandlerFlow SetMarkers(Game& g, const CommandArgs& a) {
  g.state.world.MarkerMode = static_cast<uint8_t>(a.Byte(0));
  g.state.world.MarkerSub = static_cast<uint8_t>(a.Byte(1));
  return HandlerFlow::Next;
}

HandlerFlow SetSceneValue(Game& g, const CommandArgs& a) {
  g.state.world.SceneValue = static_cast<uint8_t>(a.Byte(0));
  return HandlerFlow::Next;
}

HandlerFlow ShowCoreBackdrop(Game& g, const CommandArgs&) {
  Play(g) = g.surf.CoreBackdrop;
  g.surf.CleanMap = g.surf.CoreBackdrop;
  ScatterShapes(g);
  StartStreaks(g);
  // The small map with the party's mark comes with the backdrop (a game loaded in the core
  // shows where it stands at once).
  DrawCoreMap(g);
  ShowExits(g);
  return HandlerFlow::Next;
}

HandlerFlow LeaveCore(Game& g, const CommandArgs&) {
  HideShapes(g);
  g.state.world.SaveEnabled = 0;
  for (Image* arrow : g.win.EdgeArrows) arrow->visible = false;
  return HandlerFlow::Next;
}

HandlerFlow OpenCoreExit(Game& g, const CommandArgs&) {
  g.state.Flags[flag::CoreWayMarked] = 1;
  ShowExits(g);
  return HandlerFlow::Next;
}

HandlerFlow DarkenRoom(Game& g, const CommandArgs&) {
  Play(g).Clear(kBlack);
  g.win.Playfield->Refresh();
  ScatterShapes(g);
  return HandlerFlow::Next;
}

HandlerFlow StartStaffRoll(Game& g, const CommandArgs&) {
  g.waits.RollIndex = 0;
  g.waits.RollStart = static_cast<int32_t>(g.backend.Now());
  return HandlerFlow::Next;
}

// The length written after DZ is only a note: the table keeps time.
HandlerFlow WaitForCue(Game& g, const CommandArgs&) {
  // Past the table's end a cue returns at once.
  g.waits.RollTarget = g.waits.RollIndex < kRollTimes.size() ? kRollTimes[g.waits.RollIndex] : 0;
  WaitCue(g);
  if (g.waits.RollIndex < 255) ++g.waits.RollIndex;
  return HandlerFlow::Next;
}

HandlerFlow RecordClock(Game& g, const CommandArgs&) {
  g.waits.RollTarget = static_cast<int32_t>(g.backend.Now());
  return HandlerFlow::Next;
}

HandlerFlow SetEnding(Game& g, const CommandArgs& a) {
  g.field.SkyWideView = a.Byte(0) == 1;  // 1 the wide view; any other value the usual one
  g.state.Flags[flag::AnimationWait] = 100;
  g.state.Flags[flag::BattleTextWait] = 100;
  g.state.Flags[flag::WalkWait] = 100;
  g.state.Flags[flag::SkyScrollWait] = 80;
  return HandlerFlow::Next;
}

HandlerFlow ScrollStaffPicture(Game& g, const CommandArgs&) {
  bool picture = CopyHolderPicture(g, "Ves50sa");
  WaitPumping(g, 1500);
  FrameClockStart(g);
  for (int y = 400; y >= 0; y -= 2) {
    if (picture) Play(g).BitBlt(79, y, 480, 400 - y, g.surf.Loading, 79, 0);
    g.win.Playfield->Refresh();
    FrameWait(g, 100);
    // The credits on the hint line while the picture rises, when the scenario asks for them.
    if (g.state.Flags[flag::ClosingCredits] == 1) {
      if (y == 320) ShowHint(g, "シナリオ・絵・音楽　Orun 開発チーム");
      if (y == 160) ShowHint(g, "協力　SDL2・FluidSynth・TimGM6mb・IPAフォント");
    }
  }
  if (picture) Play(g).BitBlt(79, 19, 480, 381, g.surf.Loading, 79, 19);
  g.win.Playfield->Refresh();
  return HandlerFlow::Next;
}

[[noreturn]] HandlerFlow PlayFinale(Game& g, const CommandArgs&) {
  Text(g, 260, 190, "The END", kWhite);
  g.win.Playfield->Refresh();
  WaitPumping(g, 10000);
  Play(g).Clear(kWhite);
  g.win.Playfield->Refresh();
  WaitPumping(g, 5000);
  Text(g, 20, 300, "ユリティース！", kBlack);
  g.win.Playfield->Refresh();
  WaitPumping(g, 5000);
  EndingPage(g, "おまえは、あたしが選んだんだ！", 5000);
  EndingPage(g, "こんな所で死ぬのは許さない！", 5000);
  EndingPage(g, "まだ、あたしの為に働いてもらう！", 6000);
  Play(g).Clear(kBlack);
  g.win.Playfield->Refresh();
  WaitPumping(g, 5000);
  Text(g, 260, 190, "The END", kWhite);
  g.win.Playfield->Refresh();
  Play(g).FillRect(250, 198, 81, 2, Rgb(255, 0, 0));
  Text(g, 150, 240, "TO BE CONTINUED.... 『ラグナティカ』", kWhite);
  g.win.Playfield->Refresh();
  WaitPumping(g, 10000);
  g.backend.MessageBox("ゲーム終了します。", "ミルファーン", MbIcon::None, MbButtons::Ok);
  RequestExit();
}

}  // namespace

void RegisterCoreCommands(CommandMap& t) {
  Register(t, "CZ", EnterCore);
  Register(t, "D1", SetDrift);
  Register(t, "D2", SetMarkers);
  Register(t, "D3", SetSceneValue);
  Register(t, "D4", ShowCoreBackdrop);
  Register(t, "D5", LeaveCore);
  Register(t, "D8", OpenCoreExit);
  Register(t, "DA", DarkenRoom);
  Register(t, "DR", StartStaffRoll);
  Register(t, "DZ", WaitForCue);
  Register(t, "DS", RecordClock);
  Register(t, "DJ", SetEnding);
  Register(t, "CU", ScrollStaffPicture);
  Register(t, "DP", PlayFinale);
}

}  // namespace orun
