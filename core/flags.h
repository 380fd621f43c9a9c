#pragma once
// The entries of the flag array that the program itself reads or writes. Every other entry
// belongs to the scenario alone. The numbers are stored in every save and written in the
// scenario, so they never change.
namespace orun::flag {

enum : int {
  // Entering a screen whose entry line is 11 plays piece 1 again while this is 0.
  TuneAtLine11 = 0,
  // Entering a screen whose entry line is 35 plays piece 1 again while this is not 2.
  TuneAtLine35 = 3,

  // Settings ("システム" panel); a loaded game brings back the ones it was saved with.
  AnimationWait = 8,    // percent applied to the animation waits, 0-150
  BattleTextWait = 14,  // percent applied to the battle-text waits, 0-150
  WalkWait = 17,        // milliseconds added to each half step of the party's walk
  FastDialogue = 26,    // 1: dialogue is written without the per-letter wait
  SkyScrollWait = 34,   // percent applied to the sky-scroll waits, 0-150
  FastShip = 39,        // 1: a ship step is 20 pixels instead of 5
  MusicOn = 42,         // recomputed from the music files setting at every piece request
  ListMemory = 83,      // 1: the lists reopen at the entry last chosen
  EdgeAssist = 84,      // 1: a mouse press at the screen edge walks on across it
  EnemyNumbers = 86,    // 1: enemies show their numbers in battle
  BattleTooltip = 87,   // 1: the battle screen tells how to open its menu
  HarderMonsters = 88,  // 1: monsters come out of the catalogue stronger

  MusicPiece = 12,   // the piece playing or last asked for; a load restarts it
  BattleMusic = 13,  // the piece of random battles

  // The ship's position, packed into bytes when a game is saved: hundreds and the rest.
  ShipXHigh = 30,
  ShipXLow = 31,
  ShipYHigh = 32,
  ShipYLow = 33,

  // While one of these four is 0, its landing place on the world map is live (lines 308-311).
  LandingClosedFirst = 35,

  // The core mode's world state, packed when a game is saved.
  SavedMarkerX = 62,
  SavedMarkerY = 63,
  SavedMarkerMode = 64,
  SavedMarkerSub = 65,
  SavedSaveEnabled = 66,
  SavedSceneValue = 67,
  SavedDriftMode = 68,

  NoExperience = 1,        // non-zero: victories grant no experience
  SecondCaster = 46,       // 1: the magic panel offers ラティス's column too
  PartyColumnOffset = 69,  // lifts the party's column in battle by 40 pixels a unit
  SpecialAttackLevel = 70, // scales the bomb, the dragon, self-destruct and the wave cannon

  QuarterCost = 72,  // 1: zize pays a quarter of a spell's cost

  // The core: the map's marks, and the rooms' scenes that run once (the flag set after).
  CoreWayMarked = 61,     // 1: the small map shows the sealed straight way (D8)
  OuterLeftScene = 71,    // line 451, outer ring, left corner
  OuterRightScene = 72,   // line 456, outer ring, right corner (the same flag as QuarterCost)
  MiddleRingScene = 73,   // line 459, the middle ring; the map shows its cracks
  InnerRingSealed = 74,   // line 460, the inner ring: no way into the centre; the map shows the locks
  OuterTopScene = 75,     // line 461, outer ring, top corner
  InnerTopScene = 76,     // line 466, inner ring, top corner
  InnerRightScene = 77,   // line 468, inner ring, right corner
  InnerLeftScene = 78,    // line 470, inner ring, left corner
  InnerRingOpen = 79,     // 1: the inner ring's seal and corner scenes are done with

  CannonCellKept = 80,  // 1: the ship's cannon (BL) leaves the cell it fired over as it is
  PartyFacing = 81,  // the party's last facing
  ClosingCredits = 82,  // 1: the closing picture shows the staff credits on the hint line

  // The line whose hint (DK) set the party's objective last, as line / 256 and line % 256: a save
  // carries it, and a load shows that hint again.
  ObjectiveLineHigh = 990,
  ObjectiveLineLow = 991,
};

}  // namespace orun::flag
