// Type tests on components, for GameObject's lookups and whoever tests a component's kind.
// Included by Component.h; what is in `detail` is the scene module's own.
//
// ComponentCast<T>(c) answers exactly what dynamic_cast<T*>(c) does (derived classes match;
// ambiguous or private bases do not; interfaces that are not components, like the pointer
// handlers, are found beside the component part), without walking the class hierarchy each time.
// The answer depends only on the component's own class, so each class gets a small key when it joins
// an object, and a table per T keeps, per key, "not a T" or where the T part sits. The first test of
// a (class, T) pair asks dynamic_cast; every later one is a table read. Components without a key
// (never attached) and classes past the table's capacity are answered by dynamic_cast.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {

inline constexpr uint32_t COMPONENT_CLASS_CAPACITY = 512;  // keys 1..511; 0: none
// A table entry: 0 not asked yet, 1 not a T, else CAST_OFFSET_BIAS + offset of the T part in bytes.
inline constexpr int32_t CAST_UNKNOWN = 0, CAST_NO = 1, CAST_OFFSET_BIAS = 1 << 30;

template <class T>
struct CastTable {
    // Relaxed: an entry only ever goes from 0 to the one value every thread would compute.
    static inline std::atomic<int32_t> entries[COMPONENT_CLASS_CAPACITY]{};
};

// Keys 1..castKeyLimit are answered from the tables, the rest by dynamic_cast; 0 while the tables
// are off. Set through SetComponentCastCache.
inline uint32_t castKeyLimit = COMPONENT_CLASS_CAPACITY - 1;

uint32_t ComponentClassKey(const Component& c);  // the key of c's class, made on first sight
// On (the default): the tables. Off: dynamic_cast for every test, the same answers the slow way, so
// that a bench can time both on the same code paths and a test can compare them.
void SetComponentCastCache(bool on);

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const uint32_t key = c->_classKey;
        if (key - 1 >= detail::castKeyLimit) return dynamic_cast<U*>(c);  // no key (wraps), or past the table
        std::atomic<int32_t>& entry = detail::CastTable<U>::entries[key];
        int32_t e = entry.load(std::memory_order_relaxed);
        if (e == detail::CAST_UNKNOWN) {
            U* t = dynamic_cast<U*>(c);
            e = t ? detail::CAST_OFFSET_BIAS + int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c))
                  : detail::CAST_NO;
            entry.store(e, std::memory_order_relaxed);
        }
        if (e == detail::CAST_NO) return nullptr;
        if constexpr (std::is_convertible_v<U*, Component*>)
            return static_cast<U*>(c);  // c is the Component part of a U: the compiler knows the offset
        else return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + (e - detail::CAST_OFFSET_BIAS));
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
