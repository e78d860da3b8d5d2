// Where the scripted player's fingers go on the HUD: the quick-bar slots and the buttons of the
// item in hand, in pixels (bottom-left origin), read from the live layout so that a moved or
// rescaled HUD is still hit. And one stand-in for what the pilots do not do by touch yet: a stack
// is moved from the backpack onto the quick bar directly instead of dragged there.
#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "game/items/ItemType.h"

namespace nightshore::hud {

// The quick-bar slots the pilots keep their things in.
constexpr int GUN_SLOT = 0, PIECE_SLOT = 1, AXE_SLOT = 2, FOOD_SLOT = 3;

// Each is empty while the control is not shown.
std::optional<engine::Vector2> QuickSlot(int slot);  // the icon of quick-bar slot `slot`
std::optional<engine::Vector2> FireButton();         // the right-hand fire button of the item in hand
std::optional<engine::Vector2> ItemButton1();        // reload (gun) or rotate (building piece)

// A point for a finger to land on the game view rather than on a control: `preferred` when it is
// clear, else the clear point nearest to it within the same half of the screen (left half for the
// joystick, right half for the view); `preferred` itself when the whole half is covered.
engine::Vector2 ClearSpot(engine::Vector2 preferred);

// The first quick-bar slot holding an item of `kind`, or -1.
int QuickSlotOf(game::ItemType kind);
// Makes sure quick-bar slot `slot` holds an item of `kind`: true when it does already or a stack of
// that kind was moved there from the backpack (what was on the slot goes back to the bag's place).
bool OnQuickSlot(game::ItemType kind, int slot);
// The stand-in for a drag: backpack slot `bagIndex`'s item onto quick-bar slot `slot`, what was
// there into the bag's place.
void SwapOntoQuick(int bagIndex, int slot);

}  // namespace nightshore::hud
