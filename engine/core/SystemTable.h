#pragma once

#include "engine/core/WorldSystem.h"

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The systems of one world: those of the slots, made with the world, and
// those without a slot, made on first use; with the calling order of the
// frame's phases. Used by World.
class SystemTable {
public:
    SystemTable() = default;
    SystemTable(const SystemTable&) = delete;
    SystemTable& operator=(const SystemTable&) = delete;
    // Systems go in the reverse of the order they were made.
    ~SystemTable();

    // Makes the system of every provided slot that is still empty.
    void MakeProvided(World& world);
    // The system of this C++ type, or nullptr.
    WorldSystem* Find(const std::type_info& type) const;
    // The system of `type`: found, made in its slot if one provides it, else
    // made by `make` as a system without a slot.
    WorldSystem& Get(World& world, const std::type_info& type, SystemFactory make);

    // Calls `hook` on every system in calling order. A system made during
    // the walk (a click that places the first physics body, say) joins from
    // the next walk on.
    template <typename Hook> void ForEach(Hook hook) {
        ForEachWithSlot([&hook](WorldSystem& system, SystemSlot) { hook(system); });
    }
    // The same, also passing each system's slot (SystemSlot::Count for a system without one).
    template <typename Hook> void ForEachWithSlot(Hook hook) {
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot] != nullptr) {
                hook(*slots[slot], static_cast<SystemSlot>(slot));
            }
        }
        const std::size_t count = others.size();
        for (std::size_t i = 0; i < count; ++i) {
            hook(*others[i], SystemSlot::Count);
        }
    }

    void Clear();

private:
    WorldSystem& Add(const std::type_info& type, std::unique_ptr<WorldSystem> system);

    std::array<WorldSystem*, static_cast<std::size_t>(SystemSlot::Count)> slots{};
    std::vector<WorldSystem*> others;
    // Every system in the order it was made.
    std::vector<std::unique_ptr<WorldSystem>> owned;
    std::unordered_map<std::type_index, WorldSystem*> byType;
    // The last few systems found, by the address of their type's info: game
    // code asks for a handful of systems many times a frame.
    struct Recent {
        const std::type_info* type = nullptr;
        WorldSystem* system = nullptr;
    };
    mutable std::array<Recent, 8> recents{};
    mutable std::size_t nextRecent = 0;
};

} // namespace engine
