#pragma once
// The save files' text format: one value per line, numbers in decimal and texts in double
// quotes, in the desktop's Japanese code page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace orun {

struct SaveValue {
  bool isText = false;
  std::string text;  // UTF-8
  long long number = 0;
};

class SaveWriter {
 public:
  void Number(long long v);
  void Text(const std::string& utf8);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The values of a save file's text; false when a value is neither a number nor a quoted text.
bool ParseSaveValues(const std::string& bytes, std::vector<SaveValue>& out);

// What a PARTY file holds (1218 values).
struct SavedParty {
  int16_t ResumeLine = 0;
  int16_t PartyLast = 0;
  CharacterTable chr;  // entries 0-4
  std::array<std::array<int16_t, kSpellRows>, 2> Mastery{};
  std::array<uint8_t, kFlagCount> Flags{};
  uint8_t SpecialLevel = 0;
  std::array<uint8_t, 5> BattleOrder{};
};
constexpr int kPartyValues = 1218;

std::string EncodeParty(const SavedParty& party);
// Checks the values of the members in the party (entries 0 to PartyLast) against what the game can
// use: a level outside 1 to 500, a maximum HP outside 1 to 32767, or a negative HP, MP, maximum
// MP, speed, attack, defence or magic refuse the party (false, with the reason); HP and MP above
// their maxima are brought down to them, as a full recovery leaves them.
bool CheckPartyValues(SavedParty& party, std::string* why = nullptr);
// False with a reason when the text is short, or a value is not of its kind or out of its range.
bool DecodeParty(const std::string& bytes, SavedParty& out, std::string* why = nullptr);
// Puts a saved party into the state as a load does: the resume line, the members' records, the
// practice, the flags, and the world's values the flags carry (the ship, the core's mark).
void ApplyParty(GameState& state, const SavedParty& party);

// Entries with stored lines are written as they stood; the others from their values.
std::string EncodeSlotDirectory(const SlotDirectory& slots);
// Reads each entry on its own: one that cannot be read is marked damaged and the others stay
// usable; entries past the end of the text are empty. Returns the number read whole.
int DecodeSlotDirectory(const std::string& bytes, SlotDirectory& out);

}  // namespace orun
