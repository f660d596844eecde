#include "engine/core/SystemTable.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/TypeName.h"

namespace engine {

SystemTable::~SystemTable() {
    Clear();
}

void SystemTable::Clear() {
    for (std::size_t slot = slots.size(); slot-- > 0;) {
        slots[slot].system.reset();
        slots[slot].type = nullptr;
    }
}

void SystemTable::Make(World& world, const ModuleTable& modules) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const SystemProvision& provision = modules.Slots()[slot];
        if (provision.type != nullptr) {
            // Known before it is made: a system's constructor may look up the systems of earlier slots.
            slots[slot].type = provision.type;
            slots[slot].system = provision.make(world);
        }
    }
}

WorldSystem* SystemTable::Find(const std::type_info& type) const {
    // Game code asks for a handful of systems many times a frame: the address of the type's info
    // nearly always matches, and is cheaper to compare than its name.
    for (const Entry& entry : slots) {
        if (entry.type == &type) {
            return entry.system.get();
        }
    }
    for (const Entry& entry : slots) {
        if (entry.type != nullptr && *entry.type == type) {
            return entry.system.get();
        }
    }
    return nullptr;
}

WorldSystem& SystemTable::Require(const std::type_info& type) const {
    WorldSystem* found = Find(type);
    if (found == nullptr) {
        Log::Error("no module of this world provides {}; add its module to the table the world is made from",
                   FullTypeName(type));
    }
    ENGINE_ASSERT(found != nullptr, "a world's system was asked for that no module of its table provides");
    return *found;
}

} // namespace engine
