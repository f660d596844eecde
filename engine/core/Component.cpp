#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

World& Component::GetWorld() const {
    return owner->GetWorld();
}

const std::string& Component::Name() const {
    return owner->Name();
}

} // namespace engine
