#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SceneObject& Component::GetSceneObject() const {
    ENGINE_ASSERT(owner != nullptr,
                  "a component reaches its object only once attached; a constructor must not "
                  "(make resources in OnEnable or OnComponentEnabled)");
    return *owner;
}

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
    enabledSelf = value;
    if (owner != nullptr) {
        owner->GetWorld().OnEnabledSelfChanged(*this);
    }
}

} // namespace engine
