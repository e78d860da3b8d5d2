// The clips of the things in the player's hand: one report per gun family, the empty magazine's
// click, the reload, taking a gun or axe in hand, the axe swing, eating and drinking, a piece set
// down, and the two impacts of a shot. Synthesised once per process on first use.
#pragma once

#include "engine/audio/AudioClip.h"

namespace content {

struct WeaponSounds {
    engine::AudioClipPtr pistol;      // a sharp, short crack
    engine::AudioClipPtr revolver;    // a pistol's crack with a heavier body and a longer tail
    engine::AudioClipPtr smg;         // a light, quick snap that repeats well
    engine::AudioClipPtr rifle;       // a full bang with a boom under it
    engine::AudioClipPtr machineGun;  // the heaviest report: a deep boom and a long rumble
    engine::AudioClipPtr emptyClick;  // the dry click of an empty magazine
    engine::AudioClipPtr reload;      // magazine out, magazine in, the bolt
    engine::AudioClipPtr gunSelect;   // a gun taken in hand: a quick two-part cock
    engine::AudioClipPtr axeSelect;   // the axe taken in hand: a soft wooden knock
    engine::AudioClipPtr axeSwing;    // a whoosh through the air
    engine::AudioClipPtr eat;         // three crunchy bites
    engine::AudioClipPtr drink;       // three gulps
    engine::AudioClipPtr place;       // a piece set down: a wooden thunk
    engine::AudioClipPtr hitEnemy;    // a shot that hits an enemy: a wet thud
    engine::AudioClipPtr hitOther;    // a shot that hits anything else: a crack and a short whine
};

const WeaponSounds& GameWeaponSounds();

}  // namespace content
