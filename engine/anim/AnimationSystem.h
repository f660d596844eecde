#pragma once

#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class World;

// The animators of one world (world.System<AnimationSystem>()): enabled
// animators on active objects join it and leave it when disabled, and it
// evaluates them in the frame's animation step, in the order they joined.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    static AnimationSystem& Of(World& world);

    void Add(Animator& animator);
    // Safe while the system is evaluating (an event may disable an animator).
    void Remove(Animator& animator);
    int Count() const;

    // In the animation slot: after navigation agents have moved, before tweens.
    void Advance(float seconds) override;

private:
    std::vector<Animator*> animators;
    bool evaluating = false;
    bool compactNeeded = false;
};

} // namespace engine
