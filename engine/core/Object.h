#pragma once

#include "engine/core/LiveTable.h"

namespace engine {

// Base of scene objects and components: identity and liveness.
// Copies get an identity of their own (a template copy is a new object).
class Object {
public:
    Object() : id(LiveTable::Begin(this)) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { LiveTable::End(id); }

    bool IsAlive() const { return LiveTable::Alive(id); }
    // The life that handles to this object keep; it reads dead once the object is destroyed.
    LiveId Life() const { return id; }

protected:
    void MarkDestroyed() { LiveTable::End(id); }

private:
    friend class World;
    LiveId id;
};

// The object that lives under `id`, or nullptr once it has been destroyed.
inline Object* LiveObject(LiveId id) {
    return static_cast<Object*>(LiveTable::Target(id));
}

} // namespace engine
