/*
 * Runs scenario lines. FetchLine loads a line into ScriptText, and RunScript takes the
 * two-character code at ScriptPos and finds its handler in a table built once on first use.
 * CheckArguments vets the arguments, then the handler runs and reads them through ReadToken and
 * TakeChars. After each command, a ':' keeps the line and a ';' moves to the next one. Positions
 * count characters from 1, and CharAt keeps a UTF-32 copy that is decoded again only when
 * ScriptText changes.
 */
#include "script/run_script.h"

#include "base/text_codec.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/program_end.h"
#include "core/waits.h"
#include "field/input.h"
#include "formats/command_table.h"
#include "formats/map_file.h"
#include "screen/panels.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"
#include "script/script_args.h"

namespace orun {

namespace {

char32_t CharAt(Game& g, int pos) {
  ScriptState& s = g.script;
  if (s.DecodedFrom != s.ScriptText) {
    s.Decoded = DecodeUtf8(s.ScriptText);
    s.DecodedFrom = s.ScriptText;
  }
  const std::u32string& text = s.Decoded;
  if (pos < 1 || pos > static_cast<int>(text.size())) {
    ScenarioFault(g, "行の終わりを越えて読もうとしました（「;」がありません）。");
  }
  return text[static_cast<size_t>(pos - 1)];
}

}  // namespace

// Register assigns into the map, so a code registered by a later family replaces an earlier one.
const CommandMap& CommandTable() {
  static const CommandMap table = [] {
    CommandMap t;
    RegisterFlowCommands(t);
    RegisterMessageCommands(t);
    RegisterMapCommands(t);
    RegisterShipCommands(t);
    RegisterSpriteCommands(t);
    RegisterEffectCommands(t);
    RegisterSceneCommands(t);
    RegisterPartyCommands(t);
    RegisterBackdropCommands(t);
    RegisterSaveCommands(t);
    RegisterStagedCommands(t);
    RegisterCoreCommands(t);
    return t;
  }();
  return table;
}

// The first character is taken unchecked, so the token is never empty; from the '1' of "12;" it
// takes "12" and leaves ScriptPos on the ';'.
void ReadToken(Game& g) {
  ScriptState& s = g.script;
  s.ScriptToken.clear();
  for (;;) {
    s.ScriptToken += EncodeUtf8(std::u32string(1, CharAt(g, s.ScriptPos)));
    ++s.ScriptPos;
    char32_t peek = CharAt(g, s.ScriptPos);
    if (peek == U';' || peek == U':' || peek == U'>') break;
  }
}

// Counts characters, not bytes: from position 1 of "AE>5;", a count of 2 gives "AE" and leaves
// ScriptPos at 3.
std::string TakeChars(Game& g, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += EncodeUtf8(std::u32string(1, CharAt(g, g.script.ScriptPos++)));
  return out;
}

void RunScript(Game& g) {
  ScriptState& s = g.script;
  if (s.ScriptRunning) return;
  s.ScriptRunning = true;
  g.field.FieldActive = FieldMode::Off;
  g.input.MouseHeld = false;
  StopMouseRepeat(g);
  s.DialogueShown = 0;
  s.WalkDelay = 2;

  // Jumps do not pump: a scene that only jumps round must still let the window answer (its close
  // box above all), so events are delivered after this many commands without a pump.
  constexpr int kCommandsWithoutPump = 100;
  // Any pump made by a handler resets the count, so PumpEvents is forced only after 100 commands
  // in a row without one.
  uint64_t pumps = g.ui.PumpCount();
  int sincePump = 0;
  bool fetch = true;
  for (;;) {
    if (g.ui.PumpCount() != pumps) {
      pumps = g.ui.PumpCount();
      sincePump = 0;
    } else if (++sincePump >= kCommandsWithoutPump) {
      PumpEvents(g);
      pumps = g.ui.PumpCount();
      sincePump = 0;
    }
    if (fetch) FetchLine(g);
    fetch = false;
    s.ScriptLineFetched = s.ScriptLine;
    // Leaves for the field at once, skipping the end-of-scene steps below.
    if (s.StopSceneForCore) {
      s.ScriptRunning = false;
      g.field.FieldActive = FieldMode::Walking;
      g.input.MouseHeld = false;
      g.input.StepBusy = false;
      return;
    }
    s.ScriptCode = TakeChars(g, 2);
    // Cleared before each command, so only this command's handler can ask for the scene's end.
    s.SceneEndRequest = false;
    if (g.TraceCommand) g.TraceCommand(s.ScriptLineFetched, s.ScriptCode);
    const CommandMap& table = CommandTable();
    auto it = table.find(s.ScriptCode);
    if (it == table.end()) {
      EndWithMessage(g, "シナリオエラー" + std::to_string(s.ScriptLineFetched) + "行に、「" + s.ScriptCode + "」です。",
                     "scenario error", MbIcon::None);
    }
    CheckArguments(g);
    HandlerFlow flow = it->second(g);
    if (flow == HandlerFlow::Stop) return;
    if (flow == HandlerFlow::Jump) {
      s.ScriptPos = 1;
      fetch = true;
      continue;
    }
    const CommandSpec* rules = FindCommandSpec(s.ScriptCode);
    if (!rules || !rules->noRefresh) {
      g.win.Playfield->Refresh();
      PumpEvents(g);
    }
    bool sceneEnd = false;
    // A closing command ends the scene only if its handler also set SceneEndRequest.
    if (rules && ClosesScene(rules->flow)) {
      s.ScriptRunning = false;
      StopMouseRepeat(g);
      g.ui.SetFocus(g.win.Playfield);
      sceneEnd = s.SceneEndRequest;
    }
    if (sceneEnd) {
      int entry = ScreenEntryLine(g);
      // The screen's entry scene is chained in this same loop, once for each time RunScreenScript
      // is set.
      if (entry != 0 && s.RunScreenScript) {
        s.RunScreenScript = false;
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
    // A ';' moves to the first character of the next line, and a ':' runs the next command on this
    // one.
    if (sep != U':') {
      ++s.ScriptLine;
      s.ScriptPos = 1;
      fetch = true;
    }
  }

  s.ScriptRunning = false;
  if (s.HintClearMark) {
    // A loaded game's first scene is over: the line shows where the party was going.
    s.HintClearMark = false;
    ShowHint(g, g.panels.Objective);
  }
  // The scene waits for keys to be released only when exactly one dialogue was shown.
  if (s.DialogueShown == 1) WaitKeysReleased(g);
  if (s.NestedScene) {
    g.field.FieldActive = FieldMode::Off;
  } else {
    g.field.FieldActive = FieldMode::Walking;
    g.input.MouseHeld = false;
    g.input.StepBusy = false;
  }
  FlushKeys(g);
}

void RunSceneAt(Game& g, int line) {
  g.script.ScriptLine = static_cast<int16_t>(line);
  g.script.ScriptPos = 1;
  RunScript(g);
}

int ScreenEntryLine(const Game& g) {
  // While SaveEnabled is nonzero there is never an entry scene, and a screen index outside the
  // table also gives 0.
  if (g.state.world.SaveEnabled != 0) return 0;
  int screen = ScreenIndex(g.field.ScreenX, g.field.ScreenY);
  return screen >= 0 && screen < kMapScreens ? g.script.ScreenScript[static_cast<size_t>(screen)] : 0;
}

}  // namespace orun
