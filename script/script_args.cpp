/*
 * Reads a command's arguments from ScriptText, where each argument is a '>' followed by a token
 * that runs to the next ';', ':' or '>'. ReadCommandArgs follows the argument letters of the
 * command's table entry and stores a number and the written text for each argument. Register wraps
 * a handler so this reading happens when it is called. CheckArguments reads the same tokens ahead
 * of the handler, then restores ScriptPos and ScriptToken.
 */
#include "script/script_args.h"

#include <stdexcept>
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
  // Counts characters by their UTF-8 lead bytes. A non-ASCII character comes back as 0xFFFF, and a
  // position before 1 or past the end as 0, so ReadArg reports a missing argument instead of
  // CharAt faulting.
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

// Half to even: 2.5 gives 2 and 3.5 gives 4.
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

CommandArgs ReadCommandArgs(Game& g) {
  CommandArgs a;
  const CommandSpec* command = FindCommandSpec(g.script.ScriptCode);
  // A code with no table entry gets no arguments, and any Number(i) on it throws from vector::at.
  if (!command) return a;
  for (char letter : command->args) {
    switch (ArgKindOf(letter)) {
      case ArgKind::Number:
      case ArgKind::Line: a.numbers_.push_back(ArgNumber(g)); break;
      case ArgKind::Flag: a.numbers_.push_back(ArgFlag(g)); break;
      case ArgKind::Byte: a.numbers_.push_back(ArgByte(g)); break;
      default:
        ReadArg(g);
        a.numbers_.push_back(0);  // a text has no number: Text(i) gives it
        break;
    }
    // Every token is kept, numbers included, so numbers_ and texts_ share indices and Text(i)
    // gives a number as it was written.
    a.texts_.push_back(g.script.ScriptToken);
  }
  return a;
}

void Register(CommandMap& table, std::string_view code, NamedCommand command) {
  const CommandSpec* entry = FindCommandSpec(code);
  if (!entry || entry->form != CommandForm::Plain) {
    throw std::logic_error("no plain command " + std::string(code) + " in the command table");
  }
  // The lambda reads the arguments when the command runs, which is after RunScript's
  // CheckArguments.
  table[std::string(code)] = [command](Game& g) {
    const CommandArgs args = ReadCommandArgs(g);
    return command(g, args);
  };
}

void CheckArguments(Game& g) {
  ScriptState& s = g.script;
  const CommandSpec* command = FindCommandSpec(s.ScriptCode);
  if (!command || command->form != CommandForm::Plain || command->args.empty()) return;
  const int pos = s.ScriptPos;
  const std::string token = s.ScriptToken;
  std::vector<std::string> args;
  // Reads at most as many tokens as the table lists, stopping at the first position without a '>'.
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
