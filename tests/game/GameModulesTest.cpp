#include "game/GameModules.h"

#include "engine/assets/FieldJson.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FramePhase;

class GameModulesTest : public testing_support::WorldFixture {
protected:
    GameModulesTest() : WorldFixture(GameModules()) {}
};

// The game's worlds advance tweens and particles in slots of their own, so the overlay's split of
// a frame shows what each costs; without a slot their cost went to animation and "tweens" read 0.
TEST_F(GameModulesTest, AFrameChargesTweensAndParticlesToTheirOwnPhases) {
    for (int i = 0; i < 200; ++i) {
        engine::Tweens::Move(world->CreateObject("Mover").GetTransform(), {4.0f, 0.0f, 0.0f}, 10.0f);
    }
    engine::ParticleSystem& effect = world->CreateObject("Effect").AddComponent<engine::ParticleSystem>();
    effect.main.startLifetime = 100.0f;
    effect.main.playOnAwake = false;
    StepFrames(1);
    effect.Emit(500);
    world->SetMeasuringPhases(true);
    StepFrames(1);
    const engine::FrameTimings& timings = world->LastFrameTimings();
    EXPECT_GT(timings[FramePhase::Tweens], 0.0);
    EXPECT_GT(timings[FramePhase::Effects], 0.0);
}

// A field type no kind covers is read by a codec its module adds when it registers its classes, and a
// struct field by its registered class: a module that forgets either would fail only when a file
// first holds such a field, so every field of every class the game registers is checked here.
TEST_F(GameModulesTest, EveryFieldOfEveryRegisteredClassHasAReader) {
    std::vector<std::string> unreadable;
    const auto check = [&](const auto& self, const engine::ValueDescriptor& type, const std::string& where) -> void {
        if (type.kind == engine::ValueKind::List) {
            self(self, *type.element, where + "[]");
        } else if (type.kind == engine::ValueKind::Custom && engine::FindJsonCodec(type.target) == nullptr) {
            unreadable.push_back(where + " (no codec)");
        } else if ((type.kind == engine::ValueKind::Struct || type.kind == engine::ValueKind::AssetRef ||
                    (type.kind == engine::ValueKind::ObjectRef && type.target != typeid(void))) &&
                   engine::TypeRegistry::Global().Find(type.target) == nullptr) {
            unreadable.push_back(where + " (class not registered)");
        }
    };
    int fields = 0;
    for (const auto& registered : engine::TypeRegistry::Global().All()) {
        for (const engine::FieldInfo* field : registered->Fields()) {
            check(check, field->Type(), registered->name + "." + field->Name());
            ++fields;
        }
    }
    EXPECT_GT(fields, 0);
    EXPECT_TRUE(unreadable.empty()) << testing::PrintToString(unreadable);
}

} // namespace
