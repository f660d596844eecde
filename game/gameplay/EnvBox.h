#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"

namespace engine {
class Material;
class Template;
} // namespace engine

// An environment box: kills every enemy that touches it.
class EnvBox : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<EnvBox, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<EnvBox>& type);

    void Awake() override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // Sets the win flag when no pack is left; changes nothing else.
    void CheckGameFinish();

    // The look given to the enemies it kills.
    engine::AssetRef<engine::Material> deadMaterial;
    // Kept for designers; no kill shows it.
    engine::AssetRef<engine::Template> deadFX;

private:
    // What the enemies it kills wear: deadMaterial, darkened once.
    engine::AssetRef<engine::Material> darkenedMaterial;
};
