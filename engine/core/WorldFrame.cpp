/*
 * Advances a world by whole frames. Step moves the clocks first, then runs queued starts, fixed
 * steps, update hooks, due scheduler work and the systems' passes, and leaves freeing of objects
 * to the end, so pointers taken during a frame outlive it. Starts pass between two lists,
 * pendingStarts being filled while runningStarts is walked. Quit stands apart from the frame and
 * tells awoken behaviours once.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

// The frame: its steps in order, the fixed steps and the starts of new behaviours.
namespace engine {
namespace {
// Where a system's advance counts in the frame's timings (see FramePhase).
FramePhase PhaseOf(SystemSlot slot) {
    switch (slot) {
    case SystemSlot::Input:
    case SystemSlot::EventSystem:
        return FramePhase::Input;
    case SystemSlot::Physics:
        return FramePhase::FixedSteps;
    case SystemSlot::Navigation:
        return FramePhase::Navigation;
    case SystemSlot::Animation:
        return FramePhase::Animation;
    case SystemSlot::Tweens:
        return FramePhase::Tweens;
    case SystemSlot::Effects:
        return FramePhase::Effects;
    case SystemSlot::CameraBrain:
    case SystemSlot::Haptics:
    case SystemSlot::Audio:
        return FramePhase::LateUpdate;
    // Count is no real slot; listing it keeps the switch complete without a default.
    case SystemSlot::Render:
    case SystemSlot::Count:
        break;
    }
    return FramePhase::Render;
}
} // namespace

void World::Step(float realSeconds) {
    time.frameCount++;
    time.unscaledDeltaTime = realSeconds;
    // The cap applies before the scale, so a time scale of 2 can give up to twice
    // MaximumDeltaTime.
    time.deltaTime = std::min(realSeconds, Time::MaximumDeltaTime) * time.timeScale;
    time.now += time.deltaTime;

    timer.Begin();
    systems.ForEach([](WorldSystem& system) { system.BeginFrame(); });
    timer.Lap(FramePhase::Input);
    RunStarts();
    timer.Lap(FramePhase::Update);
    RunFixedSteps();
    timer.Lap(FramePhase::FixedSteps);
    hooks.Run(HookLists::Update);
    scheduler.RunDue(time.now, time.frameCount);
    timer.Lap(FramePhase::Update);
    systems.ForEachWithSlot([this](WorldSystem& system, SystemSlot slot) {
        system.Advance(time.deltaTime);
        timer.Lap(PhaseOf(slot));
    });
    hooks.Run(HookLists::LateUpdate);
    systems.ForEach([this](WorldSystem& system) { system.AfterLateUpdate(time.deltaTime); });
    timer.Lap(FramePhase::LateUpdate);
    if (rendering) {
        systems.ForEach([](WorldSystem& system) { system.Render(); });
    }
    timer.Lap(FramePhase::Render);
    // A scene load dooms more objects, so it precedes Compact, which then frees both batches in
    // one pass.
    RunDestructions();
    ApplySceneLoad();
    Compact();
    timer.Lap(FramePhase::EndOfFrame);
    timer.End();
}

void World::StepSeconds(float seconds, float frameSeconds) {
    // Rounds to the nearest frame count: 1 second at 0.3 gives 3 frames. Zero seconds still runs
    // one.
    const long frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

void World::RunStarts() {
    // Behaviours enabled by a Start wait for the next frame's starts.
    runningStarts.swap(pendingStarts);
    for (Behaviour* behaviour : runningStarts) {
        // Cleared even if the start is skipped below, since this list is about to be emptied.
        behaviour->startQueued = false;
        if (behaviour->started) {
            continue;
        }
        if (!behaviour->IsEnabledInWorld()) {
            continue;
        }
        // Set before the call, so a behaviour queued again from its own Start is skipped next
        // time.
        behaviour->started = true;
        behaviour->Start();
    }
    runningStarts.clear();
}

void World::RunFixedSteps() {
    time.fixedAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // With a step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The tolerance
    // lets a sum that rounding left just short of a step still count.
    while (time.fixedAccumulator + 1e-9 >= step) {
        time.fixedAccumulator -= step;
        time.inFixedStep = true;
        hooks.Run(HookLists::FixedUpdate);
        systems.ForEach([this](WorldSystem& system) { system.FixedStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }
}

void World::Quit() {
    if (quit) {
        return;
    }
    quit = true;
    // Index loops: a hook may make objects and components (they are not told).
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = *objects[i];
        // Starts at 1, as the destruction pass does. Activity is tested again for each component
        // because a hook may deactivate the object.
        for (std::size_t c = 1; c < object.components.size() && object.ActiveInHierarchy(); ++c) {
            Component& component = *object.components[c];
            if (component.isBehaviour && static_cast<Behaviour&>(component).awoken && !component.destroying) {
                static_cast<Behaviour&>(component).OnApplicationQuit();
            }
        }
    }
}

} // namespace engine
