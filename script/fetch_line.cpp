#include "script/fetch_line.h"

#include <string>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"

namespace orun {

const char* BuiltinLine(int line) {
  // Lines whose text lives in the program; the file's records of these numbers are never read.
  switch (line) {
    // A village screen: the royal messenger finds zize; the talk goes on in line 12.
    case 11:
      return "AN>000>001:AP>000>001:AU:AR>16>40>280:AR>19>80>280:AR>21>40>40:AR>21>120>40:AR>22>40>320:AR>20>280>40:AR>"
             "19>320>40:AR>23>360>40:AR>21>520>40:AR>21>560>40:AR>19>520>320:AR>16>560>320:A2>014>X480Y200C:A5>014>"
             "使者:A6>そこの娘、魔道士か？:A6>村長の家はどこだ。:A7:A5>001>zize:A6>わたし？見習いだけど:A6>"
             "……何のご用ですか？:A7:A5>012>テリーザ:A6>王都の紋章……:A6>サランスレス城の方ね。:A7:A2>014>X480Y200B:B1>1>"
             "480>200:A5>014>使者:A6>その杖の青い光は……！:A6>探していたのは:A6>おまえだったのか。;";
    // The coast road: an escort warns of monsters; the page stays open for line 36.
    case 35:
      return "AN>003>002:A2>016>X480Y240B:AQ>002>001>76:AQ>005>002>76:A5>016>護衛の兵:A6>待て、この先の街道は:A6>"
             "魔物が出て危ないぞ。:A7:A5>001>zize:A6>魔物？こんな海辺に？:A7:BC:A5>012>テリーザ:A6>……今の揺れ、:A6>"
             "地面の下からだった。:A7:A5>016>護衛の兵:A6>沖の光と関係があるのか。:A6>とにかく気をつけて進め。;";
    case 110:
      return "A9>MAP03MG:AC>MAP04:BD>2:AD>X2>Y3:AH>X360Y200:AM>30>5:DK>　:B5>534:A8:";
    case 283:
      return "E1>280>240:AN>027>001:E2>2>2>7>6>284:AK>012>X280Y240A:A8:";
    // The castle: エルナ meets zize at the dragon knights' hall.
    case 298:
      return "C3>029>001:A3:A6>扉の向こうに誰かいる。:A7:E3>280>200:AK>011>X280Y200A:A5>011>エルナ:A6>……見ない顔だな。:"
             "A6>ここは竜騎士の間だ。:A7:A5>001>zize:A6>あ、あの、村長さんの:A6>紹介で来ました！:A7:A5>011>エルナ:A6>"
             "話は聞いている。:A6>王がお待ちだ、来い。:A7:A4:A8;";
    // りり slips away and shows what she is.
    case 315:
      return "AN>005>002:A5>001>zize:A6>あれ？りりがいない……:A6>どこ行っちゃったの？:A7:A4:BD>5:AD>X2>Y0:A2>010>"
             "X000Y160CCCCCCCAAACCCC:BJ:CM:C8:C9:CN:A2>010>X400Y280DDDD:BD>2:AD>X2>Y0:AH>X320Y240:A8;";
    // Arrival at サランスレス城 by ship; the castle scene goes on in line 320.
    case 319:
      return "AY:A5>011>エルナ:A6>着いたぞ。:A6>サランスレス城だ。:A7:A4:AY:CE:BH>6:AC>MAP09:BD>6:BG>1:AD>X2>Y4:BT>3:"
             "AH>X280Y320:AU:AR>18>200>320:AR>21>360>320:AM>34>9:A3:A6>－　サランスレス城　－:A7:A4:A5>001>zize:A6>"
             "大きい……！:A6>ここが王様のお城なんだ。:A7:A4:AD>X2>Y1:A2>014>X240Y120A:A2>015>X280Y120A:A2>016>"
             "X320Y120A;";
    case 512:
      return "BG>13:DR:DK>　:DZ>4000:DK>ミルファーン　スタッフ:DZ>4000:BD>3;";
    // The second part of the staff roll; the ending goes on in line 516.
    case 515:
      return "DK>シナリオ・絵・音楽　Orun "
             "開発チーム:DZ>4000:DK>エンジン　Orun:DZ>4000:DK>遊んでくれてありがとう:DZ>4000:AC>MAP03:AD>X2>Y0:A2>010>"
             "X000Y160CCCCCCCAAACCCC:B1>1>400>280:BJ:CM:C8:CN:C9;";
    default:
      return nullptr;
  }
}

bool ScenarioHasLine(Game& game, int line) {
  if (BuiltinLine(line)) return true;
  std::string text;
  return ReadScenarioRecord(game, line, text) && text.find_first_not_of(' ') != std::string::npos;
}

namespace {

bool Blank(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
    } else if (text.compare(i, 3, "　") == 0) {
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// The first DK of a line's text that shows something.
std::string FirstHint(const std::string& text) {
  for (size_t at = text.find("DK>"); at != std::string::npos; at = text.find("DK>", at + 3)) {
    if (at != 0 && text[at - 1] != ':' && text[at - 1] != ' ') continue;
    size_t from = at + 3, end = text.find_first_of(":;", from);
    std::string hint = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!Blank(hint)) return hint;
  }
  return "";
}

}  // namespace

void SetObjective(Game& game, const std::string& hint) {
  if (Blank(hint)) return;
  game.panels.Objective = hint;
  int line = game.script.ScriptLineFetched;
  game.state.Flags[flag::ObjectiveLineHigh] = static_cast<uint8_t>(line / 256);
  game.state.Flags[flag::ObjectiveLineLow] = static_cast<uint8_t>(line % 256);
}

void RestoreObjective(Game& game) {
  int line = game.state.Flags[flag::ObjectiveLineHigh] * 256 + game.state.Flags[flag::ObjectiveLineLow];
  std::string text;
  if (const char* builtin = BuiltinLine(line)) {
    text = builtin;
  } else if (line < 1 || !ReadScenarioRecord(game, line, text)) {
    text.clear();
  }
  game.panels.Objective = FirstHint(text);
}

void FetchLine(Game& game) {
  ScriptState& s = game.script;
  s.ScriptLineFetched = s.ScriptLine;
  std::string text;
  if (const char* builtin = BuiltinLine(s.ScriptLine)) {
    text = builtin;
  } else if (!ReadScenarioRecord(game, s.ScriptLine, text)) {
    ScenarioFault(game, "シナリオファイル ORUN.DAT にこの行がありません。");
  }
  size_t chars = CharCount(text);
  if (chars > static_cast<size_t>(kScriptTextLength)) {
    text = FirstChars(text, kScriptTextLength);
    chars = kScriptTextLength;
  }
  s.ScriptText = text + std::string(kScriptTextLength - chars, ' ');
}

}  // namespace orun
