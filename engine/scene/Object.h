// Base of everything that lives in a scene (game objects and components): a name and an instance id.
// Ids index a process-wide table of live objects, which is what lets `Ref<T>` read empty once its
// target is gone. Copying an Object (as `Instantiate` does) gives the copy an id of its own.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0: no object
    uint32_t generation = 0;  // bumped each time a slot is reused
    constexpr bool operator==(const ObjectId&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

class Object {
public:
    std::string name;

    ObjectId InstanceId() const { return _id; }
    virtual ~Object();

protected:
    Object();
    explicit Object(std::string name_);
    Object(const Object& other);  // new id (the one reserved for it while cloning)
    Object& operator=(const Object& other);

private:
    ObjectId _id;
};

// The table of live objects; internal to the scene module and `Ref`.
class ObjectRegistry {
public:
    static Object* Lookup(ObjectId id);
    static ObjectId Allocate(Object* object);
    static void Release(ObjectId id);
    static size_t LiveCount();

    // Cloning: ids for the copies are reserved up front so that references between them can be
    // remapped while the copies are made.
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
};

// Active while `Instantiate` copies a hierarchy: maps each original's id to its copy's id.
class CloneContext {
public:
    static bool Active() { return _active != nullptr; }
    static ObjectId Map(ObjectId original);  // the copy's id, or `original` if it is outside the copy
    static ObjectId TakeReserved(ObjectId original);

    struct Table {
        std::unordered_map<uint32_t, ObjectId> map;  // original's index → reserved id of its copy
    };
    static inline Table* _active = nullptr;
};

}  // namespace engine
