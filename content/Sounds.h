// The game's sound clips, synthesised once per process on first use (no sound files are shipped).
#pragma once

#include "engine/audio/AudioClip.h"

namespace content {

struct Sounds {
    engine::AudioClipPtr night;    // nightfall: a struck bell over a low swelling horn
    engine::AudioClipPtr injured;  // a hit on the player: a short knock with grit
    engine::AudioClipPtr die;      // game over: a long falling tone
};

const Sounds& GameSounds();

}  // namespace content
