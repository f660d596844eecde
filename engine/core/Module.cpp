/*
 * Builds a program's table of modules and the system each slot gets, with the core module first.
 * Add fills the slots and keeps the module; RegisterTypes later walks the modules in that order,
 * consulting a process-wide set shared by all tables.
 */
#include "engine/core/Module.h"

#include "engine/core/Assert.h"
#include "engine/core/CoreModule.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace engine {
namespace {

// The modules whose classes this process has registered, by their register function.
std::unordered_set<void (*)()>& RegisteredModules() {
    static std::unordered_set<void (*)()> registered;
    return registered;
}

} // namespace

ModuleTable::ModuleTable() {
    Add(CoreModule());
}

ModuleTable::ModuleTable(std::initializer_list<Module> added) : ModuleTable() {
    for (const Module& module : added) {
        Add(module);
    }
}

ModuleTable& ModuleTable::Add(Module module) {
    const bool held = std::any_of(modules.begin(), modules.end(),
                                  [&](const Module& other) { return other.name == module.name; });
    // Leaves before the slots are touched, so adding a module twice does not trip the assert
    // below.
    if (held) {
        return *this;
    }
    for (const SystemProvision& provision : module.systems) {
        SystemProvision& slot = slots[static_cast<std::size_t>(provision.slot)];
        ENGINE_ASSERT(slot.type == nullptr, "two modules provide a system in one slot");
        slot = provision;
    }
    modules.push_back(std::move(module));
    return *this;
}

void ModuleTable::RegisterTypes() const {
    for (const Module& module : modules) {
        // The insert succeeds only the first time a function is seen; the null test comes first,
        // so null never enters the set.
        if (module.registerTypes != nullptr && RegisteredModules().insert(module.registerTypes).second) {
            module.registerTypes();
        }
    }
}

} // namespace engine
