#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class SceneObject;
class World;

// The effects one world spawns from templates (FxSystem::Of(world).Effects()):
// a finished effect waits here deactivated, and the next spawn of the same
// template takes it instead of building a new copy. Copies made up front
// (Reserve, as a level starts) let the many kills of one moment build
// nothing in the frame. It dies with its world; a copy that goes with its
// scene (a load or a restart) leaves it, and a spawn after that builds anew.
class EffectPool {
public:
    explicit EffectPool(World& world) : world(world) {}

    // An active copy of `effect` at the top of the active scene, placed and
    // rotated, playing as a new copy would: its behaviours start again and
    // its particle systems restart from nothing.
    SceneObject& Spawn(const AssetRef<Template>& effect, const Vector3& position, const Quaternion& rotation);
    // Ends an effect: one spawned here goes back deactivated, its delayed
    // calls dropped; any other object is destroyed.
    void Finish(SceneObject& effect);
    // Makes `count` more copies of `effect` now and keeps them deactivated for
    // later spawns, woken once so that they already hold their memory.
    void Reserve(const AssetRef<Template>& effect, int count);
    // Finished copies of `effect` ready for its next spawns.
    int IdleCount(const AssetRef<Template>& effect) const;

private:
    struct Entry {
        Ref<SceneObject> object;
        AssetRef<Template> source;
        bool idle = false;
    };

    // A new copy at the top of the active scene, listed as in use.
    SceneObject& Make(const AssetRef<Template>& effect);
    void Retire(Entry& entry);

    World& world;
    std::vector<Entry> entries;
};

} // namespace engine
