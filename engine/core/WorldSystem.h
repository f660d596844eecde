#pragma once

#include <cstddef>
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

// The named places of the modules' systems, in the fixed order in which a
// world makes them (see ModuleTable) and calls them in every phase of the
// frame. A slot holds at most one system; a world whose table has no module
// for a slot leaves it empty.
enum class SystemSlot {
    Input,
    EventSystem,
    Physics,
    Navigation,
    Animation,
    Tweens,
    // Particle systems and trails.
    Effects,
    CameraBrain,
    Haptics,
    Audio,
    Render,
    Count
};

inline constexpr std::size_t SystemSlotCount = static_cast<std::size_t>(SystemSlot::Count);

using SystemFactory = std::unique_ptr<WorldSystem> (*)(World& world);

} // namespace engine
