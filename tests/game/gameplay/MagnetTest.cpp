/*
 * Measures the force a Magnet field puts on rigid bodies by stepping a small world and reading how
 * their velocity changes. The fixture holds one field on its own object. Each test places bodies
 * around it, adjusts its settings and calls ForceOn. That call also advances the world, so a ball
 * keeps the speed and place an earlier measurement gave it.
 */
#include "game/gameplay/Magnet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameModules.h"
#include "game/gameplay/InteractableItem.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class MagnetTest : public testing_support::WorldFixture {
protected:
    MagnetTest() : WorldFixture(GameModules()) {
        magnet = &world->CreateObject("Field").AddComponent<Magnet>();
    }
    // A small weightless-by-gravity ball at `position`.
    Rigidbody& Ball(Vector3 position, bool marked = true, float mass = 1.0f) {
        SceneObject& ball = world->CreateObject("Ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        // With gravity on, ForceOn would measure the ball's weight along with the field's push.
        body.SetUseGravity(false);
        body.SetMass(mass);
        if (marked) {
            ball.AddComponent<InteractableItem>();
        }
        return body;
    }
    // The force the ball received in one physics step, from its change of velocity.
    Vector3 ForceOn(Rigidbody& body, int steps = 1) {
        // Force is mass times change of velocity over time, averaged over `steps`. A 3 kg ball
        // that gains 0.1 m/s in one step of 0.02 s felt 0.1 * 3 / 0.02 = 15.
        const Vector3 before = body.Velocity();
        for (int i = 0; i < steps; ++i) {
            world->Step(0.02f);
        }
        return (body.Velocity() - before) * body.Mass() / (0.02f * steps);
    }
    Magnet* magnet = nullptr;
};

TEST_F(MagnetTest, WithTheDefaultsAMarkedBodyFourAwayFeelsFifteenTowardTheField) {
    struct Case {
        Vector3 position;
        float mass;
        Vector3 force;
    };
    // The 3 kg ball also expects 15, so the force does not grow with mass.
    const Case cases[] = {
        {{4.0f, 0.0f, 0.0f}, 1.0f, {-15.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, -4.0f}, 3.0f, {0.0f, 0.0f, 15.0f}},
        {{0.0f, 2.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f}},  // at the inner radius: none
        {{0.0f, -1.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f}}, // inside it
        {{-6.0f, 0.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f}}, // beyond the outer radius: not found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << "," << c.position.z);
        Rigidbody& body = Ball(c.position, true, c.mass);
        const Vector3 force = ForceOn(body);
        EXPECT_NEAR(glm::distance(force, c.force), 0.0f, 1e-3f);
        // The step of zero seconds carries out the destruction without simulating time, so the
        // next case's ball is alone in the field.
        world->Destroy(body.GetSceneObject());
        world->Step(0.0f);
    }
}

TEST_F(MagnetTest, OnlyMarkedBodiesArePushedWhateverTheDesignerSet) {
    magnet->onlyAffectInteractableItems = false;
    Rigidbody& unmarked = Ball({4.0f, 0.0f, 0.0f}, false);
    Rigidbody& marked = Ball({0.0f, 0.0f, 4.0f});
    EXPECT_EQ(ForceOn(unmarked), Vector3{0.0f});
    // The step inside ForceOn has set the flag back to true, so this check must come after a
    // measurement.
    EXPECT_TRUE(magnet->onlyAffectInteractableItems);
    EXPECT_NEAR(ForceOn(marked).z, -15.0f, 1e-3f);
    // Once the marker is destroyed the body is left alone.
    world->Destroy(*marked.GetComponent<InteractableItem>());
    world->Step(0.0f);
    EXPECT_EQ(ForceOn(marked), Vector3{0.0f});
}

TEST_F(MagnetTest, AMarkedObjectWithoutARigidBodyOfItsOwnIsNeverPushed) {
    // The marked collider moves with its parent's body but its own object has none.
    SceneObject& carrier = world->CreateObject("Carrier");
    carrier.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    SceneObject& part = world->CreateObject("Part", &carrier.GetTransform());
    part.AddComponent<BoxCollider>();
    part.AddComponent<InteractableItem>();
    EXPECT_EQ(ForceOn(body), Vector3{0.0f});
}

TEST_F(MagnetTest, RealismShapesTheForceByDistanceAndRepellingPushesAway) {
    magnet->realismMode = true;
    Rigidbody& body = Ball({4.5f, 0.0f, 0.0f});
    // The same distance gives 15 without realism, as the repelling case below shows; here the
    // force is 0.9 of that.
    EXPECT_NEAR(ForceOn(body).x, -13.5f, 1e-3f);
    magnet->realismMode = false;
    magnet->attract = false;
    // The first measurement pulled the ball inward, so it goes back to rest at 4.5 before the next
    // one.
    body.SetVelocity(Vector3{0.0f});
    body.GetTransform().SetPosition({4.5f, 0.0f, 0.0f});
    EXPECT_NEAR(ForceOn(body).x, 15.0f, 1e-3f);
    magnet->enable = false;
    EXPECT_EQ(ForceOn(body), Vector3{0.0f});
}

TEST_F(MagnetTest, AFieldOnAnInactiveObjectDoesNotAct) {
    Rigidbody& body = Ball({4.0f, 0.0f, 0.0f});
    magnet->GetSceneObject().SetActive(false);
    // The ball has not moved after these three steps, so it is still four away when the field
    // wakes.
    EXPECT_EQ(ForceOn(body, 3), Vector3{0.0f});
    magnet->GetSceneObject().SetActive(true);
    EXPECT_NEAR(ForceOn(body).x, -15.0f, 1e-3f);
}

} // namespace
