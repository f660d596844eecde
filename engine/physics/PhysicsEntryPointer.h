#pragma once

#include <memory>

namespace engine {

struct BodyEntry;
struct ColliderEntry;
struct JointEntry;

// Frees the physics system's records. Defined beside the system, so the
// components that own one compile without Bullet's headers.
struct PhysicsEntryDeleter {
    void operator()(BodyEntry* entry) const;
    void operator()(ColliderEntry* entry) const;
    void operator()(JointEntry* entry) const;
};

// A component's own physics record (see PhysicsEntries.h).
template <typename Entry> using PhysicsEntryPointer = std::unique_ptr<Entry, PhysicsEntryDeleter>;

} // namespace engine
