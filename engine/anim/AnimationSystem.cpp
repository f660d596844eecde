/*
 * Keeps a list of animators and evaluates them in joining order, while letting them join or leave
 * in the middle of a step. During a step, removal only empties the slot, and Advance clears the
 * empty slots once the loop is over.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World&) {}

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.System<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) {
    // Adding twice has no effect, so an animator isn't advanced twice in a step.
    if (std::ranges::find(animators, &animator) == animators.end()) {
        animators.push_back(&animator);
    }
}

void AnimationSystem::Remove(Animator& animator) {
    const auto found = std::ranges::find(animators, &animator);
    if (found == animators.end()) {
        return;
    }
    if (evaluating) {
        *found = nullptr;
        compactNeeded = true;
    } else {
        animators.erase(found);
    }
}

int AnimationSystem::Count() const {
    return static_cast<int>(std::ranges::count_if(animators, [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Advance(float seconds) {
    evaluating = true;
    // Animators that join during the step wait for the next one.
    const std::size_t count = animators.size();
    // Goes by index because Add may reallocate the vector; nothing is erased meanwhile, so `count`
    // stays within it.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators[i]) {
            animator->Evaluate(seconds);
        }
    }
    evaluating = false;
    if (compactNeeded) {
        std::erase(animators, nullptr);
        compactNeeded = false;
    }
}

} // namespace engine
