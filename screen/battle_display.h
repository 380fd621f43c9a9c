#pragma once
// What a battle shows: the floor and the opening wipe, the characters on their cells, the boxes and
// outlined texts of the top rows, the figures that pop up over a character, the enemies' gauges,
// the party's status strip, and the small animations of a turn.
//
// The play area's own bitmap is the battle screen. BattleFloor holds the floor without characters
// (erasing copies from it), BattleScreen the screen with the characters but without boxes (the
// gauges are rebuilt from it), BattleTop the top rows and the status strip as they stood.
#include <string>

namespace orun {

class Game;
class Surface;

// A monster picture (M...) stretched to w x h at (x, y) of `target`: its mask with AND, then its
// image with OR. The image fills the top rows and the mask starts (height + 1) / 2 rows down (a
// 39 x 79 picture: image rows 0-38, mask rows 40-78).
void StretchMonster(Surface& target, int x, int y, int w, int h, const Surface& picture);
// The image alone ORed (the pale ghost of a fallen monster).
void StretchMonsterImage(Surface& target, int x, int y, int w, int h, const Surface& picture);

// The opening: floor composed from the untinted field, the field kept aside, the orange wipe.
void OpeningTransition(Game& game);
// Enemy gauges filling from the left with their labels, once the enemies stand.
void OpenEnemyGauges(Game& game);

// A gradient box in style 0 blue, 1 green, 2 red, laid over what is beneath.
void DrawGradientBox(Game& game, int x, int y, int w, int h, int style);
// Black outline, white letters, in the battle font (or two points smaller).
void DrawOutlined(Game& game, int x, int y, const std::string& text, bool small = false);
// Box 200 x 29 with the text outlined in it; clears PopupText.
void DrawTextBox(Game& game, int x, int y, const std::string& text);
void ShowName(Game& game, const std::string& text);    // the name box at (10, 10)
void ShowAction(Game& game, const std::string& text);  // the action box at (10, 40)
void ShowLabel(Game& game, const std::string& text);   // the label box at (210, 10)

// The figure Damage, or PopupText when set, in a 50 x 30 box over the slot.
void ShowPopup(Game& game, int slot, int style);
void ShowPopupText(Game& game, int slot, int style, const std::string& text);

// Draws a character at its place (mirrored when MirrorNext), also onto BattleScreen; or at (x, y).
void DrawSlot(Game& game, int slot);
void DrawSlotAt(Game& game, int slot, int x, int y);
// Copies the character's rectangle back from the floor (play area and BattleScreen); or the
// rectangle of its size at (x, y).
void EraseSlot(Game& game, int slot);
void EraseSlotAt(Game& game, int slot, int x, int y);

void DrawStatusBox(Game& game, int member);
void DrawStatusStrip(Game& game);
void DrawEnemyGauges(Game& game);
void DrawEnemyNumbers(Game& game);

// The top 200 rows into BattleTop; the top 120 rows back (the boxes vanish).
void SaveTop(Game& game);
void RestoreTop(Game& game);
// After an action: the top rows, the party standing in its column, the strip, gauges and numbers.
void RedrawAfterAction(Game& game);

void CastGlow(Game& game, int slot);
void FlashActor(Game& game, int slot);
void ImpactOn(Game& game, int slot);
void DefendRings(Game& game, int slot);
// The character fades as a pale ghost wiped from the bottom up.
void KnockOut(Game& game, int slot);

}  // namespace orun
