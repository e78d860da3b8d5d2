/*
 * Gives each Object an id that can still be checked after the object is gone, using one
 * process-wide table of slots. An id pairs a slot index with a generation; constructors take a
 * slot, the destructor gives it back, and Lookup resolves an id only while both parts match.
 * During cloning, ids are reserved first and bound later, so the copy constructor asks
 * CloneContext for a waiting id before it allocates one.
 */
#include "engine/scene/Object.h"

#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool used = false;
};
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the "no object" sentinel
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Table& Slots() {
    static Table table;
    return table;
}
}  // namespace

// A slot that is reserved but not yet bound also gives nullptr, because its object pointer is
// still empty.
Object* ObjectRegistry::Lookup(ObjectId id) {
    Table& t = Slots();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return (s.used && s.generation == id.generation) ? s.object : nullptr;
}

ObjectId ObjectRegistry::Reserve() {
    Table& t = Slots();
    uint32_t index;
    if (!t.freeList.empty()) {
        // Freed slots are reused last in, first out; the table grows only when none is free.
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.used = true;
    s.object = nullptr;
    ++t.live;
    return {index, s.generation};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    Table& t = Slots();
    ENGINE_ASSERT(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
    t.slots[id.index].object = object;
}

ObjectId ObjectRegistry::Allocate(Object* object) {
    ObjectId id = Reserve();
    Bind(id, object);
    return id;
}

void ObjectRegistry::Release(ObjectId id) {
    Table& t = Slots();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    if (!s.used || s.generation != id.generation) return;
    s.used = false;
    s.object = nullptr;
    // Makes old ids stale before the slot is reused: once slot 5 is released at generation 1, id
    // {5, 1} no longer matches generation 2.
    ++s.generation;
    t.freeList.push_back(id.index);
    --t.live;
}

size_t ObjectRegistry::LiveCount() { return Slots().live; }

ObjectId CloneContext::Map(ObjectId original) {
    if (!_active) return original;
    auto it = _active->map.find(original.index);
    if (it == _active->map.end()) return original;
    // Only a live original maps; a stale id keeps reading empty.
    return ObjectRegistry::Lookup(original) ? it->second : original;
}

ObjectId CloneContext::TakeReserved(ObjectId original) {
    if (!_active) return {};
    auto it = _active->map.find(original.index);
    return it == _active->map.end() ? ObjectId{} : it->second;
}

Object::Object() : _id(ObjectRegistry::Allocate(this)) {}

Object::Object(std::string name_) : name(std::move(name_)), _id(ObjectRegistry::Allocate(this)) {}

Object::Object(const Object& other) : name(other.name) {
    ObjectId reserved = CloneContext::TakeReserved(other._id);
    if (reserved) {
        _id = reserved;
        ObjectRegistry::Bind(_id, this);
    } else {
        _id = ObjectRegistry::Allocate(this);
    }
}

Object& Object::operator=(const Object& other) {
    name = other.name;  // identity stays
    return *this;
}

// The base destructor runs last, so the id still resolves while derived destructor bodies run.
Object::~Object() { ObjectRegistry::Release(_id); }

}  // namespace engine
