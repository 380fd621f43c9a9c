#include "script/fetch_line.h"

#include <string>

#include "app/data_files.h"
#include "app/game.h"
#include "app/program_end.h"
#include "app/scramble.h"
#include "app/text_codec.h"

namespace orun {

const char* BuiltinLine(int line) {
  // Lines whose text lives in the program; the file's records of these numbers are never read.
  // The scenes of lines 11, 35, 298, 315, 319 and 515 join this table with the dialogue commands.
  switch (line) {
    case 110:
      return "A9>MAP03MG:AC>MAP04:BD>2:AD>X2>Y3:AH>X360Y200:AM>30>5:DK>　:B5>534:A8:";
    case 283:
      return "E1>280>240:AN>027>001:E2>2>2>7>6>284:AK>012>X280Y240A:A8:";
    case 512:
      return "BG>13:DR:DK>　:DZ>4000:DK>ミルファーン　スタッフ:DZ>4000:BD>3;";
    default:
      return nullptr;
  }
}

std::string FirstField(const std::string& record) {
  if (!record.empty() && record[0] == '"') {
    size_t end = record.find('"', 1);
    return record.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  size_t end = record.find_first_of(",\r\n");
  return record.substr(0, end);
}

void ScenarioFault(Game& game, const std::string& problem) {
  game.backend.MessageBox("シナリオエラー" + std::to_string(game.script.ScriptLineFetched) + "行：" + problem,
                          "ミルファーン", MbIcon::Error, MbButtons::Ok);
  throw ProgramEnd{1, "scenario error"};
}

void FetchLine(Game& game) {
  ScriptState& s = game.script;
  s.ScriptLineFetched = s.ScriptLine;
  std::string text;
  if (const char* builtin = BuiltinLine(s.ScriptLine)) {
    text = builtin;
  } else {
    std::fstream& f = game.sys.ScenarioFile;
    std::string record(kScenarioRecord, '\0');
    f.clear();
    if (s.ScriptLine >= 1) {
      f.seekg(static_cast<std::streamoff>(s.ScriptLine - 1) * kScenarioRecord);
      f.read(record.data(), kScenarioRecord);
    }
    if (s.ScriptLine < 1 || !f || f.gcount() != kScenarioRecord) {
      f.clear();
      ScenarioFault(game, "シナリオファイル ORUN.DAT にこの行がありません。");
    }
    Scramble(record);
    text = FromCp932(FirstField(record));
  }
  size_t chars = CharCount(text);
  if (chars > static_cast<size_t>(kScriptTextLength)) {
    text = FirstChars(text, kScriptTextLength);
    chars = kScriptTextLength;
  }
  s.ScriptText = text + std::string(kScriptTextLength - chars, ' ');
}

}  // namespace orun
