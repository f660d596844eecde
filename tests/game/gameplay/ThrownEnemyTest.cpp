#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/json/Json.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// The lowest wall height and the thinnest wall of every shipped level (the
// wall template's scale as each level places it).
Vector2 WeakestWall() {
    Vector2 weakest{1e9f};
    const auto visit = [&](const Json& node, const auto& self) -> void {
        if (node.value("template", "") == "templates/Wall.json" && node.contains("scale")) {
            const Json& scale = node["scale"];
            weakest.x = std::min(weakest.x, scale[1].get<float>());
            weakest.y = std::min(weakest.y, std::min(scale[0].get<float>(), scale[2].get<float>()));
        }
        for (const Json& child : node.value("children", Json::array())) {
            self(child, self);
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LODESTONE_ASSETS_DIR) / "levels")) {
        if (entry.path().filename().string().ends_with("Template.json")) {
            visit(Json::parse(std::ifstream(entry.path()))["root"], visit);
        }
    }
    return weakest;
}

// Degrees between two orientations.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The shipped enemy after the magnet's throw, in a world with the project's layers.
class ThrownEnemyTest : public testing_support::WorldFixture {
protected:
    ThrownEnemyTest() : WorldFixture(GameModules()) {
        PhysicsSystem::Of(*world).SetSettings(database.Load<PhysicsSettings>("settings/Physics.json"));
    }
    SceneObject& Place(const std::string& name, const Vector3& position, const Vector3& scale = Vector3{1.0f}) {
        SceneObject& placed = Instantiate(*world, *database.Load<Template>(name));
        placed.GetTransform().SetPosition(position);
        placed.GetTransform().SetLocalScale(scale);
        return placed;
    }
    // What the throw does to a held enemy's body: solid, falling, upright, on the held layer, launched.
    static void Throw(SceneObject& enemy, const Vector3& velocity) {
        enemy.SetLayer(14);
        enemy.GetComponent<NavMeshAgent>()->SetEnabled(false);
        Rigidbody& body = *enemy.GetComponent<Rigidbody>();
        body.SetIsKinematic(false);
        body.SetUseGravity(true);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        body.AddForce(velocity, ForceMode::VelocityChange);
        enemy.GetComponent<Animator>()->SetBool("flight", true);
    }

    AssetDatabase database{LODESTONE_ASSETS_DIR};
};

// Thrown, an enemy plays its flight pose: its arms far from the rest pose
// (the straight-armed T the bones are built in) and flailing, not frozen.
TEST_F(ThrownEnemyTest, AThrownEnemyFlailsInItsFlightPose) {
    SceneObject& enemy = Place("templates/Enemy.json", {0.0f, 30.0f, 0.0f});
    Animator& animator = *enemy.GetComponent<Animator>();
    const char* limbs[] = {"Armature/Hips/Spine/Chest/UpperArm.L", "Armature/Hips/Spine/Chest/UpperArm.R",
                           "Armature/Hips/UpperLeg.L", "Armature/Hips/UpperLeg.R"};
    std::vector<Transform*> bones;
    std::vector<Quaternion> rest;
    for (const char* limb : limbs) {
        bones.push_back(enemy.GetTransform().Find(limb));
        rest.push_back(bones.back()->LocalRotation());
    }
    animator.SetBool("fly", true);
    StepSeconds(0.5f);
    Throw(enemy, Vector3{0.0f});
    StepSeconds(0.2f);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Flight"));

    std::vector<float> nearestRest(bones.size(), 180.0f);
    std::vector<float> swing(bones.size(), 0.0f);
    std::vector<Quaternion> first;
    for (const Transform* bone : bones) {
        first.push_back(bone->LocalRotation());
    }
    for (int frame = 0; frame < 36; ++frame) {
        StepFrames(1);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            nearestRest[i] = std::min(nearestRest[i], DegreesBetween(bones[i]->LocalRotation(), rest[i]));
            swing[i] = std::max(swing[i], DegreesBetween(bones[i]->LocalRotation(), first[i]));
        }
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SCOPED_TRACE(limbs[i]);
        EXPECT_GT(nearestRest[i], 20.0f) << "never near the rest pose";
        EXPECT_GT(swing[i], 20.0f) << "it moves";
    }
    EXPECT_GT(std::min(nearestRest[0], nearestRest[1]), 45.0f) << "the arms are not held out as a T";
}

// An enemy thrown from a move point (1.3 m up, 50 m/s along the point's
// axis plus 0 to 4 m/s up) anywhere inside an arena walled as the levels
// wall theirs hits the wall and stays inside: it neither flies over it nor
// passes through it at that speed (discrete steps alone let it), and does
// not come to rest on its top.
TEST_F(ThrownEnemyTest, AThrowInsideAnArenaStaysInsideItsWalls) {
    const Vector2 wall = WeakestWall();
    ASSERT_LT(wall.x, 1e9f) << "the levels have walls";
    // As the levels place them: the floor's top at 0, the wall's inner face 11 m ahead.
    const float innerFace = 11.0f;
    const float wallTop = wall.x - 0.1f;
    Place("templates/Ground.json", {0.0f, -0.1f, 0.0f}, {200.0f, 1.0f, 40.0f});
    Place("templates/Wall.json", {0.0f, -0.1f, innerFace + wall.y * 0.5f}, {200.0f, wall.x, wall.y});
    for (const float distance : {0.8f, 3.0f, 8.0f, 16.0f}) {
        for (const float degrees : {0.0f, 35.0f, 65.0f}) {
            for (const int up : {0, 2, 4}) {
                SCOPED_TRACE(testing::Message() << distance << " m from the wall, " << degrees << " degrees off it, "
                                                << up << " m/s up");
                SceneObject& enemy = Place("templates/Enemy.json", {0.0f, 1.3f, innerFace - distance});
                const float radians = glm::radians(degrees);
                Throw(enemy, Vector3{std::sin(radians), 0.0f, std::cos(radians)} * 50.0f +
                                 Vector3{0.0f, static_cast<float>(up), 0.0f});
                StepSeconds(1.5f);
                const Vector3 at = enemy.GetTransform().Position();
                EXPECT_LT(at.z, innerFace) << "inside the arena";
                EXPECT_LT(at.y, wallTop - 1.0f) << "not come to rest on the wall's top";
                world->Destroy(enemy);
                StepFrames(1);
            }
        }
    }
}

} // namespace
