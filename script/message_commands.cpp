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

void RegisterMessageCommands(CommandMap& t) {
  t["A3"] = [](Game& g) {
    OpenMessageWindow(g);
    PumpEvents(g);
    ShowMessageWindow(g);
    return HandlerFlow::Next;
  };
  t["AW"] = [](Game& g) {
    OpenMessageWindow(g);
    ShowMessageWindow(g);
    return HandlerFlow::Next;
  };
  t["A5"] = [](Game& g) {
    OpenMessageWindow(g);
    ShowMessageWindow(g);
    ++g.script.ScriptPos;  // the ">"
    std::string nnn = TakeChars(g, 3);
    DrawSpeakerFace(g, LoadNamedPicture(g, "P" + nnn), 0, 0, 80);
    int speaker = static_cast<int>(LeadingNumber(nnn));
    if (HasPortrait(speaker)) {
      const Surface& face = LoadNamedPicture(g, "K" + nnn);
      g.win.MessageText->image.BitBlt(444, 0, 140, 90, face, 0, 0);
      g.surf.MessageBackground = g.win.MessageText->image;
    }
    PrintSpeakerName(g, ReadArg(g));
    return HandlerFlow::Next;
  };
  t["AV"] = [](Game& g) {
    OpenMessageWindow(g);
    ShowMessageWindow(g);
    int n = static_cast<int>(ArgNumber(g));
    if (n < 0 || n > 31) n = 0;
    CopyHolderPicture(g, "Puti");
    DrawSpeakerFace(g, g.surf.Loading, (n % 8) * 40, (n / 8) * 80, (n / 8) * 80 + 40);
    PrintSpeakerName(g, ReadArg(g));
    return HandlerFlow::Next;
  };
  t["A6"] = [](Game& g) {
    WriteMessageLine(g, ReadArg(g));
    return HandlerFlow::Next;
  };
  t["A7"] = [](Game& g) {
    WaitPage(g);
    g.message.MsgRow = 0;
    ShowHint(g, "");
    g.script.DialogueShown = 1;
    return HandlerFlow::Next;
  };
  t["A4"] = [](Game& g) {
    g.win.MessagePanel->visible = false;
    return HandlerFlow::Next;
  };
}

}  // namespace orun
