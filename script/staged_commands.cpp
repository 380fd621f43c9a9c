// Staged fights: attacks shown on the battle screen with the attacker's and the attack's names,
// monsters set out for a scene, the dragon-mode attack, and the sky battle of the ship against
// four dragons.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_turns.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "graphics/picture_store.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/picture_load.h"
#include "screen/sky_view.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

Surface& Play(Game& g) { return g.win.Playfield->image; }

// The boxes of a named attack cover the top of the screen: kept aside before, put back after.
void KeepTop(Game& g) { g.surf.BattleTop.BitBlt(0, 0, kPlayWidth, 200, Play(g), 0, 0); }

void PutTopBack(Game& g) {
  Play(g).BitBlt(0, 0, kPlayWidth, 120, g.surf.BattleTop, 0, 0);
  g.win.Playfield->Refresh();
}

void NameAttack(Game& g, const std::string& attacker, const std::string& attack) {
  ShowName(g, attacker);
  ShowAction(g, attack);
}

// A monster set out for a scene. It is given 1 hit point when it has none, so the attacks staged
// on it have a target to play over (the effects only draw on living slots).
struct Placed {
  int picture, x, y, w, h;
};

void PlaceEnemy(Game& g, int slot, const Placed& p, uint8_t scale) {
  BattleState& b = g.battle;
  size_t s = Sz(slot);
  g.state.chr.ChrNo[s] = static_cast<int16_t>(p.picture);
  b.SlotX[s] = static_cast<int16_t>(p.x);
  b.SlotY[s] = static_cast<int16_t>(p.y);
  b.SlotW[s] = static_cast<int16_t>(p.w);
  b.SlotH[s] = static_cast<int16_t>(p.h);
  b.SlotScale[s] = scale;
  if (g.state.chr.ChrHP[s] == 0) g.state.chr.ChrHP[s] = 1;
  DrawSlot(g, slot);
}

// The party column of a staged fight: members 0-3 at x 520 from y 200 down.
void PlaceParty(Game& g) {
  BattleState& b = g.battle;
  for (int m = 0; m < 4; ++m) {
    b.SlotX[Sz(m)] = 520;
    b.SlotY[Sz(m)] = static_cast<int16_t>(200 + 40 * m);
    b.SlotW[Sz(m)] = b.SlotH[Sz(m)] = 40;
  }
}

// A named attack over the scene as it stands: the boxes, the effect, the top put back.
void StagedAttack(Game& g, const std::string& attacker, const std::string& attack, int effect) {
  KeepTop(g);
  NameAttack(g, attacker, attack);
  WaitPumping(g, 1500);
  g.magic.SpellSide = 10;
  PlayEffect(g, effect);
  WaitPumping(g, 1000);
  PutTopBack(g);
}

// CO and CQ: three monsters, the party's column, and one member's great attack on them.
void StagedFight(Game& g, const std::array<Placed, 3>& monsters, int actor, const std::string& attacker,
                 const std::string& attack, int effect, bool pause) {
  for (int i = 0; i < 3; ++i) PlaceEnemy(g, 10 + i, monsters[Sz(i)], 2);
  PlaceParty(g);
  PumpEvents(g);
  WaitPumping(g, 1000);
  KeepTop(g);
  ShowName(g, attacker);
  g.state.Actor = actor;
  CastGlow(g, actor);
  ShowAction(g, attack);
  if (pause) WaitPumping(g, 1500);
  g.magic.SpellSide = 10;
  PlayEffect(g, effect);
  WaitPumping(g, 1000);
}

// The dragon-mode attack of りり (character 10) from slot 9. Every enemy slot is cleared, then
// the slots named get 100 hit points and a 40 x 40 size, at the place given (x below 0: where they
// stand).
struct DragonTarget {
  int slot, x, y;
};

