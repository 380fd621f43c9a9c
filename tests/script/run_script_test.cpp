// The command loop with the flow, flag, wait, notice and hint commands, on small fixture scenarios.
#include "script/run_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/program_end.h"
#include "script/script_args.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// A started game at the title; scenes are run straight from the test.
struct Scenes {
  GameFixture f;
  Game& g = *f.game;
  std::string trace;
  explicit Scenes(const std::map<int, std::string>& lines) {
    WriteScenario(f.dir.Path(), lines);
    EXPECT_EQ(f.Run(), "idle");
    g.TraceCommand = [this](int line, const std::string& code) {
      trace += (trace.empty() ? "" : " ") + std::to_string(line) + code;
    };
  }
  std::string Run(int line) { return f.RunScene(line); }
  // Callers must check that at least one message box was recorded before calling this, since it
  // reads the last one.
  const std::string& LastBox() { return f.backend.MessageBoxes().back().text; }
};

TEST(RunScript, ColonContinuesTheLineAndSemicolonGoesToTheNext) {
  Scenes s({{2, "A8;"}, {20, "AP>010>001:AP>011>002;"}, {21, "AP>012>003:A8:AP>013>004;"}});
  EXPECT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.trace, "20AP 20AP 21AP 21A8");
  EXPECT_EQ(s.g.state.Flags[10], 1);
  EXPECT_EQ(s.g.state.Flags[11], 2);
  EXPECT_EQ(s.g.state.Flags[12], 3);
  EXPECT_EQ(s.g.state.Flags[13], 0);
  EXPECT_FALSE(s.g.script.ScriptRunning);
  EXPECT_EQ(s.g.field.FieldActive, FieldMode::Walking);
}

TEST(RunScript, JumpNeverRunsWhatFollowsIt) {
  Scenes s({{2, "A8;"}, {20, "B5>534:A8:"}, {534, "AP>050>009:A8;"}});
  EXPECT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.trace, "20B5 534AP 534A8");
  EXPECT_EQ(s.g.state.Flags[50], 9);
}

TEST(RunScript, GuardedSceneRunsOnce) {
  // The first run sets flag 0 to 1 through AP>000>001. The second run stops right after AN, so
  // flag 20, reset to 0 here, stays 0. The field still returns to Walking and ScriptRunning is
  // cleared.
  Scenes s({{2, "A8;"}, {20, "AN>000>001:AP>000>001:AP>020>007:A8;"}});
  EXPECT_EQ(s.Run(20), "ended");
  s.g.state.Flags[20] = 0;
  s.trace.clear();
  EXPECT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.trace, "20AN");
  EXPECT_EQ(s.g.state.Flags[20], 0);
  EXPECT_EQ(s.g.field.FieldActive, FieldMode::Walking);
  EXPECT_FALSE(s.g.script.ScriptRunning);
}

TEST(RunScript, ConditionalJumpOnlyOnEquality) {
  for (int flag : {0, 1, 2}) {
    Scenes s({{2, "A8;"}, {20, "AQ>002>001>76:AP>030>001:A8;"}, {76, "AP>030>002:A8;"}});
    s.g.state.Flags[2] = static_cast<uint8_t>(flag);
    EXPECT_EQ(s.Run(20), "ended");
    EXPECT_EQ(s.g.state.Flags[30], flag == 1 ? 2 : 1) << flag;
  }
}

TEST(RunScript, BuiltInLinesWinOverTheFile) {
  // Line 512 is built in: whatever the file holds there is never run.
  Scenes s({{2, "A8;"}, {20, "B5>512;"}, {512, "AP>040>001:A8;"}});
  s.Run(20);
  EXPECT_EQ(s.g.state.Flags[40], 0);
  EXPECT_EQ(s.trace.substr(0, 10), "20B5 512BG");
}

TEST(RunScript, UnknownCodeEndsTheProgramAtOnce) {
  Scenes s({{2, "A8;"}, {11, "A8;"}, {12, "ZZ;"}});
  s.g.script.ScriptLine = 12;
  EXPECT_EQ(s.Run(12), "scenario error");
  EXPECT_EQ(s.LastBox(), "シナリオエラー12行に、「ZZ」です。");
  EXPECT_EQ(s.f.backend.MessageBoxes().back().icon, MbIcon::None);
  EXPECT_TRUE(fs::exists(s.f.dir.File("CHR0.DAT"))) << "no orderly exit";
}

