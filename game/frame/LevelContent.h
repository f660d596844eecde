#pragma once

#include "engine/assets/LazyAssetRef.h"
#include "engine/assets/Template.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeBuilder.h"

#include <string>

// One level: the template placed when it is played and its baked navigation mesh.
class LevelContent : public engine::DataAsset {
public:
    using Reflected = engine::ReflectedClass<LevelContent, engine::DataAsset>;
    static void Describe(engine::TypeBuilder<LevelContent>& type) {
        type.Menu("Level/LevelContent", "LevelContent");
        type.Field("levelContent", &LevelContent::levelContent);
        type.Field("levelNavMesh", &LevelContent::levelNavMesh);
    }

    // Refuses a level whose template holds more navigation agents than the
    // crowd can hold (NavigationSystem::MaxAgents), naming the level file,
    // when the template has been loaded with it (a check of every asset).
    void Validate(const engine::ReadContext& context) const override;

    // The level's template, loaded on first call, so a level never played
    // is never parsed; null when it names none. Throws AssetError naming
    // the template's file (or this file's field) when the template cannot
    // be loaded, and this file when it holds too many agents.
    const engine::Template* LevelTemplate() const;

    // The level's object template; its root carries the level's facade.
    engine::LazyAssetRef<engine::Template> levelContent;
    // The baked navigation mesh file (".navmesh", relative to the assets
    // folder); empty until the level has been baked.
    std::string levelNavMesh;
};
