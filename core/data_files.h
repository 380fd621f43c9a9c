#pragma once
// Small services every user of the game folder's files shares.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/files.h"
#include "base/numbers.h"
#include "core/game_state.h"

namespace orun {

class Game;

constexpr int kWindowPlaceRecord = 538;  // left, top, state, note: four records from here
constexpr int kChrRecord = 88;
constexpr int kChrNameBytes = 20;
constexpr int kChrNameChars = 20;  // the name field of a party file, in characters
// The largest character archive: record numbers are 16-bit.
constexpr size_t kMaxChrFileBytes = static_cast<size_t>(32767) * kChrRecord;

// True when the game folder holds a file of that name (any letter case).
bool FileExists(Game& game, const std::string& name);

// Writes the scrambled (or unscrambled) copy of a file into WORK.DAT: the player's file of that
// name, else the game folder's. False when the file cannot be read or the copy cannot be written.
bool ScrambleCopy(Game& game, const std::string& name);
// Scrambles (or unscrambles) a file of the player's (a save) in place. False when it cannot.
bool ScrambleInPlace(Game& game, const std::string& name);

// Creates CHR0.DAT with 20 blank records; later records of an existing file are kept. False when
// it cannot be written (the old file then stands as it was).
bool CreateWorkChr(Game& game);

// One character record: encode entry `index` of the table, or load it into the table.
std::array<uint8_t, kChrRecord> EncodeChrRecord(const CharacterTable& chr, int index);
void DecodeChrRecord(const std::array<uint8_t, kChrRecord>& record, CharacterTable& chr, int index);
// Record n (from 1) of the working character file CHR0.DAT. A record past the end of the file
// reads as zeros; writing one extends the file, replacing it whole. False when the file cannot be
// read or written.
bool ReadWorkChr(Game& game, int n, std::array<uint8_t, kChrRecord>& record);
bool WriteWorkChr(Game& game, int n, const std::array<uint8_t, kChrRecord>& record);
// A name in 20 bytes of the code page: as many whole characters as fit, then blanks.
std::string FitName(const std::string& utf8, size_t bytes = kChrNameBytes);
// A name as a party file holds it: the name as the character archive keeps it (`FitName`), then
// blanks to 20 characters, however many bytes its characters take in the code page.
std::string NameField(const std::string& utf8);

// Shows a scenario fault naming the line (the line last fetched, or `line`) and the problem, then
// ends the program.
[[noreturn]] void ScenarioFault(Game& game, const std::string& problem);
[[noreturn]] void ScenarioFault(Game& game, int line, const std::string& problem);
// The text of record `line` of the scenario file (its first field, as characters). False when the
// file does not hold that record.
bool ReadScenarioRecord(Game& game, int line, std::string& text);
// Writes a line's text as record `line` of the scenario file, as one double-quoted field.
void WriteScenarioRecord(Game& game, int line, const std::string& text);
// Writes ScriptText back as record ScriptLineFetched of the scenario file.
void StoreLine(Game& game);
void LoadWindowPlace(Game& game);
void SaveWindowPlace(Game& game);

}  // namespace orun
