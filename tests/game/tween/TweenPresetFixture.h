/*
 * Gives the preset tests a world with the game's modules, a probe that notes the calls made to it,
 * and helpers that step time, build a response list aimed at the probe and load a preset from JSON
 * text. The probe's type is registered in the constructor, because the response list looks up both
 * the type and its method by name.
 */
#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ResponseList.h"
#include "engine/core/TypeBuilder.h"
#include "game/GameModules.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <string>
#include <vector>

// Notes every call it receives, for response lists in tests.
class TweenProbe : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<TweenProbe, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<TweenProbe>& type) { type.Method("Note", &TweenProbe::Note); }
    void Note(std::string what) { notes.push_back(std::move(what)); }
    std::vector<std::string> notes;
};

class TweenPresetFixture : public testing_support::WorldFixture {
protected:
    static constexpr float frame = 0.05f;

    TweenPresetFixture() : WorldFixture(GameModules()) {
        engine::RegisterType<TweenProbe>("TweenProbe");
        probe = &world->CreateObject("Probe").AddComponent<TweenProbe>();
    }

    // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 10 frames of 0.05 s, even if the
    // float quotient falls just below 10.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / frame + 0.5f), frame); }

    // A response list calling probe->Note(what); `action` runs instead when given.
    engine::ResponseList Notes(const std::string& what) {
        engine::ResponseList list;
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("TweenProbe");
        list.MutableEntries().push_back(
            engine::ResponseEntry{engine::Ref<engine::Component>(probe), {}, type->FindMethod("Note"), what});
        return list;
    }

    // Writes `json` as `name` into a fresh assets folder and loads it.
    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& name, const std::string& json) {
        std::ofstream(folder / name) << json;
        // Replaces the database of an earlier call, while files written before stay in the folder.
        database = std::make_unique<engine::AssetDatabase>(folder.Path());
        return database->Load<T>(name);
    }

    TweenProbe* probe = nullptr;
    testing_support::TemporaryDirectory folder;
    std::unique_ptr<engine::AssetDatabase> database;
};
