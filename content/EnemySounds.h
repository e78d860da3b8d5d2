// Sounds of the enemies and traps, synthesised once per process on first use.
#pragma once

#include "engine/audio/AudioClip.h"

namespace content {

struct EnemySounds {
    engine::AudioClipPtr strike;  // an enemy's blow: a rough snarl into a heavy swipe
    engine::AudioClipPtr spikes;  // a damage trap biting: a metallic clack with a ring
    engine::AudioClipPtr zap;     // a power grid shocking: a buzzing crackle
};

const EnemySounds& GameEnemySounds();

}  // namespace content
