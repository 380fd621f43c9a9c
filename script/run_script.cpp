#include "script/run_script.h"

#include "app/game.h"
#include "app/panels.h"
#include "app/program_end.h"
#include "app/text_codec.h"
#include "field/keys.h"
#include "field/waits.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"

namespace orun {

namespace {

// Characters of ScriptText are code points; positions are 1-based like the game counts them.
std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
    for (size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string Encode(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

char32_t CharAt(Game& g, int pos) {
  ScriptState& s = g.script;
  if (s.DecodedFrom != s.ScriptText) {
    s.Decoded = Decode(s.ScriptText);
    s.DecodedFrom = s.ScriptText;
  }
  const std::u32string& text = s.Decoded;
  if (pos < 1 || pos > static_cast<int>(text.size())) {
    ScenarioFault(g, "行の終わりを越えて読もうとしました（「;」がありません）。");
  }
  return text[static_cast<size_t>(pos - 1)];
}

void StopFieldTimer(Game& g) {
  if (WindowTimer* t = g.ui.FindTimer("A2M")) g.ui.EnableTimer(*t, false);
}

}  // namespace

const CommandMap& CommandTable() {
  static const CommandMap table = [] {
    CommandMap t;
    RegisterFlowCommands(t);
    RegisterMessageCommands(t);
    return t;
  }();
  return table;
}

void ReadToken(Game& g) {
  ScriptState& s = g.script;
  s.ScriptToken.clear();
  for (;;) {
    s.ScriptToken += Encode(CharAt(g, s.ScriptPos));
    ++s.ScriptPos;
    char32_t peek = CharAt(g, s.ScriptPos);
    if (peek == U';' || peek == U':' || peek == U'>') break;
  }
}

std::string TakeChars(Game& g, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += Encode(CharAt(g, g.script.ScriptPos++));
  return out;
}

void RunScript(Game& g) {
  ScriptState& s = g.script;
  if (s.ScriptRunning == 1) return;
  s.ScriptRunning = 1;
  g.field.FieldActive = 0;
  g.input.MouseHeld = 0;
  StopFieldTimer(g);
  s.DialogueShown = 0;
  s.WalkDelay = 2;

  bool fetch = true;
  for (;;) {
    if (fetch) FetchLine(g);
    fetch = false;
    s.ScriptLineFetched = s.ScriptLine;
    if (s.ScriptAbort == 255) {
      s.ScriptRunning = 0;
      g.field.FieldActive = 1;
      g.input.MouseHeld = 0;
      g.input.StepBusy = 0;
      return;
    }
    s.ScriptCode = Encode(CharAt(g, s.ScriptPos)) + Encode(CharAt(g, s.ScriptPos + 1));
    s.ScriptPos = static_cast<int16_t>(s.ScriptPos + 2);
    s.SceneEndRequest = 0;
    if (g.TraceCommand) g.TraceCommand(s.ScriptLineFetched, s.ScriptCode);
    const CommandMap& table = CommandTable();
    auto it = table.find(s.ScriptCode);
    if (it == table.end()) {
      g.backend.MessageBox("シナリオエラー" + std::to_string(s.ScriptLineFetched) + "行に、「" + s.ScriptCode + "」です。",
                           "ミルファーン", MbIcon::None, MbButtons::Ok);
      throw ProgramEnd{1, "scenario error"};
    }
    HandlerFlow flow = it->second(g);
    if (flow == HandlerFlow::Stop) return;
    if (flow == HandlerFlow::Jump) {
      s.ScriptPos = 1;
      fetch = true;
      continue;
    }
    const std::string& code = s.ScriptCode;
    if (code != "BZ" && code != "C2" && code != "DH" && code != "C6" && code != "CZ" && code != "Y1") {
      g.win.A2->Refresh();
      PumpEvents(g);
    }
    bool sceneEnd = false;
    if (code == "A8" || code == "C6" || code == "C3" || code == "CZ") {
      s.ScriptRunning = 0;
      StopFieldTimer(g);
      g.ui.SetFocus(g.win.A2);
      sceneEnd = s.SceneEndRequest == 1;
    }
    if (sceneEnd) {
      int screen = g.field.ScreenX + g.field.ScreenY * 5;
      int16_t entry = screen >= 0 && screen < 25 ? s.ScreenScript[static_cast<size_t>(screen)] : 0;
      if (g.state.world.SaveEnabled == 0 && entry != 0 && s.RunScreenScript == 1) {
        s.RunScreenScript = 0;
        s.ScriptLine = entry;
        s.ScriptPos = 1;
        fetch = true;
        continue;
      }
      break;
    }
    char32_t sep = CharAt(g, s.ScriptPos);
    ++s.ScriptPos;
    if (sep != U':' && sep != U';') ScenarioFault(g, "コマンドの後に「:」も「;」もありません。");
    if (sep != U':') {
      ++s.ScriptLine;
      s.ScriptPos = 1;
      fetch = true;
    }
  }

  s.ScriptRunning = 0;
  if (s.HintClearMark) {
    s.HintClearMark = false;
    ShowHint(g, "");
  }
  if (s.DialogueShown == 1) WaitKeysReleased(g);
  if (s.NestedScene == 1) {
    g.field.FieldActive = 0;
  } else {
    g.field.FieldActive = 1;
    g.input.MouseHeld = 0;
    g.input.StepBusy = 0;
  }
  FlushKeys(g);
}

}  // namespace orun
