#include "engine/fx/EffectPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

void Place(SceneObject& object, const Vector3& position, const Quaternion& rotation) {
    Transform& transform = object.GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

} // namespace

SceneObject& EffectPool::Spawn(const AssetRef<Template>& effect, const Vector3& position,
                               const Quaternion& rotation) {
    ENGINE_ASSERT(effect != nullptr, "an effect is spawned from a template");
    // Copies that went with their scene are gone: their places (and the templates they hold) go too.
    std::erase_if(entries, [](const Entry& entry) { return !entry.object; });
    const auto idle = std::find_if(entries.begin(), entries.end(),
                                   [&effect](const Entry& entry) { return entry.idle && entry.source == effect; });
    if (idle == entries.end()) {
        SceneObject& made = Make(effect);
        Place(made, position, rotation);
        return made;
    }
    idle->idle = false;
    SceneObject& reused = *idle->object;
    // Placed before it wakes, so that its first particles are emitted where a new copy's would be.
    Place(reused, position, rotation);
    world.RestartBehaviours(reused);
    reused.SetActive(true);
    return reused;
}

void EffectPool::Reserve(const AssetRef<Template>& effect, int count) {
    ENGINE_ASSERT(effect != nullptr, "an effect is reserved from a template");
    for (int made = 0; made < count; ++made) {
        // Its first emission reads its world matrix: the cache that holds it is made now.
        Make(effect).GetTransform().LocalToWorldMatrix();
        Retire(entries.back());
    }
}

SceneObject& EffectPool::Make(const AssetRef<Template>& effect) {
    SceneObject& made = Instantiate(world, *effect);
    entries.push_back({made, effect, false});
    return made;
}

void EffectPool::Retire(Entry& entry) {
    SceneObject& effect = *entry.object;
    // Deactivation clears the particles and ends the routines; delayed calls would still run.
    effect.VisitComponentsInChildren<Behaviour>([](Behaviour& behaviour) { CancelInvoke(&behaviour); }, true);
    effect.SetActive(false);
    entry.idle = true;
}

void EffectPool::Finish(SceneObject& effect) {
    const auto spawned = std::find_if(entries.begin(), entries.end(),
                                      [&effect](const Entry& entry) { return entry.object == &effect; });
    if (spawned == entries.end()) {
        world.Destroy(effect);
        return;
    }
    if (!spawned->idle) {
        Retire(*spawned);
    }
}

int EffectPool::IdleCount(const AssetRef<Template>& effect) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&effect](const Entry& entry) {
        return entry.idle && entry.object && entry.source == effect;
    }));
}

} // namespace engine
