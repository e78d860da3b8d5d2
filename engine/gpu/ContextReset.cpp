#include "engine/gpu/ContextReset.h"

#include <algorithm>
#include <vector>

namespace engine::gpu {

namespace {
struct Listener {
    uint64_t id;
    ContextReset::Phase phase;
    std::function<void()> call;
};

struct Registry {
    std::vector<Listener> listeners;
    uint64_t nextId = 1;
    uint64_t resets = 0;
};

// Never destroyed: hooks held by statics unsubscribe during static destruction.
Registry& Listeners() {
    static auto* registry = new Registry;
    return *registry;
}

const Listener* Find(uint64_t id) {
    for (const Listener& l : Listeners().listeners)
        if (l.id == id) return &l;
    return nullptr;
}
}  // namespace

ContextReset::Hook& ContextReset::Hook::operator=(Hook&& other) noexcept {
    if (this != &other) {
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void ContextReset::Hook::Reset() {
    if (!_id) return;
    auto& list = Listeners().listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Listener& l) { return l.id == _id; }), list.end());
    _id = 0;
}

ContextReset::Hook ContextReset::Subscribe(Phase phase, std::function<void()> listener) {
    Registry& r = Listeners();
    const uint64_t id = r.nextId++;
    r.listeners.push_back(Listener{id, phase, std::move(listener)});
    return Hook(id);
}

int ContextReset::ListenerCount() { return int(Listeners().listeners.size()); }

uint64_t ContextReset::ResetCount() { return Listeners().resets; }

void ContextReset::Notify() {
    Registry& r = Listeners();
    ++r.resets;
    for (Phase phase : {Phase::Forget, Phase::Restore}) {
        // Ids first: a listener may add or drop hooks (and so move the list) while it runs.
        std::vector<uint64_t> ids;
        for (const Listener& l : r.listeners)
            if (l.phase == phase) ids.push_back(l.id);
        for (uint64_t id : ids) {
            const Listener* l = Find(id);
            if (!l) continue;
            const std::function<void()> call = l->call;  // a copy: the listener may drop its own hook
            call();
        }
    }
}

}  // namespace engine::gpu
