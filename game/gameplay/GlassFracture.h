#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {
class BoxCollider;
class Material;
class Template;
} // namespace engine

// A pane of glass: an enemy that hits it dies and breaks it; a box breaks it
// without harm. Breaking swaps the intact model for the fractured one, for good.
class GlassFracture : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<GlassFracture, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<GlassFracture>& type);

    void Awake() override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // Sets the win flag when no pack is left; changes nothing else.
    void CheckGameFinish();

    // The intact model, destroyed when the glass breaks.
    engine::Ref<engine::SceneObject> glass;
    // The pieces, inactive until the glass breaks.
    engine::Ref<engine::SceneObject> glassFracture;
    // The intact pane's collider, disabled when it breaks.
    engine::Ref<engine::BoxCollider> boxCollider;
    // The look given to the enemies it kills.
    engine::AssetRef<engine::Material> deadMaterial;
    // Kept for designers; no kill shows it.
    engine::AssetRef<engine::Template> deadFX;

private:
    // What the enemies it kills wear: deadMaterial, darkened once.
    engine::AssetRef<engine::Material> darkenedMaterial;
    void KillEnemy(engine::SceneObject& enemy);
    void Break();
};
