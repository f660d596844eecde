#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/ui/UiModule.h"
#include "tests/support/WorldFixture.h"

#include <map>

namespace {

// A character built from parts with the bones the shipped clips expect,
// playing the shipped character controller.
class CharacterControllerTest : public testing_support::WorldFixture {
protected:
    CharacterControllerTest()
        : WorldFixture(
              engine::ModuleTable{engine::AssetsModule(), engine::UiModule(), engine::AnimModule()}) {
        character = &world->CreateObject("Character");
        engine::SceneObject& armature = world->CreateObject("Armature", &character->GetTransform());
        // The rest pose of the character template: a T-pose, 1.8 units tall.
        struct Bone {
            const char* name;
            const char* parent;
            engine::Vector3 position;
        };
        const Bone bones[] = {
            {"Hips", "Armature", {0, 0.95f, 0}},
            {"Spine", "Hips", {0, 0.12f, 0}},
            {"Chest", "Spine", {0, 0.2f, 0}},
            {"Neck", "Chest", {0, 0.28f, 0}},
            {"Head", "Neck", {0, 0.1f, 0}},
            {"UpperArm.L", "Chest", {-0.22f, 0.22f, 0}},
            {"LowerArm.L", "UpperArm.L", {-0.3f, 0, 0}},
            {"Hand.L", "LowerArm.L", {-0.28f, 0, 0}},
            {"UpperArm.R", "Chest", {0.22f, 0.22f, 0}},
            {"LowerArm.R", "UpperArm.R", {0.3f, 0, 0}},
            {"Hand.R", "LowerArm.R", {0.28f, 0, 0}},
            {"UpperLeg.L", "Hips", {-0.1f, -0.05f, 0}},
            {"LowerLeg.L", "UpperLeg.L", {0, -0.45f, 0}},
            {"UpperLeg.R", "Hips", {0.1f, -0.05f, 0}},
            {"LowerLeg.R", "UpperLeg.R", {0, -0.45f, 0}},
        };
        std::map<std::string, engine::Transform*> byName{{"Armature", &armature.GetTransform()}};
        for (const Bone& bone : bones) {
            engine::Transform& made = world->CreateObject(bone.name, byName.at(bone.parent)).GetTransform();
            made.SetLocalPosition(bone.position);
            byName[bone.name] = &made;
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

engine::Vector3 BonePosition(const engine::SceneObject& character, const std::string& bone) {
    const std::string chest = "Armature/Hips/Spine/Chest";
    const std::string path = bone == "Hand.L" ? chest + "/UpperArm.L/LowerArm.L/Hand.L"
                             : bone == "Head" ? chest + "/Neck/Head"
                                              : chest;
    return character.GetTransform().Find(path)->Position();
}

TEST_F(CharacterControllerTest, TheAttackThrustsTheArmsForwardFromAQuarterAndReturns) {
    world->StepSeconds(0.2f);
    // Idle: the T-posed arms hang at the sides.
    EXPECT_LT(BonePosition(*character, "Hand.L").y, BonePosition(*character, "Chest").y - 0.3f);
    animator->Play("Base Layer.Attack", 0, 0.25f);
    world->StepSeconds(0.25f);
    EXPECT_EQ(State(), "Attack");
    // Thrust: the hand is out in front at about shoulder height.
    const engine::Vector3 hand = BonePosition(*character, "Hand.L");
    const engine::Vector3 chest = BonePosition(*character, "Chest");
    EXPECT_GT(hand.z - chest.z, 0.4f);
    EXPECT_NEAR(hand.y, chest.y + 0.2f, 0.25f);
    world->StepSeconds(1.0f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(CharacterControllerTest, TheDeadLieOnTheirBacks) {
    animator->SetBool("dead", true);
    world->StepSeconds(1.0f);
    const engine::Vector3 head = BonePosition(*character, "Head");
    EXPECT_LT(head.y, 0.3f);
    EXPECT_LT(head.z, -1.2f);
}

} // namespace
