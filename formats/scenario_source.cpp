#include "formats/scenario_source.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "base/files.h"
#include "base/numbers.h"
#include "base/scramble.h"
#include "base/text_codec.h"
#include "formats/command_args.h"
#include "formats/command_table.h"
#include "formats/scenario_record.h"
#include "graphics/picture_store.h"

namespace orun {

namespace {

// Line n's CP932 bytes fill record n, which starts at byte (n-1)*500 of the compiled file.
constexpr size_t kRecordBytes = 500;
// The width of the name kept from AE's second argument; a longer name gets a warning, not an
// error.
constexpr size_t kNameBytes = 20;

// Takes char32_t so it can test positions of the decoded UTF-32 text, which std::isdigit cannot.
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
// The characters that end a '>' argument: the next argument, the next command or the end of the
// line.
bool IsDelimiter(char32_t c) {
  return c == '>' || c == ':' || c == ';';
}

// A decimal number as the game reads one: sign, digits, fraction. Nothing may follow it.
bool IsNumber(const std::string& token) {
  // For example "-3.5" and "5." pass, while ".", "+" and "1e3" fail because no digit is read or
  // something follows.
  size_t i = 0;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
  bool digits = false;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, digits = true;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, digits = true;
  }
  return digits && i == token.size();
}

// Callers check the token's form first (IsNumber or all digits), so the leading number is the
// whole token.
long ValueOf(const std::string& token) {
  return RoundHalfEven(LeadingNumber(token));
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// Plural(1, "map") gives "1 map" and Plural(3, "map") gives "3 maps".
std::string Plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A line another line leads to, and how.
struct LineRef {
  int target;
  std::string how;  // "B5 jumps to line 7"
  const ScenarioLine* from;
};

// Walks one scenario line the way the engine reads it and reports what it would trip over.
class LineLinter {
 public:
  // The text is decoded to UTF-32 so that pos_ counts characters, which is how the fixed-width
  // fields below are measured.
  LineLinter(int number, const ScenarioLine& line, const ScenarioLintOptions& options, std::vector<Diagnostic>& out,
             std::vector<LineRef>& refs)
      : number_(number), line_(line), options_(options), out_(out), refs_(refs), text_(DecodeUtf8(line.text)) {}

  // Each pass reads a two-character code, its arguments and a separator; ':' goes on to the next
  // command and ';' ends the line. After a malformed command the linter skips to the next
  // separator, so later commands are still checked.
  void Run() {
    CheckBytes();
    if (text_.empty()) {
      Error("line " + std::to_string(number_) + " has no commands");
      return;
    }
    // The last command that is reached; it stops moving at the first command that does not fall
    // through, which drives the single unreached warning and the fall-through reference at the
    // end.
    const CommandSpec* last = nullptr;
    bool warnedUnreached = false;
    for (;;) {
      if (last && !FallsThrough(last->flow) && !warnedUnreached) {
        Warning("the commands after " + std::string(last->code) + " never run");
        warnedUnreached = true;
      }
      // Fewer than two characters are left, so no command code fits.
      if (pos_ + 2 > text_.size()) {
        Error("the line does not end with ';'");
        return;
      }
      std::string code = EncodeUtf8(text_.substr(pos_, 2));
      pos_ += 2;
      const CommandSpec* desc = FindCommandSpec(code);
      if (!desc) {
        Error("unknown command code " + Quote(code));
        SkipToSeparator();
      } else {
        ReadArguments(*desc);
      }
      if (pos_ >= text_.size()) {
        Error("the line does not end with ';'");
        return;
      }
      char32_t sep = text_[pos_];
      if (sep != ':' && sep != ';') {
        Error("unexpected " + Quote(EncodeUtf8(std::u32string(1, sep))) + " after the arguments of " + code);
        SkipToSeparator();
        if (pos_ >= text_.size()) {
          Error("the line does not end with ';'");
          return;
        }
        sep = text_[pos_];
      }
      ++pos_;
      // `last` advances only from a command that falls through, so commands after a jump never
      // replace it.
      if (desc && !last)
        last = desc;
      else if (desc && FallsThrough(last->flow))
        last = desc;
      if (sep == ';') break;
    }
    // Trailing spaces after ';' are accepted; any other character draws a warning.
    if (pos_ < text_.size()) {
      std::u32string rest = text_.substr(pos_);
      if (rest.find_first_not_of(U' ') != std::u32string::npos) Warning("the text after ';' is ignored");
    }
    // When the last reached command falls through, the engine continues with the next line number,
    // so that line must hold something.
    if (last && FallsThrough(last->flow)) {
      refs_.push_back({number_ + 1, "the line goes on with line " + std::to_string(number_ + 1), &line_});
    }
  }

 private:
  // Every finding is placed at the line's own source file and line.
  void Add(Severity severity, const std::string& text) {
    out_.push_back({line_.file, line_.sourceLine, severity, text});
  }
  void Error(const std::string& text) { Add(Severity::Error, text); }
  void Warning(const std::string& text) { Add(Severity::Warning, text); }

  // Returns NUL past the end, so lookahead checks such as At(pos_ + 4) never index outside the
  // text and simply fail as non-digits.
  char32_t At(size_t pos) const { return pos < text_.size() ? text_[pos] : U'\0'; }

  // Leaves pos_ on the ':' or ';' (or at the end), where Run reads the separator.
  void SkipToSeparator() {
    while (pos_ < text_.size() && text_[pos_] != ':' && text_[pos_] != ';') ++pos_;
  }

  // Whole-line checks on what goes into the record.
  void CheckBytes() {
    // When the whole text will not convert, each character is converted on its own so that every
    // offending character is listed once.
    std::string bytes;
    if (!ToCp932(line_.text, bytes)) {
      std::string bad;
      std::set<char32_t> seen;
      for (char32_t c : text_) {
        std::string one = EncodeUtf8(std::u32string(1, c)), ignored;
        if (!ToCp932(one, ignored) && seen.insert(c).second) bad += (bad.empty() ? "" : " ") + one;
      }
      Error("text the code page CP932 cannot hold: " + bad);
    }
    if (bytes.size() > kRecordBytes) {
      Error("the line is " + std::to_string(bytes.size()) + " bytes in CP932; a record holds " +
            std::to_string(kRecordBytes));
    }
    // FirstField in scenario_record.h stops at the first comma, and a leading '"' makes it read a
    // quoted field, so either character would cut the stored line.
    if (text_.find(U',') != std::u32string::npos) {
      Error("a comma cannot be stored in a scenario line: the game's reader ends the line there");
    }
    if (text_.find(U'"') != std::u32string::npos) {
      Error("a double quote cannot be stored in a scenario line: the game's reader takes it as a quoted field");
    }
  }

  // One ">" argument up to the next delimiter; false when the ">" is missing.
  bool NextArgument(std::string& token) {
    // Leaves pos_ on the delimiter that ended the token; two adjacent delimiters give an empty
    // token.
    if (At(pos_) != '>') return false;
    size_t start = ++pos_;
    while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) ++pos_;
    token = EncodeUtf8(text_.substr(start, pos_ - start));
    return true;
  }

  // Three digits that name a sprite or speaker, between ">"s: the fixed field of A2, AK and A5.
  bool FixedSpriteNumber(const std::string& code, std::string& digits) {
    // For A2>014>..., the digits are "014" and pos_ moves 4 places onto the second '>', where the
    // name or the path begins.
    if (At(pos_) != '>' || !IsDigit(At(pos_ + 1)) || !IsDigit(At(pos_ + 2)) || !IsDigit(At(pos_ + 3)) ||
        At(pos_ + 4) != '>') {
      Error(code + " needs three digits after its code, as in " + code + ">014>...");
      SkipToSeparator();
      return false;
    }
    digits = EncodeUtf8(text_.substr(pos_ + 1, 3));
    pos_ += 4;
    CheckArgument(ArgKind::Sprite, digits, code, 1);
    return true;
  }

  void ReadArguments(const CommandSpec& desc) {
    const std::string code(desc.code);
    if (code == "DQ") refs_.push_back({272, "DQ sets a cell's event to line 272", &line_});
    switch (desc.form) {
      case CommandForm::Position: {
        // ">X###Y###": the game counts characters here.
        bool ok = At(pos_) == '>' && At(pos_ + 1) == 'X' && At(pos_ + 5) == 'Y';
        for (size_t k : {2, 3, 4, 6, 7, 8}) ok = ok && IsDigit(At(pos_ + k));
        if (!ok) {
          Error(code + " needs a position written >X###Y###, as in " + code + ">X280Y240");
          SkipToSeparator();
          return;
        }
        pos_ += 9;
        return;
      }
      case CommandForm::Speaker: {
        std::string digits, name;
        if (!FixedSpriteNumber(code, digits)) return;
        if (!NextArgument(name)) {
          Error(code + " needs a name after the speaker number (a full-width space for none)");
          return;
        }
        if (name.empty()) Error("empty name for " + code + " (write a full-width space for none)");
        break;
      }
      case CommandForm::SpritePath: {
        std::string digits;
        if (!FixedSpriteNumber(code, digits)) return;
        // The path is read raw up to the separator, so no extra-argument check follows.
        ++pos_;  // the '>' before the path
        CheckPath(code);
        return;
      }
      case CommandForm::Plain: {
        // Empty arguments are reported and left out of tokens, while a missing '>' ends the
        // command at once.
        const size_t count = desc.args.size();
        std::vector<std::string> tokens;
        bool wellFormed = true;
        for (size_t i = 0; i < count; ++i) {
          std::string token;
          if (!NextArgument(token)) {
            Error(code + " takes " + Plural(count, "argument") + ", found " + std::to_string(i));
            return;
          }
          if (token.empty()) {
            Error("argument " + std::to_string(i + 1) + " of " + code +
                  " is empty (the game would read the next delimiter as its text; write a full-width space for none)");
            wellFormed = false;
            continue;
          }
          // CheckArgument runs before the && so that every argument is checked even after an
          // earlier one has failed.
          wellFormed = CheckArgument(ArgKindOf(desc.args[i]), token, code, i + 1) && wellFormed;
          tokens.push_back(token);
        }
        // The ranges the engine refuses a line for, in its own words.
        if (wellFormed) {
          // ArgumentProblem reads the values, so it runs only when every token is present and well
          // formed.
          std::string problem = ArgumentProblem(code, tokens);
          if (!problem.empty()) Error(code + ": " + problem);
        }
        break;
      }
    }
    if (At(pos_) == '>') {
      // A speaker command has a number and a name, which desc.args does not count.
      size_t count = desc.form == CommandForm::Speaker ? 2 : desc.args.size();
      Error(code + " takes " + Plural(count, "argument") + ", found more");
      SkipToSeparator();
    }
  }

  // A walk path: placements "X###Y###" and a facing letter, steps A B C D, "L", "W" and a digit.
  void CheckPath(const std::string& code) {
    // Reads to the command's separator; the letters that are not checked advance one character at
    // a time.
    while (pos_ < text_.size() && text_[pos_] != ':' && text_[pos_] != ';') {
      char32_t c = text_[pos_];
      if (c == 'X') {
        // Offsets from 'X': digits at 1 to 3, 'Y' at 4, digits at 5 to 7 and the facing at 8;
        // "X280Y240A" takes 9 characters.
        bool ok = At(pos_ + 4) == 'Y';
        for (size_t k : {1, 2, 3, 5, 6, 7}) ok = ok && IsDigit(At(pos_ + k));
        char32_t facing = At(pos_ + 8);
        if (!ok) {
          Error("a placement in the path of " + code + " must be written X###Y### and a facing, as in X280Y240A");
        } else if (facing < 'A' || facing > 'D') {
          Error("the placement " + EncodeUtf8(text_.substr(pos_, 8)) + " in the path of " + code +
                " needs a facing letter A, B, C or D");
        }
        // A facing letter other than A to D is reported but still skipped; a separator or the end
        // in its place stops the path so the separator is not swallowed.
        if (!ok || facing == ':' || facing == ';' || facing == U'\0') {
          SkipToSeparator();
          return;
        }
        pos_ += 9;
      } else if (c == 'W') {
        if (!IsDigit(At(pos_ + 1))) {
          Error("'W' in the path of " + code + " needs one digit, the walk delay");
          // With no digit, only the 'W' is skipped when a delimiter or the end follows, so the
          // loop still sees the separator; otherwise 'W' and the next character are skipped.
          if (IsDelimiter(At(pos_ + 1)) || At(pos_ + 1) == U'\0') {
            ++pos_;
            continue;
          }
        }
        pos_ += 2;
      } else {
        ++pos_;  // A B C D L step and lock; anything else is passed over by the game too
      }
    }
  }

  // The form of one argument; false when it is not what its kind needs. The ranges of flags, bytes
  // and lines are ArgumentProblem's, as for every other argument.
  bool CheckArgument(ArgKind kind, const std::string& token, const std::string& code, size_t index) {
    // Only numeric failures make the check return false; the other kinds report their errors and
    // still let ArgumentProblem run.
    auto numeric = [&]() {
      if (IsNumber(token)) return true;
      Error(Quote(token) + " is not a number (argument " + std::to_string(index) + " of " + code + ")");
      return false;
    };
    switch (kind) {
      case ArgKind::Number:
      case ArgKind::Flag:
      case ArgKind::Byte:
        return numeric();
      case ArgKind::Line:
        if (numeric()) {
          long v = ValueOf(token);
          // References are kept only for values in range; ArgumentProblem reports the others. The
          // wording depends on the code: B5 and AQ jump, AL resumes a loaded game, and the rest
          // set a cell's event.
          if (v >= 1 && v <= kMaxScenarioLine) {
            std::string how = code == "B5" || code == "AQ" ? " jumps to line "
                              : code == "AL"               ? " resumes a loaded game at line "
                                                           : " sets a cell's event to line ";
            refs_.push_back({static_cast<int>(v), code + how + std::to_string(v), &line_});
          }
          return true;
        }
        return false;
      case ArgKind::MapName: {
        // "MAP04" gives rest "04" and map 4; a bare "MAP" fails because rest is empty. A negative
        // mapCount skips the upper bound check.
        std::string rest = token.size() > 3 ? token.substr(3) : "";
        if (token.compare(0, 3, "MAP") != 0 || rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) {
              return std::isdigit(static_cast<unsigned char>(c));
            })) {
          Error(code + " needs a map name MAP and a number, as in MAP04 (found " + Quote(token) + ")");
          break;
        }
        long n = ValueOf(rest);
        if (n < 1) {
          Error(code + " loads map " + std::to_string(n) + ": map numbers start at 1");
        } else if (options_.mapCount >= 0 && n > options_.mapCount) {
          Error(code + " loads map " + std::to_string(n) + ", but the map file holds " +
                Plural(options_.mapCount, "map"));
        }
        break;
      }
      case ArgKind::Picture:
        CheckPicture(token, code);
        break;
      case ArgKind::Sprite:
        // Sprite numbers are looked up in the catalogue with a 'P' prefix, so "014" is looked up
        // as "P014".
        CheckPicture("P" + token, code);
        break;
      case ArgKind::Facing:
        if (token.size() != 1 || token[0] < 'A' || token[0] > 'E') {
          Error(code + " needs a facing letter A, B, C, D or E (found " + Quote(token) + ")");
        }
        break;
      case ArgKind::ScreenX:
      case ArgKind::ScreenY: {
        char axis = kind == ArgKind::ScreenX ? 'X' : 'Y';
        // The token is never empty here, because Plain reports empty tokens before calling this;
        // "X2" passes and "X5" or "Y2" for ScreenX fails.
        std::string rest = token.substr(1);
        if (token[0] != axis || !IsNumber(rest) || ValueOf(rest) < 0 || ValueOf(rest) > 4) {
          Error(code + " needs screen coordinates X0..X4 and Y0..Y4, as in " + code + ">X2>Y3 (found " + Quote(token) +
                ")");
        }
        break;
      }
      case ArgKind::Text:
        if (code == "AE" && index == 2) {
          std::string bytes = ToCp932(token);
          if (bytes.size() > kNameBytes) {
            Warning("the name " + Quote(token) + " is " + std::to_string(bytes.size()) +
                    " bytes in CP932; a character record keeps 20");
          }
        }
        break;
      case ArgKind::Any:
      case ArgKind::Path:
        break;
    }
    return true;
  }

  void CheckPicture(const std::string& name, const std::string& code) {
    // A picture must be in the catalogue and marked as one a scenario may name.
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    if (!entry) {
      Error("picture " + Quote(name) + " of " + code + " is not in the catalogue");
    } else if (!entry->quoted) {
      Error("picture " + Quote(name) + " of " + code + " cannot be asked for by a scenario");
    }
  }

  int number_;
  const ScenarioLine& line_;
  const ScenarioLintOptions& options_;
  std::vector<Diagnostic>& out_;
  std::vector<LineRef>& refs_;
  std::u32string text_;
  size_t pos_ = 0;
};

