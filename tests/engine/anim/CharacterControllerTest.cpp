#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "tests/support/WorldFixture.h"

#include <map>

namespace {

// A character built from parts with the bones the shipped clips expect,
// playing the shipped character controller.
class CharacterControllerTest : public testing_support::WorldFixture {
protected:
    CharacterControllerTest() {
        engine::RegisterAnimTypes();
        character = &world->CreateObject("Character");
        engine::SceneObject& armature = world->CreateObject("Armature", &character->GetTransform());
        const std::pair<const char*, const char*> bones[] = {
            {"Hips", "Armature"},
            {"Spine", "Hips"},
            {"Chest", "Spine"},
            {"Neck", "Chest"},
            {"Head", "Neck"},
            {"UpperArm.L", "Chest"},
            {"LowerArm.L", "UpperArm.L"},
            {"Hand.L", "LowerArm.L"},
            {"UpperArm.R", "Chest"},
            {"LowerArm.R", "UpperArm.R"},
            {"Hand.R", "LowerArm.R"},
            {"UpperLeg.L", "Hips"},
            {"LowerLeg.L", "UpperLeg.L"},
            {"UpperLeg.R", "Hips"},
            {"LowerLeg.R", "UpperLeg.R"},
        };
        std::map<std::string, engine::Transform*> byName{{"Armature", &armature.GetTransform()}};
        for (auto [bone, parent] : bones) {
            byName[bone] = &world->CreateObject(bone, byName.at(parent)).GetTransform();
        }
        animator = &character->AddComponent<engine::Animator>();
        animator->SetController(
            database.Load<engine::AnimatorController>("anim/character/Character.controller.json"));
    }
    std::string State(int layer = 0) const {
        for (const char* name : {"Idle", "Walk", "Run", "Attack", "Fly", "Flight", "Dead", "Free", "Take"}) {
            if (animator->GetCurrentAnimatorStateInfo(layer).IsName(name)) {
                return name;
            }
        }
        return "?";
    }

    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    engine::SceneObject* character = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CharacterControllerTest, TheGamesParametersLeadThroughEveryMotion) {
    struct Step {
        const char* parameter; // set to `value`, then half a second passes
        bool value;
        const char* base;
        const char* upper;
    };
    const Step steps[] = {
        {"walk", true, "Walk", "Free"},     // a pack approaching from far
        {"move", true, "Run", "Free"},      // and running once close
        {"move", false, "Walk", "Free"},    // `walk` is never cleared while running
        {"walk", false, "Idle", "Free"},    // the pack stops
        {"move", true, "Run", "Free"},      // the player steers
        {"take", true, "Run", "Take"},      // and holds something
        {"move", false, "Idle", "Take"},    //
        {"take", false, "Idle", "Free"},    // thrown
        {"fly", true, "Fly", "Free"},       // an enemy taken by the magnet
        {"flight", true, "Flight", "Free"}, // and thrown
        {"dead", true, "Dead", "Free"},     // it hits something
        {"flight", false, "Dead", "Free"},  // the dead stay dead
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.parameter) + (step.value ? " on" : " off"));
        animator->SetBool(step.parameter, step.value);
        world->StepSeconds(0.5f);
        EXPECT_EQ(State(0), step.base);
        EXPECT_EQ(State(1), step.upper);
    }
    // Every curve found its bone.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "animates"), 0);
}

TEST_F(CharacterControllerTest, TheAttackPlaysFromAQuarterAndReturns) {
    world->StepSeconds(0.2f);
    animator->Play("Base Layer.Attack", 0, 0.25f);
    world->StepSeconds(0.1f);
    EXPECT_EQ(State(), "Attack");
    const engine::Transform* arm = character->GetTransform().Find("Armature/Hips/Spine/Chest/UpperArm.L");
    // Thrust forward: the arm points ahead of the chest by now.
    world->StepSeconds(0.15f);
    EXPECT_GT(glm::dot(arm->Rotation() * engine::Vector3(0.0f, -1.0f, 0.0f), engine::Math::Forward()), 0.5f);
    world->StepSeconds(1.0f);
    EXPECT_EQ(State(), "Idle");
}

} // namespace
