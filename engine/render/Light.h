#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <typename T> class TypeBuilder;

// A directional light: parallel rays along its object's forward axis, of
// `color` times `intensity`, lighting every Lit material. The scene's
// ambient light is `ambient` of the first enabled light.
class Light : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<Light, Behaviour>;
    static void Describe(TypeBuilder<Light>& type);

    Color color{};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};

    // The direction the light travels in, in world space (unit length).
    Vector3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
