/*
 * Holds the engine's constant command table, its built-in line numbers and a list of scenario
 * lines, each paired with the text that says what runs it. Each command row gives its code, its
 * form, one argument letter per argument, the flow after it, a flag and a description. ArgKindOf
 * turns letters into kinds. ArgumentProblem finds a row with FindCommandSpec, requires one
 * argument per letter and checks ranges from the kinds, so the letter strings here decide what a
 * scenario line may hold. All tables are handed out as spans over static arrays, in the order
 * written.
 */
#include "formats/command_table.h"

#include <algorithm>

namespace orun {

namespace {

using F = CommandForm;
using W = CommandFlow;
// Go names the usual flow so most rows stay short, and the rows that differ spell their flow out.
// EndsScene is used for A8, C6 and CZ, Jumps for B5 alone, MayEndScene for C3 alone, and
// EndsProgram for B8, E6 and DP. Rows of a form other than Plain (A5, A2, AK, AG, AH) are skipped
// by ArgumentProblem, so their letters get no range check there.
constexpr W Go = W::Continues;

// Argument letters: N number, F flag, B byte, L line, T text, * ignored, M map name, P picture,
// S sprite number, D facing, X/Y screen column/row, W walk path.
constexpr CommandSpec kCommands[] = {
    // Flow, flags and program end.
    {"A8", F::Plain, "", W::EndsScene, false, "end the scene"},
    {"AN", F::Plain, "FB", Go, false, "stop the scene at once if flag f = v"},
    {"AP", F::Plain, "FB", Go, false, "set flag f to v"},
    {"AQ", F::Plain, "FBL", Go, false, "continue at line n if flag f = v"},
    {"B5", F::Plain, "L", W::Jumps, false, "continue at line n"},
    {"C3", F::Plain, "FB", W::MayEndScene, false, "if flag f = v the party takes one step and the scene ends"},
    {"B7", F::Plain, "N", Go, false, "wait n milliseconds"},
    {"DM", F::Plain, "N", Go, false, "wait n milliseconds"},
    {"B8", F::Plain, "", W::EndsProgram, false, "end the program at once"},
    {"E6", F::Plain, "", W::EndsProgram, false, "notice that this version ends here, then orderly exit"},
    {"DT", F::Plain, "", Go, false, "notice that the scene was removed"},
    {"AB", F::Plain, "", Go, false, "notice \"OK?\""},
    {"DH", F::Plain, "", Go, true, "nothing, and no refresh"},
    {"DV", F::Plain, "", Go, false, "nothing"},
    // Message window and hint line.
    {"A3", F::Plain, "", Go, false, "open the message window without speaker"},
    {"AW", F::Plain, "", Go, false, "open the message window without speaker, no pumping"},
    {"A5", F::Speaker, "ST", Go, false, "open the message window with speaker nnn and a name"},
    {"AV", F::Plain, "NT", Go, false, "open the message window with small face n and a name"},
    {"A6", F::Plain, "T", Go, false, "write one line of dialogue"},
    {"A7", F::Plain, "", Go, false, "end of page: wait for the player"},
    {"A4", F::Plain, "", Go, false, "close the message window"},
    {"DK", F::Plain, "T", Go, false, "show a text in the hint line"},
    {"DL", F::Plain, "", Go, false, "show the staff title in the hint line"},
    {"CY", F::Plain, "T", Go, false, "write a caption line on the play area"},
    // Scripted sprites.
    {"A2", F::SpritePath, "SW", Go, false, "show sprite nnn and walk it along a path"},
    {"AK", F::SpritePath, "SW", Go, false, "as A2, placements also drawn into the background"},
    {"AG", F::Position, "NN", Go, false, "erase a sprite cell"},
    {"AX", F::Plain, "SNND", Go, false, "draw the upper strip of a sprite, or erase it with E"},
    {"AU", F::Plain, "", Go, false, "load the small-sprite sheet"},
    {"AR", F::Plain, "NNN", Go, false, "lay small sprite n on the screen and the background"},
    {"EA", F::Plain, "NNN", Go, false, "draw small sprite n on the screen only"},
    {"B1", F::Plain, "NNN", Go, false, "balloon over a head"},
    {"BA", F::Plain, "NN", Go, false, "white column down to y + 39"},
    {"BB", F::Plain, "NN", Go, false, "restore that column"},
    {"BR", F::Plain, "N", Go, false, "draw character 017 in pose n"},
    {"CC", F::Plain, "", Go, false, "draw character 010 at 480,200"},
    {"CD", F::Plain, "", Go, false, "erase it again"},
    {"CV", F::Plain, "", Go, false, "draw the party sprite at 280,120"},
    {"CW", F::Plain, "", Go, false, "wipe the cell at 280,120 from the bottom"},
    // Map, screen and background.
    {"A9", F::Plain, "P", Go, false, "take a picture as the map's tile sheet"},
    {"AC", F::Plain, "M", Go, false, "load map n"},
    {"AD", F::Plain, "XY", Go, false, "show screen (n, m) of the current map"},
    {"AH", F::Position, "NN", Go, false, "place the party"},
    {"BT", F::Plain, "B", Go, false, "facing of the party leader"},
    {"CT", F::Plain, "", Go, false, "draw the party"},
    {"B6", F::Plain, "", Go, false, "the party takes one step in its facing"},
    {"B3", F::Plain, "NNNN", Go, false, "lay a sheet tile on a cell and clear the cell"},
    {"BQ", F::Plain, "NN", Go, false, "lay tile 0 on a cell"},
    {"E3", F::Plain, "NN", Go, false, "redraw a cell from its tile code"},
    {"Y1", F::Plain, "NN", Go, true, "redraw a cell from its tile code, no refresh"},
    {"E1", F::Plain, "NN", Go, false, "remove the event of a cell of the current screen"},
    {"E2", F::Plain, "NNNNL", Go, false, "set the event of cell (c, r) of screen (sx, sy) to line n"},
    {"DQ", F::Plain, "", Go, false, "set the fixed cell event of screen 4,1 to line 272"},
    {"AA", F::Plain, "", Go, false, "black play area and background"},
    {"DA", F::Plain, "", Go, false, "black play area, re-scatter the drifting shapes"},
    {"BW", F::Plain, "", Go, false, "grey-pillars backdrop"},
    {"BS", F::Plain, "", Go, false, "white burst, then tile 0 at 280,160"},
    {"BJ", F::Plain, "", Go, false, "build and show the alternate background"},
    {"BP", F::Plain, "", Go, false, "restore the backed-up screen"},
    {"CP", F::Plain, "", Go, false, "restore the backed-up screen"},
    {"CM", F::Plain, "", Go, false, "sprites restore from the alternate background"},
    {"CN", F::Plain, "", Go, false, "sprites restore from the normal background"},
    {"D7", F::Plain, "", Go, false, "lay the lower-left part of the stored backdrop"},
    {"D9", F::Plain, "", Go, false, "lay the upper-middle part of the stored backdrop"},
    // Overlay, effects and music.
    {"BD", F::Plain, "N", Go, false, "draw overlay preset n"},
    {"BC", F::Plain, "", Go, false, "effect 11, then rebuild the screen"},
    {"AY", F::Plain, "", Go, false, "effect 32"},
    {"CR", F::Plain, "", Go, false, "effect 31"},
    {"DC", F::Plain, "", Go, false, "effect 33"},
    {"E9", F::Plain, "", Go, false, "effect 35"},
    {"BK", F::Plain, "", Go, false, "a giant monster rises out of a dark hole"},
    {"AS", F::Plain, "", Go, false, "golden ball"},
    {"BF", F::Plain, "", Go, false, "two tinted patches slide apart"},
    {"CF", F::Plain, "", Go, false, "yellow circle grows from the top centre"},
    {"CK", F::Plain, "", Go, false, "orange circle grows at 420,260"},
    {"CJ", F::Plain, "", Go, false, "orange flash, the screen splits"},
    {"DG", F::Plain, "", Go, false, "the centre of the sky flashes white"},
    {"D6", F::Plain, "", Go, false, "a white curtain sweeps across"},
    {"BG", F::Plain, "B", Go, false, "play tune n"},
    {"BH", F::Plain, "B", Go, false, "flag entry 13 = n"},
    {"DJ", F::Plain, "B", Go, false, "ending settings"},
    // Party, characters and magic.
    {"AE", F::Plain, "NTNNNNNNNNNNNNNNNNNNNN", Go, false, "write a character record: n, name, 20 numbers"},
    {"AF", F::Plain, "NS", Go, false, "load character nnn into party slot k"},
    {"AJ", F::Plain, "N", Go, false, "last party index n"},
    {"B2", F::Plain, "", Go, false, "full recovery of the party"},
    {"AZ", F::Plain, "N", Go, false, "magic upgrade set n"},
    {"DB", F::Plain, "", Go, false, "raise caster 0's learned spells"},
    {"BE", F::Plain, "B", Go, false, "number of special commands available"},
    {"E7", F::Plain, "", Go, false, "store the battle order"},
    {"E8", F::Plain, "", Go, false, "restore the battle order"},
    // Battles and battle-like scenes.
    {"B4", F::Plain, "N", Go, false, "boss battle n"},
    {"AM", F::Plain, "BN", Go, false, "random battles every n steps from group g"},
    {"C8", F::Plain, "", Go, false, "four monsters appear"},
    {"CA", F::Plain, "", Go, false, "a large monster is shown"},
    {"EB", F::Plain, "N", Go, false, "as CA, with monster picture n (a code of our own)"},
    {"CB", F::Plain, "", Go, false, "the white dragon attacks three times"},
    {"C9", F::Plain, "", Go, false, "dragon-mode attack"},
    {"CG", F::Plain, "", Go, false, "special battle with one enemy"},
    {"BU", F::Plain, "", Go, false, "special battle with three enemies"},
    {"CO", F::Plain, "", Go, false, "scripted attack on three monsters"},
    {"CQ", F::Plain, "", Go, false, "scripted attack on three monsters"},
    {"DD", F::Plain, "", Go, false, "scripted attack"},
    {"DF", F::Plain, "", Go, false, "scripted attack"},
    {"DE", F::Plain, "", Go, false, "scripted attack"},
    {"BL", F::Plain, "", Go, false, "the ship fires"},
    // Ship and world map.
    {"C6", F::Plain, "", W::EndsScene, true, "start ship mode and end the scene"},
    {"C7", F::Plain, "NN", Go, false, "ship position"},
    {"BX", F::Plain, "NN", Go, false, "ship position, redraw the world view"},
    {"C2", F::Plain, "B", Go, true, "ship-sprite state value"},
    {"CE", F::Plain, "", Go, false, "leave ship mode"},
    {"DU", F::Plain, "", Go, false, "hide the ship markers"},
    {"DN", F::Plain, "", Go, false, "the ship climbs"},
    {"C1", F::Plain, "", Go, false, "the ship is attacked by four dragons"},
    {"BY", F::Plain, "*", Go, false, "load the world map picture"},
    {"BZ", F::Plain, "N", Go, true, "tint the world map red, or the horizon backdrop"},
    {"C5", F::Plain, "", Go, false, "world map overview with markers"},
    {"CL", F::Plain, "N", Go, false, "perspective view of the world map"},
    {"CX", F::Plain, "", Go, false, "draw the magic gate backdrop"},
    // Core mode.
    {"CZ", F::Plain, "", W::EndsScene, true, "enter the core mode, end the scene"},
    {"D1", F::Plain, "B", Go, false, "drift mode n"},
    {"D2", F::Plain, "BB", Go, false, "marker mode a, b"},
    {"D3", F::Plain, "B", Go, false, "scene value n"},
    {"D4", F::Plain, "", Go, false, "show the core backdrop"},
    {"D5", F::Plain, "", Go, false, "leave the core mode"},
    {"D8", F::Plain, "", Go, false, "flag entry 61 = 1, refresh the arrows"},
    // Save, places and ending.
    {"AL", F::Plain, "L", Go, false, "save point; a loaded game resumes at line n"},
    {"DW", F::Plain, "T", Go, false, "area name shown in the save slots"},
    {"DX", F::Plain, "T", Go, false, "place name shown in the save slots"},
    {"CU", F::Plain, "", Go, false, "staff picture scrolls up"},
    {"DR", F::Plain, "", Go, false, "start the staff-roll clock"},
    {"DS", F::Plain, "", Go, false, "record the clock"},
    {"DZ", F::Plain, "*", Go, false, "wait for the next staff-roll time point"},
    {"DP", F::Plain, "", W::EndsProgram, false, "the final sequence, then orderly exit"},
};

// IsBuiltinLine scans these numbers and BuiltinLineNumbers hands them out in this ascending order.
// For 11, 35, 283, 319, 512 and 515, the next line appears in kStartedLines with a reason naming
// the built-in line.
constexpr int kBuiltinLines[] = {11, 35, 110, 283, 298, 315, 319, 512, 515};

constexpr StartedLine kStartedLines[] = {
    {2, "a new game starts there"},
    {12, "built-in line 11 goes on there"},
    {36, "built-in line 35 goes on there"},
    {76, "built-in line 35 jumps there"},
    {284, "built-in line 283 makes it a cell's event"},
    {303, "the command menu's ship-inside button runs it"},
    {305, "the ship runs it at the castle"},
    {308, "the ship runs it at a destination"},
    {309, "the ship runs it at a destination"},
    {310, "the ship runs it at a destination"},
    {311, "the ship runs it at a destination"},
    {320, "built-in line 319 goes on there"},
    {449, "the command menu's save button runs it"},
    {451, "a core-area room runs it"},
    {456, "a core-area room runs it"},
    {459, "a core-area room runs it"},
    {460, "a core-area room runs it"},
    {461, "a core-area room runs it"},
    {466, "a core-area room runs it"},
    {468, "a core-area room runs it"},
    {470, "a core-area room runs it"},
    {489, "the core area's centre runs it"},
    {513, "built-in line 512 goes on there"},
    {516, "built-in line 515 goes on there"},
    {534, "built-in line 110 jumps there"},
};

}  // namespace

// The argument checks look up kRanges first and fall back to the kind's range, so a letter decides
// the check only where no kRanges row names that argument. For example, BT's "B" alone would allow
// 0 to 255, but kRanges narrows BT's index 0 to 0 to 3.
ArgKind ArgKindOf(char letter) {
  switch (letter) {
    // Flags get 0 to 999 from their kind, so AN, AP, AQ and C3 refuse a flag number above 999.
    case 'F':
      return ArgKind::Flag;
    case 'B':
      return ArgKind::Byte;
    // Line arguments get 1 to kMaxScenarioLine from their kind. E2's fifth letter is L too, yet
    // kRanges lets it take 0.
    case 'L':
      return ArgKind::Line;
    case 'T':
      return ArgKind::Text;
    case '*':
      return ArgKind::Any;
    case 'M':
      return ArgKind::MapName;
    case 'P':
      return ArgKind::Picture;
    case 'S':
      return ArgKind::Sprite;
    case 'D':
      return ArgKind::Facing;
    case 'X':
      return ArgKind::ScreenX;
    case 'Y':
      return ArgKind::ScreenY;
    case 'W':
      return ArgKind::Path;
    // 'N' and any unlisted letter land here. Number has no kind range, so such an argument is
    // checked only by kRanges and CommandRule. AM's "BN" shows this: its group number is tested by
    // the AM rule alone.
    default:
      return ArgKind::Number;
  }
}

// Views the static array, so the span stays valid for the program's whole run.
std::span<const CommandSpec> CommandSpecs() {
  return kCommands;
}

// Linear scan in table order; the first row with an equal code wins. An unknown code gives
// nullptr, and ArgumentProblem then reports no problem. AE's letter string has 22 letters (number,
// name, 20 numbers), so an AE line with any other count skips the range checks.
const CommandSpec* FindCommandSpec(std::string_view code) {
  for (const CommandSpec& c : kCommands) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

// The nine numbers in the ascending order written.
std::span<const int> BuiltinLineNumbers() {
  return kBuiltinLines;
}

// Linear search over the nine numbers. Any other line, including 0 and negatives, gives false.
bool IsBuiltinLine(int line) {
  return std::find(std::begin(kBuiltinLines), std::end(kBuiltinLines), line) != std::end(kBuiltinLines);
}

// The whole table in ascending line order, viewing the static array.
std::span<const StartedLine> ProgramStartedLines() {
  return kStartedLines;
}

}  // namespace orun
