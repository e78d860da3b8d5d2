// The scene's host for timed sequences that must run to their end even if whoever asked for them
// is put away meanwhile (gun recoil, effects returning to their pools). It owns every sequence
// started through it; they stop only when this host's object is deactivated or destroyed.
// Such sequences must not touch their starter: pass them values and Refs (see engine/sequence).
#pragma once

#include "game/core/Engine.h"

namespace game {

class CoroutineManager final : public Component {
    ENGINE_COMPONENT(CoroutineManager)
public:
    static inline Ref<CoroutineManager> _instance;

    // Starts `sequence` on the host; its first step runs at once. It cannot be stopped by the caller.
    static void Coroutine(Sequence sequence);

protected:
    void Awake() override { _instance = this; }
};

}  // namespace game
