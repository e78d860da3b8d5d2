// A catalogue map: templates by object name, enumerated in insertion order (the loot draw takes the
// n-th value). A name is added once; a second item under the same name is refused.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/items/Item.h"

namespace game {

class ItemDictionary {
public:
    // Adds `item` under `key`; false (and nothing changes) when the key is already there.
    bool TryAdd(const std::string& key, Item* item) {
        if (!_index.emplace(key, _entries.size()).second) return false;
        _entries.emplace_back(key, Ref<Item>(item));
        return true;
    }
    bool ContainsKey(const std::string& key) const { return _index.count(key) != 0; }
    // The item under `key`, or none.
    Item* Get(const std::string& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : _entries[it->second].second.Get();
    }
    int Count() const { return int(_entries.size()); }
    // The n-th value in insertion order, 0 <= n < Count().
    Item* ValueAt(int n) const;
    const std::string& KeyAt(int n) const;
    void Clear() {
        _entries.clear();
        _index.clear();
    }

private:
    std::vector<std::pair<std::string, Ref<Item>>> _entries;  // insertion order
    std::unordered_map<std::string, size_t> _index;           // key → position in _entries
};

inline Item* ItemDictionary::ValueAt(int n) const {
    ENGINE_REQUIRE_INDEX(n, Count(), "ItemDictionary::ValueAt", nullptr);
    return _entries[size_t(n)].second.Get();
}

inline const std::string& ItemDictionary::KeyAt(int n) const {
    static const std::string none;
    ENGINE_REQUIRE_INDEX(n, Count(), "ItemDictionary::KeyAt", none);
    return _entries[size_t(n)].first;
}

}  // namespace game
