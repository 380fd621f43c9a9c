#pragma once
// What the effects share: their targets, random picks, the coloured balls they paint on scratch
// surfaces and the growing copy most of them are built from. For the effect sources only.
#include <initializer_list>
#include <vector>

#include "graphics/surface.h"

namespace orun {

class Game;

namespace effects {

// An effect draws its frames onto `screen`, the play area's front buffer: the next refresh of
// the play area wipes them.
using EffectFn = void (*)(Game&, Surface& screen);

// The frame every numbered effect runs in: the play area kept and the scratch surfaces cleared;
// at the end the play area back (but after the closing picture, 36).
void BeginEffectFrame(Game& g);
void EndEffectFrame(Game& g, int n);

// floor(Random() * n): 0 to n - 1.
int RandomBelow(Game& g, int n);
// lo to hi, both included.
int RandomBetween(Game& g, int lo, int hi);
// Rounds down, also below zero (a centre can be half a pixel off a slot's left edge).
int Floor(double v);

// A character an effect is drawn over: its rectangle, centre and feet line.
struct Target {
  int index = 0;
  int x = 0, y = 0, w = 0, h = 0;
  double cx = 0, cy = 0;
  int feet = 0;
};
Target TargetOf(const Game& g, int index);
// The living characters of the spell's side (SpellSide to SpellSide + 9), in order.
std::vector<Target> Targets(const Game& g);
bool AgainstEnemies(const Game& g);

// Filled circles around one point, outermost first; each in its fill colour, outline included.
void Rings(Surface& s, int cx, int cy, std::initializer_list<int> radii, std::initializer_list<Pixel> fills,
           double aspect = 1.0);
// Puts the top half of a size x size ball over the flattened rings on `flame`: a domed flame on a
// flat foot.
void BallOnBase(Surface& flame, const Surface& ball, int size);
// The flame of the fire spell and the bomb: rings of radius 40, 35 and 30 around (50, 50) on
// `ball`, and on `flame` the same rings flattened, filled with the outer colour inside outlines of
// the three, under the ball's top half.
void MakeFlame(Surface& ball, Surface& flame, Pixel outer, Pixel middle, Pixel inner);
// The flame rising from a target's feet: 100 x 100 grown around (cx, feet - 10), r = 1 to 60
// step 6, 30 ms.
void GrowFlame(Game& g, Surface& screen, const Surface& flame, const Target& t);

// Stretches the picture's top left sw x sh to a 2r x 2r square centred on (cx, cy), combined with
// `rop`, then waits `ms` (animation wait); r = from, from + step, ... while r <= to.
void Grow(Game& g, Surface& screen, const Surface& pic, int sw, int sh, double cx, double cy, int from, int to,
          int step, int ms, Rop rop = Rop::MergePaint);
// Combines the whole screen with one colour, through a scratch surface filled with it.
void CombineScreen(Surface& screen, Surface& scratch, Pixel colour, Rop rop);

// The numbered effects, by source file.
void Fire(Game&, Surface&);             // 1
void Plasma(Game&, Surface&);           // 3
void Healing(Game&, Surface&);          // 4
void Sleep(Game&, Surface&);            // 5
void Shield(Game&, Surface&);           // 6
void Silence(Game&, Surface&);          // 7
void Poison(Game&, Surface&);           // 8
void Strength(Game&, Surface&);         // 9
void HealingPillar(Game&, Surface&);    // 10
void WhiteFlare(Game&, Surface&);       // 11
void FireVolley(Game&, Surface&);       // 12
void IceColumns(Game&, Surface&);       // 13
void PlasmaColumns(Game&, Surface&);    // 14
void GreatShield(Game&, Surface&);      // 15
void SleepWaves(Game&, Surface&);       // 16
void GreatSilence(Game&, Surface&);     // 17
void PoisonCloud(Game&, Surface&);      // 18
void GreatStrength(Game&, Surface&);    // 19
void Nuclear(Game&, Surface&);          // 21
void HealingRain(Game&, Surface&);      // 22
void DarkFlare(Game&, Surface&);        // 23
void GreatWhiteFlare(Game&, Surface&);  // 24
void HealingTide(Game&, Surface&);      // 25
void GreatNuclear(Game&, Surface&);     // 27
void Explosion(Game&, Surface&);        // 28
void Revival(Game&, Surface&);          // 20 (effects_revive.cpp)
void FullRevival(Game&, Surface&);      // 26
void SelfDestruct(Game&, Surface&);     // 29 (effects_battle.cpp)
void MeteorSword(Game&, Surface&);      // 30
void TitleCard(Game&, Surface&);        // 31 (effects_scenes.cpp)
void SceneFlash(Game&, Surface&);       // 32
void BossEndFlash(Game&, Surface&);     // 33
void RisingLight(Game&, Surface&);      // 35
void ClosingPicture(Game&, Surface&);   // 36
// 2 runs outside the frame of the others: it draws on the play area itself.
void Blizzard(Game&);

}  // namespace effects
}  // namespace orun
