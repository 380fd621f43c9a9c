#pragma once
// Small services every user of the game folder's files shares.
#include <array>
#include <cstdint>
#include <string>

#include "app/game_state.h"

namespace orun {

class Game;

constexpr int kScenarioRecord = 500;
constexpr int kChrRecord = 88;
constexpr int kChrNameBytes = 20;

// The entry of `dir` whose name matches `name` without regard to case, as a full path, or "".
std::string FindFileNoCase(const std::string& dir, const std::string& name);
// True when the game folder holds a file of that name (any letter case).
bool FileExists(Game& game, const std::string& name);

// The whole of a file's bytes; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes);

// Writes the scrambled (or unscrambled) copy of a file of the game folder into WORK.DAT.
// False when the file cannot be read or the copy cannot be written.
bool ScrambleCopy(Game& game, const std::string& name);
// Scrambles (or unscrambles) a file of the game folder in place. False when it cannot.
bool ScrambleInPlace(Game& game, const std::string& name);

// Creates CHR0.DAT with 20 blank records; later records of an existing file are kept.
void CreateWorkChr(Game& game);

// One character record: encode entry `index` of the table, or load it into the table.
std::array<uint8_t, kChrRecord> EncodeChrRecord(const CharacterTable& chr, int index);
void DecodeChrRecord(const std::array<uint8_t, kChrRecord>& record, CharacterTable& chr, int index);
// Record n (from 1) of the working character file CHR0.DAT. A record past the end of the file
// reads as zeros; writing one extends the file. False when the file cannot be read or written.
bool ReadWorkChr(Game& game, int n, std::array<uint8_t, kChrRecord>& record);
bool WriteWorkChr(Game& game, int n, const std::array<uint8_t, kChrRecord>& record);
// A name in 20 bytes of the code page: as many whole characters as fit, then blanks.
std::string FitName(const std::string& utf8, size_t bytes = kChrNameBytes);

// Writes ScriptText back as record ScriptLineFetched of the scenario file.
void StoreLine(Game& game);
void LoadWindowPlace(Game& game);
void SaveWindowPlace(Game& game);

// The numeric value of a text from its leading number ("1500 " is 1500, "abc" is 0).
double LeadingNumber(const std::string& text);
// Rounds to the nearest integer, halves to even.
long RoundHalfEven(double value);

}  // namespace orun
