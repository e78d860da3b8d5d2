// A set of object layers (GameObject::layer, 0..31) as one bit per layer: what a query or a
// collider takes part with. Layer numbers are the scene's own; the engine names only the first few.
#pragma once

#include <cstdint>

namespace engine {

struct LayerMask {
    uint32_t value = 0;  // bit n set: layer n is in the set

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Layer(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // Layers the engine reserves by number.
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;  // skipped by queries made with the default layers
    static constexpr int UI_LAYER = 5;
};

}  // namespace engine