// Lines that the game writes itself, so no scenario text may go there.
bool IsWindowPlace(int line) {
  return line >= kWindowPlaceFirstLine && line <= kWindowPlaceLastLine;
}

// Trims only spaces and tabs; an all-blank string gives "".
std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

// Compares the last four characters without regard to case, so "A.DAT" matches; names shorter than
// four characters never do.
bool IsCompiledScenarioName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dat";
}

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string where = d.file;
  if (d.line > 0) where += ":" + std::to_string(d.line);
  return where + ": " + (d.severity == Severity::Error ? "error" : "warning") + ": " + d.text;
}

bool HasErrors(const std::vector<Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::Error; });
}

// Files keep the order in which they first appear, findings within a file are ordered by line, and
// the stable sort keeps the order of findings on the same line.
void SortDiagnostics(std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> files;
  for (const Diagnostic& d : diagnostics) {
    if (std::find(files.begin(), files.end(), d.file) == files.end()) files.push_back(d.file);
  }
  auto rank = [&](const std::string& f) { return std::find(files.begin(), files.end(), f) - files.begin(); };
  std::stable_sort(diagnostics.begin(), diagnostics.end(), [&](const Diagnostic& a, const Diagnostic& b) {
    if (a.file != b.file) return rank(a.file) < rank(b.file);
    return a.line < b.line;
  });
}