// Each case gives a fragment that the error text must contain, on top of the line number 30 that
// every fault names.
TEST(RunScript, FaultsInALineNameTheLine) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"AP>1000>001;", "フラグ番号 1000"},
      {"AP>010>256;", "値 256"},
      {"AP>010>-1;", "値 -1"},
      {"AN>010;", "引数が足りません"},
      {"AP>010>001", "行の終わりを越えて"},
      {"DH AP>010>001;", "「:」も「;」もありません"},
      // Jump targets are 16-bit line numbers: 65538 must not become line 2.
      {"B5>65538;", "飛び先の行 65538"},
      {"B5>0;", "飛び先の行 0"},
      {"AQ>010>000>-5;", "飛び先の行 -5"},
  };
  // A new game for each case keeps one case's program end from carrying into the next.
  for (const Case& c : cases) {
    Scenes s({{2, "A8;"}, {30, c.line}});
    EXPECT_EQ(s.Run(30), "scenario error") << c.line;
    EXPECT_NE(s.LastBox().find("30行"), std::string::npos) << s.LastBox();
    EXPECT_NE(s.LastBox().find(c.says), std::string::npos) << c.line << ": " << s.LastBox();
  }
}

TEST(RunScript, NamedCommandsAreThePlainCodesOfTheTable) {
  CommandMap t;
  NamedCommand none = [](Game&, const CommandArgs&) { return HandlerFlow::Next; };
  EXPECT_THROW(Register(t, "ZZ", none), std::logic_error);  // not a command
  EXPECT_THROW(Register(t, "A5", none), std::logic_error);  // a speaker's fixed-width field, read by hand
  Register(t, "AP", none);
  // A code accepted by Register is stored once under its plain two-letter key.
  EXPECT_EQ(t.count("AP"), 1u);
}

TEST(RunScript, WaitsNoticesHintAndPlaceNames) {
  Scenes s({{2, "A8;"},
            {20, "B7>250:DM>100:DK>森の入り口:DW>第１階層:DX>サランスレス城:AB:DT:DH:DV:A8;"},
            {21, "DL:A8;"},
            {22, "DK>　:A8;"}});
  // The clock is read before the run. The B7>250 and DM>100 waits must advance it by at least 250
  // + 100 = 350 ms.
  uint32_t t0 = s.f.backend.Now();
  EXPECT_EQ(s.Run(20), "ended");
  EXPECT_GE(s.f.backend.Now() - t0, 350u);
  EXPECT_EQ(s.g.panels.HintText, "森の入り口");
  EXPECT_EQ(s.g.state.AreaName, "第１階層");
  EXPECT_EQ(s.g.state.PlaceName, "サランスレス城");
  const auto& boxes = s.f.backend.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "OK?");
  EXPECT_EQ(boxes[1].text, "このシーンは削除しました");
  s.Run(21);
  EXPECT_EQ(s.g.panels.HintText, "ミルファーン　スタッフ");
  s.Run(22);
  EXPECT_EQ(s.g.panels.HintText, "　");
}

TEST(RunScript, EndCommands) {
  Scenes end({{2, "A8;"}, {20, "B8;"}});
  // B8 ends as "scenario end" with CHR0.DAT on disk. E6 ends as "exit" after its notice and leaves
  // no CHR0.DAT.
  EXPECT_EQ(end.Run(20), "scenario end");
  EXPECT_TRUE(fs::exists(end.f.dir.File("CHR0.DAT")));

  Scenes last({{2, "A8;"}, {20, "E6;"}});
  EXPECT_EQ(last.Run(20), "exit");
  EXPECT_EQ(last.LastBox(), "このバージョンは開発途中版です。\nゲーム可能なのはここまでです。\nボタンを押すとゲーム終了します。");
  EXPECT_FALSE(fs::exists(last.f.dir.File("CHR0.DAT")));
}

TEST(RunScript, AJumpLoopStillAnswersTheCloseBox) {
  struct Case {
    std::map<int, std::string> lines;
    const char* what;
  } cases[] = {
      {{{2, "A8;"}, {20, "B5>20;"}}, "a line that jumps to itself"},
      {{{2, "A8;"}, {20, "B5>21;"}, {21, "B5>20;"}}, "two lines that jump to each other"},
      {{{2, "A8;"}, {20, "AQ>000>000>20;"}}, "a jump on a flag nothing changes"},
  };
  for (const Case& c : cases) {
    Scenes s(c.lines);
    int commands = 0;
    // This replaces the tracing hook and only counts commands. A Close event is pushed at the
    // 5000th command, and the loop must then ask for confirmation and exit before 6000 commands
    // have run.
    s.g.TraceCommand = [&](int, const std::string&) {
      // The player clicks the close box once the scene has spun for a while.
      if (++commands == 5000) s.f.backend.Push(InputEvent{InputEvent::Type::Close});
    };
    EXPECT_EQ(s.Run(20), "exit") << c.what;
    EXPECT_EQ(s.LastBox(), "よろしいですか？") << c.what;
    EXPECT_LT(commands, 6000) << c.what;
  }
}

TEST(RunScript, ASceneNeverStartsInsideAnother) {
  Scenes s({{2, "A8;"}, {20, "AP>060>001:A8;"}});
  // With a scene already marked as running, RunScene still reports "ended" but runs no command:
  // the trace stays empty and flag 60 stays 0.
  s.g.script.ScriptRunning = true;
  EXPECT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.trace, "");
  EXPECT_EQ(s.g.state.Flags[60], 0);
}

}  // namespace
}  // namespace orun::test
