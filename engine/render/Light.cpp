/*
 * Describes a light's fields, with intensity bounded below by 0, and keeps the light in the
 * world's RenderSystem from OnEnable until OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity).Minimum(0.0);
    type.Field("ambient", &Light::ambient);
}

void Light::OnEnable() {
    GetWorld().System<RenderSystem>().Add(*this);
}

void Light::OnDisable() {
    GetWorld().System<RenderSystem>().Remove(*this);
}

} // namespace engine
