#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Reflection.h"
#include "game/GameModules.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace testing_support {

// Never-started SDKs journalling into a fresh directory that is also the
// game's data directory, the game's types registered and the shipped assets served.
class ServicesFixture : public SdkFixture {
protected:
    ServicesFixture() : SdkFixture(GameModules()) {
        EXPECT_TRUE(engine::DataDirectory::Use(dir.Path()));
        database.ServeScenes(*world);
    }

    // Sets a designer field (private ones included) the way loading a scene does.
    void SetField(engine::Component& component, const std::string& field, const engine::Json& value) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(component);
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        engine::ReadContext context;
        context.file = "test";
        context.assets = &database;
        engine::ReadField(*info, engine::Instance{&component}, value, context);
    }

    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
};

} // namespace testing_support
