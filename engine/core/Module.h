#pragma once

#include "engine/core/WorldSystem.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

// A system that a module provides in a named slot: made with every world
// whose module table holds the module.
struct SystemProvision {
    SystemSlot slot = SystemSlot::Count;
    const std::type_info* type = nullptr;
    SystemFactory make = nullptr;
};

// The provision of T (constructed from World&) in `slot`.
template <typename T> SystemProvision Provide(SystemSlot slot) {
    return {slot, &typeid(T),
            [](World& world) -> std::unique_ptr<WorldSystem> { return std::make_unique<T>(world); }};
}

// One engine or game module's part in a program: the reflected classes it
// registers and the systems it provides. Each module's header declares a
// function returning its own (CoreModule(), PhysicsModule() ...).
struct Module {
    // Names the module in messages; a table holds a module once.
    std::string_view name;
    // Registers the module's own classes only; nullptr when it has none.
    void (*registerTypes)() = nullptr;
    std::vector<SystemProvision> systems;
};

// The modules of a program, in order: a module follows the modules whose
// classes its own build on. The app, the tests' fixtures and the benchmarks
// each build the table of what they link and make their worlds from it. To
// add a module: give it a `Module XModule()` that registers its classes and
// provides its system in its slot (add the slot to SystemSlot if it is new),
// and add it to the tables that link it (the game's is GameModules()).
class ModuleTable {
public:
    // Holds the core module: the base classes and the Input system.
    ModuleTable();
    // Core, then `modules` in order.
    ModuleTable(std::initializer_list<Module> modules);

    // Adds `module` after those already in, unless a module of its name is
    // in already. A slot that two modules provide asserts.
    ModuleTable& Add(Module module);
    // Registers the classes of every module in table order, each module
    // once per process however many tables and worlds hold it.
    void RegisterTypes() const;
    // The provision of every slot in slot order (no type where none).
    const std::array<SystemProvision, SystemSlotCount>& Slots() const { return slots; }

private:
    std::vector<Module> modules;
    std::array<SystemProvision, SystemSlotCount> slots{};
};

} // namespace engine
