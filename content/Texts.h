// Every text the item catalogue and the item HUD show, in one place: names, descriptions, button
// captions, formats ("{}" stands for a value) and hints.
#pragma once

namespace content::texts {

// Item names and descriptions, by catalogue entry ----------------------------------------------
struct ItemText {
    const char* name;
    const char* describe;
};

inline constexpr ItemText AMMO[4] = {
    // by calibre: .44, 5.56, 7.62, 9 mm
    {".44 rounds", "Heavy pistol rounds for the Python and the PPSh-41."},
    {"5.56 mm rounds", "Rifle rounds for the M16A4 and the M249."},
    {"7.62 mm rounds", "Full-power rifle rounds for the AK-74 and the SCAR."},
    {"9 mm rounds", "Pistol rounds for the Glock 19 and the MP7."},
};
inline constexpr ItemText GUNS[8] = {
    // AK74, Glock19, M16A4, M249, MP7, PPSh41, Python, Scar
    {"AK-74", ""}, {"Glock 19", ""}, {"M16A4", ""},  {"M249", ""},
    {"MP7", ""},   {"PPSh-41", ""},  {"Python", ""}, {"SCAR", ""},
};
inline constexpr ItemText PIECES[8] = {
    // WoodWall, StoneWall, WoodFloor, Ramp, DoorFrame, Fence, SpikeTrap, PowerTrap
    {"Wooden wall", "Planks on two battens. Quick to raise; the night breaks it soon."},
    {"Stone wall", "Mortared blocks that hold back the night much longer."},
    {"Wooden floor", "A deck of planks to build on."},
    {"Ramp", "Rises one unit over two, to get up onto what you build."},
    {"Door frame", "A wall with a way through."},
    {"Fence", "Waist-high rails: slows them down, stops nothing for long."},
    {"Spike trap", "Steel spikes that hurt whatever stands in them, you too."},
    {"Power-grid trap", "Live wires that shock and slow everything inside them."},
};
inline constexpr ItemText AXE = {"Axe", "A felling axe. Swing it once a second."};
inline constexpr ItemText CONSUMABLES[5] = {
    // CannedBeans, WaterBottle, EnergySoda, Medkit, RoastMeat
    {"Canned beans", "Fills you up: +35% food."},
    {"Water bottle", "Clean water: +40% water."},
    {"Energy soda", "Sweet and fizzy: +20% water, +10% food, +5 health."},
    {"Medkit", "Bandages and a shot: +40 health."},
    {"Roast meat", "Hot off the fire: +30% food, +5 health."},
};

// The item HUD ------------------------------------------------------------------------------
inline constexpr const char* BULLET_FORMAT = "{} / {}";  // magazine / reserve
inline constexpr const char* RELOADING = "Reloading";
inline constexpr const char* SEARCHING = "Searching the crate";
inline constexpr const char* BACKPACK_FULL = "The backpack is full";
inline constexpr const char* BAG_BUTTON = "Bag";
inline constexpr const char* JUMP = "Jump";
inline constexpr const char* USE = "Open";
inline constexpr const char* FIRE = "Fire";
inline constexpr const char* QUICK_BAR_TITLE = "Quick bar";
inline constexpr const char* CARD_HINT = "Touch a slot to see what it holds";

// The hint at the start of a game.
inline constexpr const char* START_HINT_TITLE = "How to play";
inline constexpr const char* START_HINT_MOVE = "Left half: slide a thumb to walk";
inline constexpr const char* START_HINT_LOOK = "Right half: drag to look";
inline constexpr const char* START_HINT_CONTROLS =
    "Touch a quick-bar slot to take it in hand. Hold Fire to shoot or build, the bullet button reloads, "
    "the scope aims. Bag opens the backpack.";
inline constexpr const char* START_HINT_DESKTOP =
    "WASD walk, mouse looks, 1-8 or the wheel pick a slot, left button fires, right button aims, "
    "Q reloads, R opens, I the backpack.";
inline constexpr const char* START_HINT_DISMISS = "Got it";

}  // namespace content::texts
