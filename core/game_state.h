#pragma once
// The program-wide state of the game, grouped by subsystem. One Game object owns all of it; every
// procedure reaches it through a reference.
#include <array>
#include <cstdint>
#include <string>

namespace orun {

constexpr int kCharacterCount = 21;  // 0-9 the party side, 10-20 the enemy side
constexpr int kFlagCount = 1000;
constexpr int kSlotCount = 10;
constexpr int kSpellRows = 50;

// The character table as parallel fields, indexed by character index.
struct CharacterTable {
  std::array<std::string, kCharacterCount> ChrName{};  // 20 columns, blank-padded
  std::array<int32_t, kCharacterCount> ChrHP{};
  std::array<int32_t, kCharacterCount> ChrMaxHP{};
  std::array<int16_t, kCharacterCount> ChrMP{};
  std::array<int16_t, kCharacterCount> ChrMaxMP{};
  std::array<int16_t, kCharacterCount> ChrSpeed{};
  std::array<int16_t, kCharacterCount> ChrAttack{};
  std::array<int16_t, kCharacterCount> ChrDefence{};
  std::array<int16_t, kCharacterCount> ChrMagic{};
  std::array<int16_t, kCharacterCount> ChrLevel{};
  std::array<int16_t, kCharacterCount> ChrHPUp{};
  std::array<int16_t, kCharacterCount> ChrMPUp{};
  std::array<int32_t, kCharacterCount> ChrExp{};
  std::array<int16_t, kCharacterCount> ChrNo{};
  std::array<std::array<int16_t, 5>, kCharacterCount> ChrSpare{};
  std::array<int16_t, kCharacterCount> ChrAttackUp{};
  std::array<int16_t, kCharacterCount> ChrDefenceUp{};
  std::array<int16_t, kCharacterCount> ChrMagicUp{};
};

struct WorldState {
  int16_t ResumeLine = 0;
  uint8_t SpecialLevel = 1;
  int16_t ShipX = 0;
  int16_t ShipY = 0;
  uint8_t MarkerX = 0;
  uint8_t MarkerY = 0;
  uint8_t MarkerMode = 0;
  uint8_t MarkerSub = 0;
  uint8_t SaveEnabled = 0;
  uint8_t SceneValue = 0;
  uint8_t DriftMode = 0;
};

struct SlotDirectory {
  std::array<int16_t, kSlotCount> SlotLevel{};
  std::array<std::string, kSlotCount> SlotArea{};
  std::array<std::string, kSlotCount> SlotPlace{};
  std::array<std::string, kSlotCount> SlotDate{};
  // An entry of SAVE.DAT that could not be read: listed as damaged, never loaded.
  std::array<bool, kSlotCount> SlotDamaged{};
  // The entry's lines as they stand in the file (code page bytes, line ends included), written
  // back unchanged when another slot is saved; empty for an entry made anew.
  std::array<std::string, kSlotCount> SlotStored{};
};

// Which music files play: the numbers are the ones the state dump shows.
enum class MusicFiles : uint8_t { None = 0, GM = 1, GS = 2 };

// What the player answered on the panel that waits: each panel has answers of its own.
enum class Choice : uint8_t {
  None,
  // the title
  NewGame,
  Continue,
  // a dialogue page
  PageTurned,
  // the command menu: open again, or closed (also after a load, a jump or a fight of the test panel)
  MenuAgain,
  MenuClosed,
  // a battle: the engage panel, a member's command panel and the lists it opens
  Fight,
  Retreat,
  CommandChosen,
  PreviousMember,
  BackToCommands,
  // the save and load list
  SlotChosen,
  SlotCancelled,
};

// State of the game proper: what a save carries and what the running game keeps beside it.
struct GameState {
  CharacterTable chr;
  int16_t PartyLast = 0;
  int32_t Actor = 0;
  std::array<std::array<int16_t, kSpellRows>, 2> Mastery{};
  std::array<uint8_t, 10> BattleOrder{};
  std::array<uint8_t, 10> BattleOrderKept{};  // the formation put aside by E7
  std::array<uint8_t, kFlagCount> Flags{};
  WorldState world;
  SlotDirectory slots;

  std::string AreaName;
  std::string PlaceName;
  uint8_t LastSlot = 0;
  uint8_t LoadSlot = 0;
  bool ShipMode = false;
  uint8_t MagicUser = 0;
  std::array<int16_t, 2> MagicListPos{-1, -1};
  int16_t SaveListPos = -1;
  int16_t SpecialListPos = -1;
  uint8_t FieldMenuOpen = 0;
  MusicFiles MidiMode = MusicFiles::GM;
  std::string TrackName = "Battle";

  // The answer on the panel that waits for one (WaitChoice), and the slot a SlotChosen names.
  Choice ChoiceResult = Choice::None;
  int16_t ChosenSlot = 0;
  int32_t UiLock = 0;
};

// The initial state at program start.
void ResetGameState(GameState& state);

}  // namespace orun