void ParseScenarioSource(const std::string& file, const std::string& content, ScenarioLines& lines,
                         std::vector<Diagnostic>& diagnostics) {
  std::istringstream in(content);
  std::string raw;
  int sourceLine = 0;
  while (std::getline(in, raw)) {
    ++sourceLine;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A UTF-8 byte order mark is removed only from the first line.
    if (sourceLine == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    std::string line = TrimBlanks(raw);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& text) { diagnostics.push_back({file, sourceLine, Severity::Error, text}); };
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0 || digits >= line.size() || line[digits] != ':') {
      fail("expected a scenario line 'NNN: commands;'");
      continue;
    }
    // More than six digits are forced out of range so that stol cannot overflow; this also rejects
    // "0000001".
    long number = digits > 6 ? kMaxScenarioLine + 1L : std::stol(line.substr(0, digits));
    if (number < 1 || number > kMaxScenarioLine) {
      fail("line number " + line.substr(0, digits) + " is outside 1.." + std::to_string(kMaxScenarioLine));
      continue;
    }
    ScenarioLine entry{TrimBlanks(line.substr(digits + 1)), file, sourceLine};
    // The first definition is kept, and the duplicate is reported pointing at it.
    auto [it, added] = lines.emplace(static_cast<int>(number), entry);
    if (!added) {
      fail("line " + std::to_string(number) + " is already written at " + it->second.file + ":" +
           std::to_string(it->second.sourceLine));
    }
  }
}

