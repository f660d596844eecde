/*
 * Creates, finds and destroys the systems of a world. One provider table, shared by the whole
 * process, says which type and factory fill a slot; each SystemTable then owns the systems made
 * for its world. Lookups try a small ring of recent answers before the map, and Get makes what
 * neither knows. Slots and others hold plain pointers that set the calling order, while owned sets
 * the lifetime.
 */
#include "engine/core/SystemTable.h"

#include "engine/core/Assert.h"
#include "engine/core/Input.h"

namespace engine {
namespace {

struct Provider {
    const std::type_info* type = nullptr;
    SystemFactory factory = nullptr;
};
using Providers = std::array<Provider, static_cast<std::size_t>(SystemSlot::Count)>;

// A function-local table, so that providers in other libraries' static
// initialisers find it made whatever the order of initialisation.
Providers& AllProviders() {
    static Providers providers = [] {
        Providers made{};
        made[static_cast<std::size_t>(SystemSlot::Input)] = {
            &typeid(Input),
            [](World& world) -> std::unique_ptr<WorldSystem> { return std::make_unique<Input>(world); }};
        return made;
    }();
    return providers;
}

const Provider* ProviderOf(const std::type_info& type, std::size_t* slot) {
    Providers& providers = AllProviders();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        // Compares the type infos themselves, not their addresses, since one type may have several
        // info objects across shared libraries.
        if (providers[i].type != nullptr && *providers[i].type == type) {
            *slot = i;
            return &providers[i];
        }
    }
    return nullptr;
}

} // namespace

void ProvideSystem(SystemSlot slot, const std::type_info& type, SystemFactory factory) {
    Provider& provider = AllProviders()[static_cast<std::size_t>(slot)];
    // Providing the same type again is allowed and replaces its factory.
    ENGINE_ASSERT(provider.type == nullptr || *provider.type == type,
                  "a system slot takes one type of system");
    provider = {&type, factory};
}

SystemTable::~SystemTable() {
    Clear();
}

void SystemTable::Clear() {
    // The plain pointers go first, so a system's destructor that looks up another gets nullptr and
    // not a freed system.
    recents.fill({});
    slots.fill(nullptr);
    others.clear();
    byType.clear();
    while (!owned.empty()) {
        owned.pop_back();
    }
}

void SystemTable::MakeProvided(World& world) {
    const Providers& providers = AllProviders();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        // A system's constructor may already have asked for a later slot's system.
        if (providers[i].type != nullptr && slots[i] == nullptr) {
            slots[i] = &Add(*providers[i].type, providers[i].factory(world));
        }
    }
}

WorldSystem* SystemTable::Find(const std::type_info& type) const {
    for (const Recent& recent : recents) {
        if (recent.type == &type) {
            return recent.system;
        }
    }
    auto found = byType.find(type);
    if (found == byType.end()) {
        // A miss is not remembered, so a system made later is found at once.
        return nullptr;
    }
    // The ring has 8 places: the ninth type found overwrites the first.
    recents[nextRecent] = {&type, found->second};
    nextRecent = (nextRecent + 1) % recents.size();
    return found->second;
}

WorldSystem& SystemTable::Get(World& world, const std::type_info& type, SystemFactory make) {
    if (WorldSystem* found = Find(type)) {
        return *found;
    }
    std::size_t slot = 0;
    if (const Provider* provider = ProviderOf(type, &slot)) {
        // Add runs once the factory has returned. A system requested by this one's constructor is
        // therefore registered earlier and destroyed later, and a constructor must not request its
        // own type, which Find does not know yet.
        WorldSystem& made = Add(type, provider->factory(world));
        slots[slot] = &made;
        return made;
    }
    WorldSystem& made = Add(type, make(world));
    others.push_back(&made);
    return made;
}

WorldSystem& SystemTable::Add(const std::type_info& type, std::unique_ptr<WorldSystem> system) {
    WorldSystem& added = *system;
    owned.push_back(std::move(system));
    byType.emplace(type, &added);
    return added;
}

} // namespace engine
