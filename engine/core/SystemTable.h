#pragma once

#include "engine/core/WorldSystem.h"

#include <array>
#include <memory>
#include <typeinfo>

namespace engine {

class ModuleTable;

// The systems of one world, one per provided slot, made with the world in
// slot order; the calling order of the frame's phases. Used by World.
class SystemTable {
public:
    SystemTable() = default;
    SystemTable(const SystemTable&) = delete;
    SystemTable& operator=(const SystemTable&) = delete;
    // Systems go in the reverse of the order they were made.
    ~SystemTable();

    // Makes the system of every slot that `modules` provide.
    void Make(World& world, const ModuleTable& modules);
    // The system of this C++ type, or nullptr.
    WorldSystem* Find(const std::type_info& type) const;
    // The system of this C++ type; asserts when no module of the world provides one.
    WorldSystem& Require(const std::type_info& type) const;

    // Calls `hook` on every system in slot order.
    template <typename Hook> void ForEach(Hook hook) {
        ForEachWithSlot([&hook](WorldSystem& system, SystemSlot) { hook(system); });
    }
    // The same, also passing each system's slot.
    template <typename Hook> void ForEachWithSlot(Hook hook) {
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot].system != nullptr) {
                hook(*slots[slot].system, static_cast<SystemSlot>(slot));
            }
        }
    }

    void Clear();

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::unique_ptr<WorldSystem> system;
    };
    std::array<Entry, SystemSlotCount> slots{};
};

} // namespace engine