void ReadScenarioSources(const std::vector<std::string>& paths, ScenarioLines& lines,
                         std::vector<Diagnostic>& diagnostics) {
  for (const std::string& path : paths) {
    std::string content;
    if (!ReadWhole(path, content)) {
      diagnostics.push_back({path, 0, Severity::Error, "cannot read the file"});
      continue;
    }
    if (IsCompiledScenarioName(path)) {
      ScenarioLines compiled;
      std::string error;
      if (!DecompileScenario(content, path, compiled, &error)) {
        diagnostics.push_back({path, 0, Severity::Error, error.substr(path.size() + 2)});
        continue;
      }
      for (auto& [number, line] : compiled) {
        auto [it, added] = lines.emplace(number, line);
        if (!added) {
          diagnostics.push_back({path, number, Severity::Error,
                                 "line " + std::to_string(number) + " is already written at " + it->second.file + ":" +
                                     std::to_string(it->second.sourceLine)});
        }
      }
      continue;
    }
    ParseScenarioSource(path, content, lines, diagnostics);
  }
}

namespace {

// A line that neither waits nor draws and ends in a jump: its commands and where it jumps.
struct SpinStep {
  int target = 0;
  int testedFlag = -1;         // the flag its closing AQ tests, or -1 for B5
  std::vector<int> setFlags;   // the flags its AP commands write
};

// Looks at the text up to the first ';', splits the commands on ':' and the arguments on '>'. Only
// DH, AP setting a flag, and a closing B5 or AQ are allowed. For example, "AP>3>1:B5>20;" gives
// setFlags {3}, target 20 and testedFlag -1.
std::optional<SpinStep> SpinStepOf(const std::string& text) {
  std::string body = text.substr(0, text.find(';'));
  SpinStep step;
  bool jumps = false;
  size_t at = 0;
  while (at <= body.size()) {
    size_t end = body.find(':', at);
    if (end == std::string::npos) end = body.size();
    std::string command = body.substr(at, end - at);
    at = end + 1;
    std::vector<std::string> args;
    for (size_t a = command.find('>'); a != std::string::npos;) {
      size_t b = command.find('>', a + 1);
      args.push_back(command.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
      a = b;
    }
    auto number = [](const std::string& t) {
      // Only all-digit strings of fewer than seven characters count, so stoi cannot overflow;
      // anything else gives -1.
      return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 7 ? std::stoi(t) : -1;
    };
    std::string code = command.substr(0, 2);
    // Checked before the command is read, so any command after a jump disqualifies the line.
    if (jumps) return std::nullopt;  // a jump was not the last command
    if (code == "DH") continue;
    if (code == "AP" && args.size() == 2 && number(args[0]) >= 0) {
      step.setFlags.push_back(number(args[0]));
      continue;
    }
    if (code == "B5" && args.size() == 1 && number(args[0]) > 0) {
      step.target = number(args[0]);
      jumps = true;
      continue;
    }
    if (code == "AQ" && args.size() == 3 && number(args[0]) >= 0 && number(args[2]) > 0) {
      step.testedFlag = number(args[0]);
      step.target = number(args[2]);
      jumps = true;
      continue;
    }
    return std::nullopt;
  }
  if (!jumps) return std::nullopt;
  return step;
}

// Jump cycles through lines that never wait: once entered, the scene runs round for ever.
void CheckSpinningJumps(const ScenarioLines& lines, std::vector<Diagnostic>& found) {
  std::map<int, SpinStep> steps;
  for (const auto& [number, line] : lines) {
    if (auto step = SpinStepOf(line.text)) steps[number] = *step;
  }
  std::set<int> reported;
  for (const auto& [start, first] : steps) {
    std::vector<int> path{start};
    int at = first.target;
    // The path length bound and the repeat check below both stop walks that never return to the
    // start.
    while (steps.count(at) && at != start && path.size() <= steps.size()) {
      if (std::find(path.begin(), path.end(), at) != path.end()) break;  // a cycle that start only leads into
      path.push_back(at);
      at = steps[at].target;
    }
    if (at != start) continue;
    int lowest = *std::min_element(path.begin(), path.end());
    if (reported.count(lowest)) continue;
    // A test of a flag that something on the cycle writes may end it; one that nothing writes cannot.
    std::set<int> written;
    for (int n : path) written.insert(steps[n].setFlags.begin(), steps[n].setFlags.end());
    bool endless = true;
    for (int n : path) {
      if (steps[n].testedFlag >= 0 && written.count(steps[n].testedFlag)) endless = false;
    }
    if (!endless) continue;
    reported.insert(lowest);
    std::string cycle;
    for (int n : path) cycle += std::to_string(n) + " -> ";
    cycle += std::to_string(start);
    const ScenarioLine& line = lines.at(lowest);
    found.push_back({line.file, line.sourceLine, Severity::Warning,
                     "lines " + cycle + " jump round without a wait: a scene that gets there never ends"});
  }
}

}  // namespace

// Findings go into `found` first, so only they are sorted; diagnostics already in the caller's
// vector keep their place ahead of them.
void LintScenario(const ScenarioLines& lines, const ScenarioLintOptions& options,
                  std::vector<Diagnostic>& diagnostics) {
  std::vector<Diagnostic> found;
  if (lines.empty()) {
    diagnostics.push_back({"scenario", 0, Severity::Error, "the scenario has no lines"});
    return;
  }
  std::vector<LineRef> refs;
  for (const auto& [number, line] : lines) {
    if (IsWindowPlace(number)) {
      found.push_back({line.file, line.sourceLine, Severity::Error,
                       "lines " + std::to_string(kWindowPlaceFirstLine) + " to " +
                           std::to_string(kWindowPlaceLastLine) +
                           " hold the window place; the game overwrites them at every exit"});
      continue;
    }
    if (IsBuiltinLine(number)) {
      found.push_back({line.file, line.sourceLine, Severity::Warning,
                       "line " + std::to_string(number) + " is built into the program; this text is never run"});
      continue;
    }
    LineLinter(number, line, options, found, refs).Run();
  }
  // Built-in lines count as held even when the source has no text for them.
  auto holds = [&](int n) { return lines.count(n) > 0 || IsBuiltinLine(n); };
  for (const LineRef& ref : refs) {
    if (IsWindowPlace(ref.target)) {
      found.push_back(
          {ref.from->file, ref.from->sourceLine, Severity::Error, ref.how + ", which holds the window place"});
    } else if (!holds(ref.target)) {
      found.push_back({ref.from->file, ref.from->sourceLine, Severity::Error, ref.how + ", which is empty"});
    }
  }
  CheckSpinningJumps(lines, found);
  for (const StartedLine& started : ProgramStartedLines()) {
    if (holds(started.line)) continue;
    // Reported where the missing line would go: after the last line before it.
    auto next = lines.lower_bound(started.line);
    // `lines` is not empty here; when the started line comes before every line, the finding goes
    // to the first one.
    const ScenarioLine& near = next == lines.begin() ? next->second : std::prev(next)->second;
    found.push_back({near.file, near.sourceLine, Severity::Warning,
                     "line " + std::to_string(started.line) + " is empty, but " + std::string(started.caller)});
  }
  SortDiagnostics(found);
  diagnostics.insert(diagnostics.end(), found.begin(), found.end());
}

// Repeats the range, window place, code page and length checks so that it does not depend on
// linting, and stops at the first failing line.
bool CompileScenario(const ScenarioLines& lines, std::string& bytes, std::string* error) {
  std::map<int, std::string> records;
  for (const auto& entry : lines) {
    const int number = entry.first;
    const ScenarioLine& line = entry.second;
    std::string r;
    auto fail = [&](const std::string& why) {
      if (error) *error = line.file + ":" + std::to_string(line.sourceLine) + ": " + why;
      return false;
    };
    if (number < 1 || number > kMaxScenarioLine) return fail("line number out of range");
    if (IsWindowPlace(number)) return fail("lines 538 to 541 hold the window place");
    if (!ToCp932(line.text, r)) return fail("text the code page CP932 cannot hold");
    if (r.size() > kRecordBytes) return fail("line longer than a record");
    records[number] = r;
  }
  // The window place starts as the game would write it back: "0", "0", "0" and an empty note.
  const char* place[] = {"\"0\"\r\n", "\"0\"\r\n", "\"0\"\r\n", "\"\"\r\n"};
  // Window place lines are refused above, so these records overwrite no scenario text.
  for (int i = 0; i < 4; ++i) records[kWindowPlaceFirstLine + i] = place[i];
  // `records` always holds the window place, so the file always reaches at least its last record.
  const int last = records.rbegin()->first;
  bytes.assign(static_cast<size_t>(last) * kRecordBytes, ' ');
  for (const auto& [number, r] : records) bytes.replace(static_cast<size_t>(number - 1) * kRecordBytes, r.size(), r);
  Scramble(bytes);
  return true;
}

bool DecompileScenario(const std::string& bytes, const std::string& file, ScenarioLines& lines, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file + ": " + why;
    return false;
  };
  // Empty input and input that is not a whole number of records are refused before any record is
  // read.
  if (bytes.empty() || bytes.size() % kRecordBytes != 0) {
    return fail("not a scenario file: " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
                std::to_string(kRecordBytes) + "-byte records");
  }
  const int count = static_cast<int>(bytes.size() / kRecordBytes);
  for (int n = 1; n <= count; ++n) {
    // Window place records hold what the game writes back, not scenario text.
    if (IsWindowPlace(n)) continue;
    std::string record = bytes.substr(static_cast<size_t>(n - 1) * kRecordBytes, kRecordBytes);
    Scramble(record);
    std::string field = FirstField(record);
    size_t end = field.find_last_not_of(' ');
    // An all-space record holds no line.
    if (end == std::string::npos) continue;
    field.resize(end + 1);
    std::string text = FromCp932(field);
    // A U+FFFD replacement character in the converted text is taken as bytes that did not decode.
    if (text.find("\xEF\xBF\xBD") != std::string::npos) {
      return fail("record " + std::to_string(n) + " holds bytes that are not CP932 text (wrong file or key?)");
    }
    lines[n] = ScenarioLine{text, file, n};
  }
  return true;
}

// Writes the lines in number order, in the "NNN: text" form that ParseScenarioSource reads back.
std::string WriteScenarioSource(const ScenarioLines& lines) {
  std::string out;
  for (const auto& [number, line] : lines) out += std::to_string(number) + ": " + line.text + "\n";
  return out;
}

}  // namespace orun
