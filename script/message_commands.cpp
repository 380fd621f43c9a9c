// The message window's commands: open it with or without a speaker, write a line, wait at the
// end of a page, close it.
#include "core/data_files.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/message_window.h"
#include "screen/panels.h"
#include "screen/picture_load.h"
#include "script/command_registry.h"
#include "script/run_script.h"
#include "script/script_args.h"

namespace orun {

namespace {

HandlerFlow OpenWindow(Game& g, const CommandArgs&) {
  // Events are pumped between opening and showing. AW does the same without the pump.
  OpenMessageWindow(g);
  PumpEvents(g);
  ShowMessageWindow(g);
  return HandlerFlow::Next;
}

HandlerFlow OpenWindowAtOnce(Game& g, const CommandArgs&) {
  OpenMessageWindow(g);
  ShowMessageWindow(g);
  return HandlerFlow::Next;
}

// The speaker's three digits are a fixed-width field, read by hand.
HandlerFlow OpenWindowWithSpeaker(Game& g) {
  OpenMessageWindow(g);
  ShowMessageWindow(g);
  // For "A5>014>使者" this skips ">" and takes "014". The face comes from picture P014.
  ++g.script.ScriptPos;  // the ">"
  std::string nnn = TakeChars(g, 3);
  DrawSpeakerFace(g, LoadNamedPicture(g, "P" + nnn), 0, 0, 80);
  int speaker = static_cast<int>(LeadingNumber(nnn));
  if (HasPortrait(speaker)) {
    const Surface& face = LoadNamedPicture(g, "K" + nnn);
    // The portrait K014 goes at (444, 0), 140 x 90. MessageBackground is then taken again so that
    // cleared text keeps the portrait.
    g.win.MessageText->image.BitBlt(444, 0, 140, 90, face, 0, 0);
    g.surf.MessageBackground = g.win.MessageText->image;
  }
  PrintSpeakerName(g, ReadArg(g));
  return HandlerFlow::Next;
}

HandlerFlow OpenWindowWithSmallFace(Game& g, const CommandArgs& a) {
  OpenMessageWindow(g);
  ShowMessageWindow(g);
  int n = static_cast<int>(a.Number(0));
  // Small faces sit eight across in Puti. Face 10 gives 80, 80, 120, and any number outside 0..31
  // becomes face 0.
  if (n < 0 || n > 31) n = 0;
  CopyHolderPicture(g, "Puti");
  DrawSpeakerFace(g, g.surf.Loading, (n % 8) * 40, (n / 8) * 80, (n / 8) * 80 + 40);
  PrintSpeakerName(g, a.Text(1));
  return HandlerFlow::Next;
}

HandlerFlow WriteLine(Game& g, const CommandArgs& a) {
  WriteMessageLine(g, a.Text(0));
  return HandlerFlow::Next;
}

HandlerFlow EndPage(Game& g, const CommandArgs&) {
  WaitPage(g);
  // After the player answers, writing starts again at row 0 and the hint line is cleared.
  g.message.MsgRow = 0;
  ShowHint(g, "");
  g.script.DialogueShown = 1;
  return HandlerFlow::Next;
}

HandlerFlow CloseWindow(Game& g, const CommandArgs&) {
  // Only the panel is hidden. The text stays until the window opens again.
  g.win.MessagePanel->visible = false;
  return HandlerFlow::Next;
}

}  // namespace

void RegisterMessageCommands(CommandMap& t) {
  Register(t, "A3", OpenWindow);
  Register(t, "AW", OpenWindowAtOnce);
  // A5 reads its own speaker field, so it goes straight into the table.
  t["A5"] = OpenWindowWithSpeaker;
  Register(t, "AV", OpenWindowWithSmallFace);
  Register(t, "A6", WriteLine);
  Register(t, "A7", EndPage);
  Register(t, "A4", CloseWindow);
}

}  // namespace orun
