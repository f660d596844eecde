#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Component::RequireOwner() const {
    ENGINE_ASSERT(owner != nullptr,
                  "a component without an object (a constructor, or a template's prototype) "
                  "cannot reach a scene; do it in Awake or OnEnable");
}

Transform& Component::GetTransform() const {
    RequireOwner();
    return owner->GetTransform();
}

World& Component::GetWorld() const {
    RequireOwner();
    return owner->GetWorld();
}

const std::string& Component::Name() const {
    RequireOwner();
    return owner->Name();
}

} // namespace engine
