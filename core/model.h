#pragma once
// The model: what the game's rules work on. The saved game and what the running game keeps beside
// it, the field and the party on it, the battle, the spell looked up, the loaded map, the core,
// and the random source the rules draw from. No window, surface, wait or backend: `Game` adds the
// stage on top of it.
#include <array>
#include <cstdint>

#include "core/battle_state.h"
#include "core/game_state.h"
#include "core/map_state.h"

namespace orun {

// Who has the field: nobody (a scene runs, or before the game starts), the player walking, or
// the command menu.
enum class FieldMode : uint8_t { Off = 0, Walking = 1, Menu = 2 };

// The field: map, screen, party on it, ship, encounters.
struct FieldState {
  FieldMode FieldActive = FieldMode::Off;
  int16_t MapNo = 0;
  int16_t ScreenX = 0;
  int16_t ScreenY = 0;
  std::array<int16_t, 5> MemberX{};
  std::array<int16_t, 5> MemberY{};
  std::array<int16_t, 5> MemberDir{};
  int16_t ShipDir = 0;
  uint8_t ShipHidden = 0;    // 1: the ship and its markers are not drawn
  bool SkyWideView = false;  // the ship view is the wide one, without ship and mini-map
  int16_t EncounterBase = 0;
  int16_t EncounterCountdown = 0;
  int16_t EncounterGroup = 0;
  // Random battles held back (the test panel): the countdown stands still and the core's moves
  // meet nobody. Never saved: a loaded game keeps what the author chose.
  bool RandomBattlesOff = false;
  int16_t BattleResult = 0;
  int16_t BossBattle = 0;
};

// The core: the move under way and the six drifting streaks.
struct CoreState {
  uint8_t MoveFrame = 0;
  uint8_t MoveBattleMode = 0;  // 0 no battle on this move, 1 one at frame 5, 2 two at frames 4 and 7
  std::array<uint8_t, 6> ShapeSpeed{};
  std::array<int16_t, 6> ShapePos{};
};

struct Model {
  GameState state;
  FieldState field;
  BattleState battle;
  MagicState magic;
  MapState map;
  CoreState core;

  // Uniform random number in [0, 1).
  float Random();
  void Seed(uint32_t seed) { rng_ = seed ? seed : 1; }

 private:
  uint64_t rng_ = 1;
};

}  // namespace orun