void DragonModeAttack(Game& g, const std::vector<DragonTarget>& targets) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  for (int s = 10; s <= 19; ++s) c.ChrHP[Sz(s)] = 0;
  for (const DragonTarget& t : targets) {
    size_t s = Sz(t.slot);
    c.ChrHP[s] = 100;
    b.SlotW[s] = b.SlotH[s] = 40;
    if (t.x >= 0) {
      b.SlotX[s] = static_cast<int16_t>(t.x);
      b.SlotY[s] = static_cast<int16_t>(t.y);
    }
  }
  g.state.Actor = 9;
  c.ChrNo[9] = 10;
  b.SlotCommandArg[9] = 1;
  // Slot 9 is never a member in a battle; give it the top of the party column to act from.
  if (b.SlotW[9] == 0) {
    b.SlotX[9] = 520;
    b.SlotY[9] = 200;
    b.SlotW[9] = b.SlotH[9] = 40;
  }
  Dragon(g);
}

// The ship seen from behind as it flies: the world ahead and the mini-map.
void ShipView(Game& g) {
  DrawMiniMap(g);
  DrawSkyView(g);
}

void SkyBattle(Game& g) {
  WorldState& world = g.state.world;
  Surface& play = Play(g);
  Surface& window = g.win.Playfield->front;
  world.ShipX = 600;
  world.ShipY = 420;
  g.field.ShipDir = 1;
  play.Clear(kBlack);
  DrawMiniMap(g);
  ShowShipMarkers(g);
  g.win.Playfield->Refresh();
  for (int x = 600; x >= 500; x -= 5) {
    world.ShipX = static_cast<int16_t>(x);
    ShipView(g);
    WaitPumping(g, 80);
  }
  g.field.ShipDir = 3;
  for (int y = 420; y >= 300; y -= 5) {
    world.ShipY = static_cast<int16_t>(y);
    ShipView(g);
    WaitPumping(g, 80);
  }
  // Two white flashes.
  for (int i = 0; i < 2; ++i) {
    g.surf.SavedScreen = play;
    play.Clear(kWhite);
    g.win.Playfield->Refresh();
    WaitPumping(g, 100);
    play = g.surf.SavedScreen;
    g.win.Playfield->Refresh();
    WaitPumping(g, 100);
  }
  // Four strikes of lightning, each ending in a cyan ball.
  BuildBall(g, {Rgb(0, 255, 255), Rgb(0, 128, 128), Rgb(0, 64, 64)});
  g.surf.EffectScratch.Clear(kBlack);
  for (int strike = 0; strike < 4; ++strike) {
    g.surf.SavedScreen = play;
    int x = static_cast<int>(g.Random() * 423.0f);
    int h = 300 + static_cast<int>(g.Random() * 50.0f);
    window.BitBlt(x, 0, 2, h, g.surf.EffectScratch, 0, 0, Rop::MergePaint);
    g.ui.Present();
    WaitPumping(g, 100);
    for (int s = 1; s <= 80; s += 6) {
      window.StretchBlt(x - s + 1, h - s, 2 * s, 2 * s, g.surf.Loading, 0, 0, 100, 100, Rop::MergePaint);
      WaitAnimation(g, 30);
    }
    g.win.Playfield->Refresh();
    play = g.surf.SavedScreen;
    g.win.Playfield->Refresh();
    WaitPumping(g, 100);
  }
  // The ship is gone from the view.
  HideShipMarkers(g);
  play.FillRect(151, 100, 120, 60, kBlack);
  g.field.ShipHidden = 1;
  g.win.Playfield->Refresh();
  WaitPumping(g, 500);

  struct Dragon {
    const char* picture;
    int x, y, w, h;
    const char* name;
    const char* attack;
    int effect;  // 0: the slime's self-destruct, white discs growing
  };
  const Dragon dragons[4] = {
      {"M011", 100, 150, 120, 80, "グリーンドラゴン", "ニュークリア 64", 21},
      {"M017", 100, 100, 80, 120, "ブルードラゴン", "ダークフレア 128", 23},
      {"M034", 280, 180, 40, 40, "スライムゴールド", "自爆", 0},
      {"M035", 60, 100, 160, 160, "ゴールドドラゴン", "ホワイトフレア 128", 24},
  };
  for (int i = 0; i < 4; ++i) {
    const Dragon& d = dragons[i];
    if (CopyHolderPicture(g, d.picture)) {
      StretchMonster(play, d.x, d.y, d.w, d.h, g.surf.Loading);
    }
    g.win.Playfield->Refresh();
    WaitPumping(g, 200);
    NameAttack(g, d.name, d.attack);
    WaitPumping(g, 1500);
    if (d.effect == 0) {
      for (int r = 0; r <= 300; r += 20) {
        window.FilledCircle(300, 200, r, kWhite, kWhite);
        WaitAnimation(g, 100);
      }
      WaitAnimation(g, 800);
      WaitPumping(g, 800);
    } else {
      g.magic.SpellSide = i == 3 ? 0 : 10;
      PlayEffect(g, d.effect);
    }
    // Back to the view kept before the last strike; its upper part, where the ship was, goes black.
    play = g.surf.SavedScreen;
    g.win.Playfield->Refresh();
    WaitPumping(g, 500);
    play.FillRect(0, 0, kPlayWidth, 184, kBlack);
    ShipView(g);
    if (i < 3) WaitPumping(g, 200);
  }
}

