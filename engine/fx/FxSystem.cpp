#include "engine/fx/FxSystem.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

namespace engine {

FxSystem& FxSystem::Of(World& world) {
    return world.System<FxSystem>();
}

template <typename T> void FxSystem::Compact(std::vector<T*>& items) {
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

template <typename T> void FxSystem::Erase(std::vector<T*>& items, T& item) {
    const auto found = std::find(items.begin(), items.end(), &item);
    if (found == items.end()) {
        return;
    }
    // While a list is walked its entries keep their places; the walk compacts it afterwards.
    if (walking) {
        *found = nullptr;
    } else {
        items.erase(found);
    }
}

FxSystem::FxSystem(World& world) : world(world), effects(world) {
    // Effects and trails start on game events in the middle of frames (every thrown enemy's
    // trail): room for a busy level's up front.
    systems.reserve(128);
    trails.reserve(64);
    stopActions.reserve(16);
}

void FxSystem::Add(ParticleSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) {
        systems.push_back(&system);
    }
}

void FxSystem::Remove(ParticleSystem& system) {
    Erase(systems, system);
}

void FxSystem::Add(TrailRenderer& trail) {
    if (std::find(trails.begin(), trails.end(), &trail) == trails.end()) {
        trails.push_back(&trail);
    }
}

void FxSystem::Remove(TrailRenderer& trail) {
    Erase(trails, trail);
}

void FxSystem::Advance(float seconds) {
    walking = true;
    // Entries added during the walk (a system enabled by another's stop) wait for the next frame.
    const std::size_t count = systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (systems[i] != nullptr) {
            systems[i]->Step(seconds);
        }
    }
    walking = false;
    Compact(systems);
    RunStopActions();
}

void FxSystem::RunStopActions() {
    stopActions.clear();
    for (ParticleSystem* system : systems) {
        if (system->TakeDueStopAction()) {
            stopActions.push_back(system);
        }
    }
    // Acting changes the list (a disabled system leaves it), so the due ones were gathered first.
    for (ParticleSystem* system : stopActions) {
        SceneObject& object = system->GetSceneObject();
        if (system->main.stopAction == StopAction::Destroy) {
            // A spawned effect goes back to its pool; anything else is destroyed.
            effects.Finish(object);
        } else {
            object.SetActive(false);
        }
    }
}

void FxSystem::AfterLateUpdate(float seconds) {
    trailClock += seconds;
    for (TrailRenderer* trail : trails) {
        trail->Record(trailClock);
    }
}

} // namespace engine
