#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ResponseList.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

#include <fstream>

namespace assets_test {

// A small data asset with a range-checked field and a method callable by name.
class Settings : public engine::DataAsset {
public:
    using Reflected = engine::ReflectedClass<Settings, engine::DataAsset>;
    static void Describe(engine::TypeBuilder<Settings>& type) {
        type.Field("speed", &Settings::speed).Minimum(0.0);
        type.Field("label", &Settings::label);
        type.Field("next", &Settings::next);
        type.Method("Bump", &Settings::Bump);
        type.Menu("Tests/Settings", "Settings");
    }
    void Bump() { ++bumps; }
    // Refuses to follow an asset labelled "forbidden": a check that needs the
    // assets it reaches read whole, even in a ring.
    void Validate(const engine::ReadContext& context) const override {
        if (next && next->label == "forbidden") {
            context.Fail("the next settings are forbidden");
        }
    }
    float speed = 1.5f;
    std::string label = "none";
    engine::AssetRef<Settings> next;
    int bumps = 0;
};

// A component that refers to other objects, a data asset, and answers by name.
class Linker : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Linker, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Linker>& type) {
        type.Field("count", &Linker::count);
        type.Field("partner", &Linker::partner);
        type.Field("target", &Linker::target);
        type.Field("team", &Linker::team);
        type.Field("settings", &Linker::settings);
        type.Field("onPoke", &Linker::onPoke);
        type.Method("Poke", &Linker::Poke);
        type.Method("Add", &Linker::Add);
    }
    void Awake() override { partnerSeenInAwake = static_cast<bool>(partner); }
    void Poke() { ++pokes; }
    void Add(int amount) { pokes += amount; }

    int count = 0;
    engine::Ref<Linker> partner;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::Transform>> team;
    engine::AssetRef<Settings> settings;
    engine::ResponseList onPoke;
    int pokes = 0;
    bool partnerSeenInAwake = false;
};

class AssetTest : public testing_support::WorldFixture {
protected:
    AssetTest() {
        engine::RegisterType<Settings>("AssetTest.Settings");
        engine::RegisterType<Linker>("AssetTest.Linker");
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    testing_support::TemporaryDirectory folder;
    engine::AssetDatabase database{folder.Path()};
};

} // namespace assets_test