// CA for any monster: the dragons that come down at the beacons. The picture stands doubled,
// centred where CA's dragon stands, its feet on the same row.
HandlerFlow LargeMonsterComesDown(Game& g, const CommandArgs& a) {
  int picture = static_cast<int>(std::clamp(a.Number(0), 0L, 999L));
  const CatalogueEntry* entry = FindCatalogueEntry(MonsterPictureName(picture));
  if (!entry) return HandlerFlow::Next;  // the argument check refuses such a line first
  int w = 2 * (entry->width + 1), h = entry->height + 1;
  g.surf.BattleFloor = Play(g);
  // On the map the monster comes without the battle's enemy number over it.
  auto& numbers = g.state.Flags[flag::EnemyNumbers];
  auto shown = numbers;
  numbers = 0;
  PlaceEnemy(g, 10, {picture, 160 - w / 2, 280 - h, w, h}, 2);
  numbers = shown;
  return HandlerFlow::Next;
}

HandlerFlow StagedNuclear(Game& g, const CommandArgs&) {
  StagedAttack(g, "ラティス", "ニュークリア　64", 21);
  return HandlerFlow::Next;
}

HandlerFlow StagedMeteorSword(Game& g, const CommandArgs&) {
  StagedAttack(g, "セイバー", "光神流星剣", 30);
  return HandlerFlow::Next;
}

HandlerFlow StagedDiskCrash(Game& g, const CommandArgs&) {
  KeepTop(g);
  NameAttack(g, "テリーザ", "ディスククラッシュ");
  WaitPumping(g, 1500);
  g.battle.SlotCommandArg[Sz(g.state.Actor)] = 4;
  DiskOperation(g);
  WaitPumping(g, 1000);
  PutTopBack(g);
  return HandlerFlow::Next;
}

// エリシオン's wave cannon; the cell at 520,280 is cleared after it unless the scene keeps it.
HandlerFlow StagedWaveCannon(Game& g, const CommandArgs&) {
  KeepTop(g);
  WaitPumping(g, 1000);
  NameAttack(g, "エリシオン", "波動砲");
  WaitPumping(g, 1000);
  WaveCannonEffect(g);
  WaitPumping(g, 1000);
  PutTopBack(g);
  if (g.state.Flags[flag::CannonCellKept] == 0) {
    Play(g).BitBlt(520, 280, 40, 40, g.surf.BattleFloor, 520, 280);
    g.win.Playfield->Refresh();
  }
  WaitPumping(g, 2000);
  return HandlerFlow::Next;
}

HandlerFlow MeteorSwordOnThree(Game& g, const CommandArgs&) {
  StagedFight(g, {{{14, 80, 160, 80, 80}, {23, 220, 120, 80, 80}, {26, 240, 240, 80, 80}}}, 0, "セイバー",
              "光神流星剣", 30, true);
  return HandlerFlow::Next;
}

