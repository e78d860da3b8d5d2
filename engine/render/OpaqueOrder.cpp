#include "engine/render/OpaqueOrder.h"

#include <algorithm>
#include <bit>

namespace engine {

uint32_t OpaqueOrder::GroupOf(const Material* m) {
    const size_t mask = _table.size() - 1;
    // Fibonacci hashing of the address; the low bits are alignment and carry nothing.
    size_t slot = size_t((uint64_t(reinterpret_cast<uintptr_t>(m)) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    for (;; slot = (slot + 1) & mask) {
        const int32_t at = _table[slot];
        if (at < 0) {
            _table[slot] = int32_t(_groups.size());
            _groups.push_back(m);
            return uint32_t(_groups.size() - 1);
        }
        if (_groups[size_t(at)] == m) return uint32_t(at);
    }
}

void OpaqueOrder::Sort(std::vector<Draw>& draws, Search search) {
    _groups.clear();
    if (search == Search::Table) {
        // At most one group a draw, and the table at most half full.
        const size_t size = std::bit_ceil(std::max<size_t>(draws.size() * 2, 16));
        if (_table.size() < size) _table.resize(size);
        std::fill(_table.begin(), _table.end(), -1);
        const Material* last = nullptr;
        uint32_t lastGroup = 0;
        for (Draw& d : draws) {
            // Neighbours in the scene often share a material: skip the table for a repeat.
            if (d.material != last || _groups.empty()) {
                last = d.material;
                lastGroup = GroupOf(d.material);
            }
            d.group = lastGroup;
        }
    } else {
        for (Draw& d : draws) {
            auto at = std::find(_groups.begin(), _groups.end(), d.material);
            d.group = uint32_t(at - _groups.begin());
            if (at == _groups.end()) _groups.push_back(d.material);
        }
    }
    std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
}

}  // namespace engine
