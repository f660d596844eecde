#include "tests/engine/physics/PhysicsFixture.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using namespace engine;

// How transforms reach Bullet: only those that code moved since Bullet last
// had them, the moves of their parents included.
class TransformSyncTest : public PhysicsFixture {
protected:
    // The Bullet object of the world's one kinematic body.
    btCollisionObject& KinematicInBullet() {
        btCollisionObjectArray& objects = Physics().BulletWorld().getCollisionObjectArray();
        for (int index = 0; index < objects.size(); ++index) {
            if (objects[index]->isKinematicObject()) {
                return *objects[index];
            }
        }
        ADD_FAILURE() << "no kinematic body in Bullet's world";
        return *objects[0];
    }
};

TEST_F(TransformSyncTest, AStandingKinematicBodyIsLeftAloneAndFollowsWhenItOrItsParentMoves) {
    SceneObject& holder = world->CreateObject("Holder");
    SceneObject& box = Box("Kinematic", {0.0f, 5.0f, 0.0f});
    box.GetComponent<Rigidbody>()->SetIsKinematic(true);
    box.GetTransform().SetParent(&holder.GetTransform());
    FixedSteps(2);
    // Marked behind the engine's back: a step that wrote the unchanged pose again would undo it.
    btCollisionObject& bullet = KinematicInBullet();
    btTransform marked = bullet.getWorldTransform();
    marked.setOrigin(btVector3(0.0f, 50.0f, 0.0f));
    bullet.setWorldTransform(marked);
    bullet.setInterpolationWorldTransform(marked);
    FixedSteps(3);
    EXPECT_EQ(bullet.getWorldTransform().getOrigin(), btVector3(0.0f, 50.0f, 0.0f));

    // Moved through its parent only: its own local values did not change.
    holder.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    FixedSteps(1);
    EXPECT_EQ(bullet.getWorldTransform().getOrigin(), btVector3(1.0f, 5.0f, 0.0f));
    box.GetTransform().SetLocalPosition({0.0f, 6.0f, 2.0f});
    FixedSteps(1);
    EXPECT_EQ(bullet.getWorldTransform().getOrigin(), btVector3(1.0f, 6.0f, 2.0f));
}

TEST_F(TransformSyncTest, ACollidersParentPutUnderABodyMakesTheColliderPartOfThatBody) {
    SceneObject& carrier = Box("Carrier", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = *carrier.GetComponent<Rigidbody>();
    body.SetIsKinematic(true);
    SceneObject& holder = world->CreateObject("Holder");
    holder.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject& part = world->CreateObject("Part");
    part.GetTransform().SetParent(&holder.GetTransform(), false);
    auto& collider = part.AddComponent<SphereCollider>();
    FixedSteps(1);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);

    // The collider's own transform is untouched; only its parent joins the body's hierarchy.
    holder.GetTransform().SetParent(&carrier.GetTransform());
    FixedSteps(1);
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    carrier.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    FixedSteps(1);
    const auto found = Physics().OverlapSphere({10.0f, 0.0f, 20.0f}, 0.1f);
    EXPECT_EQ(std::vector<Collider*>(found.begin(), found.end()), std::vector<Collider*>{&collider});
    EXPECT_TRUE(Physics().OverlapSphere({10.0f, 0.0f, 0.0f}, 0.1f).empty());
}

} // namespace
} // namespace physics_tests
