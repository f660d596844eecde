#pragma once

#include <memory>
#include <typeinfo>

namespace engine {

class World;

// A module's per-world state (physics, navigation, tweens, cameras ...),
// called by the world at its moments of the frame. Owned by the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Frame step 1: poll input and the like.
    virtual void BeginFrame() {}
    // Frame step 3, after the behaviours' FixedUpdate: one fixed step of `seconds`.
    virtual void FixedStep(float /*seconds*/) {}
    // Frame step 6: navigation, animation and tweens advance by `seconds` of game time.
    virtual void Advance(float /*seconds*/) {}
    // Frame step 7, after the behaviours' LateUpdate.
    virtual void AfterLateUpdate(float /*seconds*/) {}
    // Frame step 8 (not called in headless runs).
    virtual void Render() {}
};

// The named places of the modules' systems. In every phase of the frame the
// world calls the systems in this order, then the systems without a slot in
// the order they were made. A world makes the system of every provided slot
// when it is made, in this order.
enum class SystemSlot {
    Input,
    EventSystem,
    Physics,
    Navigation,
    Animation,
    Tweens,
    CameraBrain,
    Render,
    Count
};

using SystemFactory = std::unique_ptr<WorldSystem> (*)(World& world);

// Makes `type` (made by `factory`) the system of `slot` for worlds made from
// then on. Core cannot name the modules' systems, so each module provides
// its own, from a namespace-scope initialiser in its system's source file:
//   [[maybe_unused]] const bool provided = engine::ProvideSystem<PhysicsSystem>(engine::SystemSlot::Physics);
// A slot takes one type (asserted). A world whose program links no provider
// for a slot leaves it empty; World::System<T>() of a type that has no slot
// makes it on first use. The input slot is core's own (Input).
void ProvideSystem(SystemSlot slot, const std::type_info& type, SystemFactory factory);
template <typename T> bool ProvideSystem(SystemSlot slot) {
    ProvideSystem(slot, typeid(T),
                  [](World& world) -> std::unique_ptr<WorldSystem> { return std::make_unique<T>(world); });
    return true;
}

} // namespace engine
