#pragma once
// Every command code of a scenario line with the form of its arguments, and the line numbers the
// program knows by itself: the built-in lines and the lines it starts on its own. The engine
// registers its handlers against these codes; the authors' tools check scenarios against them.
#include <cstdint>
#include <span>
#include <string_view>

namespace orun {

// What one argument holds. The letters are how the table below spells them.
enum class ArgKind : uint8_t {
  Number,   // N  a decimal value (pixels, counts, milliseconds, table numbers)
  Flag,     // F  a flag number, 0..999
  Byte,     // B  a value kept in a byte, 0..255
  Line,     // L  a scenario line the command jumps to or leaves for later
  Text,     // T  any text; a full-width space stands for none
  Any,      // *  read and ignored
  MapName,  // M  "MAP" and a map number
  Picture,  // P  a picture name of the catalogue
  Sprite,   // S  a character number whose sheet is picture "P" + the number as written
  Facing,   // D  a facing letter A, B, C, D (E erases, for AX)
  ScreenX,  // X  "X" and a screen column 0..4
  ScreenY,  // Y  "Y" and a screen row 0..4
  Path,     // W  a walk path of placements "X###Y###" + facing, steps A B C D, "L", "W" + digit
};

// How a command's arguments are read after the two-letter code.
enum class CommandForm : uint8_t {
  Plain,       // ">" and an argument, once per entry of `args`
  Speaker,     // A5: ">", three digits naming the speaker, ">", the name
  SpritePath,  // A2, AK: ">", three digits naming the sprite, ">", a walk path up to ":" or ";"
  Position,    // AG, AH: ">X###Y###", fixed width
};

// Where the scene goes after the command.
enum class CommandFlow : uint8_t {
  Continues,    // the next command runs
  EndsScene,    // A8, C6, CZ: the scene ends here
  Jumps,        // B5: continues at another line
  EndsProgram,  // B8, E6, DP
  MayEndScene,  // C3: the scene ends when its test holds, else the next command runs
};

// Whether the command after this one can run.
constexpr bool FallsThrough(CommandFlow flow) {
  return flow == CommandFlow::Continues || flow == CommandFlow::MayEndScene;
}
// Whether the engine closes the scene's run after this command (and ends it when asked to).
constexpr bool ClosesScene(CommandFlow flow) {
  return flow == CommandFlow::EndsScene || flow == CommandFlow::MayEndScene;
}

struct CommandSpec {
  std::string_view code;
  CommandForm form;
  std::string_view args;  // one letter per argument (see ArgKind); the fixed fields of A2/AK/A5/AG/AH too
  CommandFlow flow;
  bool noRefresh;  // the engine does not refresh the play area after it
  std::string_view effect;
};

ArgKind ArgKindOf(char letter);

// The whole command table, and one code in it (case-sensitive), or nullptr.
std::span<const CommandSpec> CommandSpecs();
const CommandSpec* FindCommandSpec(std::string_view code);

// Lines whose text is compiled into the program; the file's records of these numbers are never read.
std::span<const int> BuiltinLineNumbers();
bool IsBuiltinLine(int line);

// A line the program runs by itself, and who runs it.
struct StartedLine {
  int line;
  std::string_view caller;
};
std::span<const StartedLine> ProgramStartedLines();

// Records of the scenario file that hold the window place, written back at every exit.
constexpr int kWindowPlaceFirstLine = 538;
constexpr int kWindowPlaceLastLine = 541;
// Scenario lines are numbered 1 to the largest 16-bit line number.
constexpr int kMaxScenarioLine = 32767;

}  // namespace orun
