/*
 * Forwards a component's lookups to its scene object and reports changes of its enabled flag to
 * the world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return GetSceneObject().GetTransform();
}

World& Component::GetWorld() const {
    return GetSceneObject().GetWorld();
}

const std::string& Component::Name() const {
    return GetSceneObject().Name();
}

void Component::SetEnabledSelf(bool value) {
    if (enabledSelf == value) {
        return;
    }
    // Stored before the world is told, so it sees the new value.
    enabledSelf = value;
    if (owner != nullptr) {
        owner->GetWorld().OnEnabledSelfChanged(*this);
    }
}

} // namespace engine
