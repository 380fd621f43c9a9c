#include "script/script_args.h"

#include <vector>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/game.h"
#include "formats/command_args.h"
#include "formats/command_table.h"
#include "script/fetch_line.h"
#include "script/run_script.h"

namespace orun {

namespace {

// The character at a 1-based position of ScriptText, or U+0000 past its end.
char32_t CodePointAt(const std::string& utf8, int pos) {
  int n = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t len = Utf8Length(c);
    if (++n == pos) return len == 1 ? c : 0xFFFF;  // only ASCII delimiters matter here
    i += len;
  }
  return 0;
}

}  // namespace

const std::string& ReadArg(Game& g) {
  if (CodePointAt(g.script.ScriptText, g.script.ScriptPos) != U'>') {
    ScenarioFault(g, "「" + g.script.ScriptCode + "」の引数が足りません。");
  }
  ++g.script.ScriptPos;
  ReadToken(g);
  return g.script.ScriptToken;
}

long ArgNumber(Game& g) { return RoundHalfEven(LeadingNumber(ReadArg(g))); }

int ArgFlag(Game& g) {
  long n = ArgNumber(g);
  if (n < 0 || n > 999) {
    ScenarioFault(g, "フラグ番号 " + std::to_string(n) + " は 0～999 の範囲にありません。");
  }
  return static_cast<int>(n);
}

int ArgByte(Game& g) {
  long n = ArgNumber(g);
  if (n < 0 || n > 255) ScenarioFault(g, "値 " + std::to_string(n) + " は 0～255 の範囲にありません。");
  return static_cast<int>(n);
}

void CheckArguments(Game& g) {
  ScriptState& s = g.script;
  const CommandSpec* command = FindCommandSpec(s.ScriptCode);
  if (!command || command->form != CommandForm::Plain || command->args.empty()) return;
  const int pos = s.ScriptPos;
  const std::string token = s.ScriptToken;
  std::vector<std::string> args;
  while (args.size() < command->args.size() && CodePointAt(s.ScriptText, s.ScriptPos) == U'>') {
    ++s.ScriptPos;
    ReadToken(g);
    args.push_back(s.ScriptToken);
  }
  s.ScriptPos = pos;
  s.ScriptToken = token;
  // A missing argument is the handler's to report, as it reads them.
  if (args.size() < command->args.size()) return;
  std::string problem = ArgumentProblem(command->code, args);
  if (!problem.empty()) ScenarioFault(g, problem);
}

}  // namespace orun