HandlerFlow NuclearOnThree(Game& g, const CommandArgs&) {
  StagedFight(g, {{{7, 80, 160, 80, 80}, {24, 220, 120, 80, 80}, {39, 180, 280, 120, 80}}}, 2, "ラティス",
              "ニュークリア　64", 21, false);
  return HandlerFlow::Next;
}

HandlerFlow FourMonstersSetOut(Game& g, const CommandArgs&) {
  const Placed four[4] = {{16, 160, 160, 40, 40}, {20, 280, 120, 40, 40}, {21, 120, 280, 40, 40}, {34, 400, 320, 40, 40}};
  for (int i = 0; i < 4; ++i) PlaceEnemy(g, 10 + i, four[i], 2);
  PumpEvents(g);
  WaitPumping(g, 1000);
  return HandlerFlow::Next;
}

HandlerFlow WhiteDragonComesDown(Game& g, const CommandArgs&) {
  g.surf.BattleFloor = Play(g);
  PlaceEnemy(g, 10, {18, 80, 120, 160, 160}, 2);
  return HandlerFlow::Next;
}

// The white dragon's three breaths on the party.
HandlerFlow WhiteDragonBreaths(Game& g, const CommandArgs&) {
  WaitPumping(g, 200);
  const std::pair<const char*, int> attacks[3] = {{"ホワイトフレア 8", 11}, {"ニュークリア 64", 21}, {"ホワイトフレア 128", 24}};
  for (int i = 0; i < 3; ++i) {
    NameAttack(g, "ホワイトドラゴン", attacks[i].first);
    WaitPumping(g, 1500);
    g.magic.SpellSide = 0;
    PlayEffect(g, attacks[i].second);
    if (i < 2) {
      WaitPumping(g, 500);
      Play(g).BitBlt(0, 0, kPlayWidth, 100, g.surf.BattleFloor, 0, 0);
      g.win.Playfield->Refresh();
      WaitPumping(g, 1000);
    }
  }
  return HandlerFlow::Next;
}

// りり's dragon mode on the four monsters where C8 set them out.
HandlerFlow DragonModeOnTheFour(Game& g, const CommandArgs&) {
  ShowName(g, "りり");
  ShowAction(g, "ドラゴンモード");
  ShowLabel(g, "猫フレア");
  DragonModeAttack(g, {{10, -1, -1}, {11, -1, -1}, {12, -1, -1}, {13, -1, -1}});
  return HandlerFlow::Next;
}

HandlerFlow DragonModeOnThree(Game& g, const CommandArgs&) {
  DragonModeAttack(g, {{10, 200, 160}, {11, 360, 200}, {12, 360, 240}});
  return HandlerFlow::Next;
}

HandlerFlow DragonModeOnOne(Game& g, const CommandArgs&) {
  DragonModeAttack(g, {{11, 280, 160}});
  return HandlerFlow::Next;
}

HandlerFlow ShipAgainstFourDragons(Game& g, const CommandArgs&) {
  SkyBattle(g);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterStagedCommands(CommandMap& t) {
  Register(t, "DD", StagedNuclear);
  Register(t, "DF", StagedMeteorSword);
  Register(t, "DE", StagedDiskCrash);
  Register(t, "BL", StagedWaveCannon);
  Register(t, "CO", MeteorSwordOnThree);
  Register(t, "CQ", NuclearOnThree);
  Register(t, "C8", FourMonstersSetOut);
  Register(t, "CA", WhiteDragonComesDown);
  Register(t, "EB", LargeMonsterComesDown);
  Register(t, "CB", WhiteDragonBreaths);
  Register(t, "C9", DragonModeOnTheFour);
  Register(t, "BU", DragonModeOnThree);
  Register(t, "CG", DragonModeOnOne);
  Register(t, "C1", ShipAgainstFourDragons);
}

}  // namespace orun
