#pragma once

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
    // Ordering among systems of one phase: lower runs first.
    virtual int Order() const { return 0; }
};

} // namespace engine
