#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"

#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using namespace engine;

// A character's limb as the game has it while animated: a kinematic body
// whose collider is off, jointed to a kinematic parent. Such a body takes no
// part in the physics world until it turns dynamic, and then it must start
// where its transform stands and hang from its joint.
class ShapelessBodyTest : public PhysicsFixture {
protected:
    ShapelessBodyTest() {
        SceneObject& parent = world->CreateObject("Parent");
        parent.AddComponent<BoxCollider>().SetSize(Vector3{0.2f});
        parentBody = &parent.AddComponent<Rigidbody>();
        parentBody->SetIsKinematic(true);
        SceneObject& limb = world->CreateObject("Limb");
        limb.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        limbCollider = &limb.AddComponent<BoxCollider>();
        limbCollider->SetSize(Vector3{0.2f});
        limbCollider->SetEnabled(false);
        limbBody = &limb.AddComponent<Rigidbody>();
        limbBody->SetIsKinematic(true);
        auto& joint = limb.AddComponent<CharacterJoint>();
        joint.anchor = {0.0f, 1.0f, 0.0f};
        joint.SetConnectedBody(parentBody);
    }
    Rigidbody* parentBody = nullptr;
    Rigidbody* limbBody = nullptr;
    BoxCollider* limbCollider = nullptr;
};

TEST_F(ShapelessBodyTest, ALimbAnimatedWhileOutStartsWhereItStandsAndHangsFromItsJoint) {
    FixedSteps(2);
    // Animated elsewhere while its collider is off.
    parentBody->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    limbBody->GetTransform().SetPosition({3.0f, -1.0f, 0.0f});
    FixedSteps(2);
    limbCollider->SetEnabled(true);
    limbBody->SetIsKinematic(false);
    FixedSteps(1);
    EXPECT_NEAR(glm::distance(limbBody->GetTransform().Position(), Vector3(3.0f, -1.0f, 0.0f)), 0.0f, 0.01f);
    // Pushed sideways, it swings about the parent instead of flying off or falling away.
    limbBody->SetVelocity({4.0f, 0.0f, 0.0f});
    FixedSteps(50);
    EXPECT_NEAR(glm::distance(limbBody->GetTransform().Position(), parentBody->GetTransform().Position()),
                1.0f, 0.05f);
}

TEST_F(ShapelessBodyTest, ADynamicBodyWithoutAColliderStillFalls) {
    limbBody->SetIsKinematic(false);
    parentBody->GetSceneObject().SetActive(false);
    FixedSteps(25);
    EXPECT_LT(limbBody->GetTransform().Position().y, -1.5f);
}

} // namespace
} // namespace physics_tests
