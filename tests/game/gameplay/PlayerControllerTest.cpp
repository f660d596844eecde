/*
 * Drives the player through the joystick, one frame at a time, and checks movement, turning, the
 * delayed throw and death. A test sets the stick with Steer and the player reads it in the next
 * Frames call, after that frame's physics step, so movement and turning follow one frame later.
 * Letting go after steering with something held plays the attack and queues LateThrow, which ends
 * the hold 0.2 s later. Much of the state is static and shared between classes, such as move,
 * canMove, playerDead, objTaken and gameStart, so tests can also set a situation up by writing
 * those flags.
 */
#include "game/gameplay/PlayerController.h"
#include "engine/core/SetupError.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using gameplay_test::Step;

class PlayerControllerTest : public gameplay_test::GameplayTest {
protected:
    // One frame has already run when a test body begins, with the stick untouched, so gameStart is
    // still false there and the physics step is allowed to act.
    PlayerControllerTest() {
        MakePlayer();
        Frames(1);
    }
    SceneObject& MagnetArea() { return *player->MagnetArea; }
    SceneObject& Background() { return joystick->Background()->GetSceneObject(); }
    bool Attacking() { return playerAnimator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack"); }
    // Steers for one frame, then lets go.
    void SteerAndRelease() {
        // The steering frame is needed: a release counts only after steering, and a stick that
        // merely stays at zero throws nothing.
        Steer({0.5f, 0.0f});
        Frames(1);
        Steer({0.0f, 0.0f});
        Frames(1);
    }
};

TEST_F(PlayerControllerTest, AnyNonZeroAxisSteersAndBothAtZeroRelease) {
    struct Case {
        Vector2 stick;
        bool steering;
    };
    // The zero case stands last so that it follows a steering frame and is a real release. The
    // tiny deflections of 0.001 show that there is no dead zone.
    const Case cases[] = {
        {{0.001f, 0.0f}, true}, {{0.0f, -0.001f}, true}, {{-1.0f, 1.0f}, true}, {{0.0f, 0.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
        // Shown again before each case, so that a hidden background can only come from the frame
        // under test.
        Background().SetActive(true);
        Steer(c.stick);
        Frames(1);
        EXPECT_EQ(MagnetArea().ActiveSelf(), c.steering);
        EXPECT_EQ(PlayerController::move, c.steering);
        EXPECT_EQ(playerAnimator->GetBool("move"), c.steering);
        EXPECT_TRUE(player->once) << "a release with nothing held leaves the throw armed";
        // The background is only hidden on release; while steering the joystick owns it.
        EXPECT_EQ(Background().ActiveSelf(), c.steering);
        EXPECT_EQ(UImanager::gameStart, true) << "the first steering frame starts the game for good";
        EXPECT_FALSE(Attacking()) << "a release with nothing held plays no attack";
    }
}

TEST_F(PlayerControllerTest, MovesTheTransformByTheUnnormalisedDeflection) {
    struct Case {
        Vector2 stick;
        bool snap;
        Vector3 perSecond;
    };
    // The speeds are the deflection times a moveSpeed of 4: half a deflection gives 0.5 * 4 = 2
    // m/s. The result is not brought to unit length, so a snapped diagonal reaches 4 on both axes,
    // about 5.66 in all.
    const Case cases[] = {
        {{1.0f, 0.0f}, false, {4.0f, 0.0f, 0.0f}},
        {{0.0f, -0.5f}, false, {0.0f, 0.0f, -2.0f}},
        // Snapped axes read (1, 1): the diagonal is √2 times as fast.
        {{0.7f, 0.7f}, true, {4.0f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
        joystick->snapX = joystick->snapY = c.snap;
        Steer(c.stick);
        // This frame only takes in the stick, because its physics step is already over. The start
        // position is read after it, so the fifty frames that follow are all moving ones and add
        // up to one second.
        Frames(1);
        const Vector3 start = player->GetTransform().Position();
        Frames(50);
        const Vector3 moved = player->GetTransform().Position() - start;
        EXPECT_NEAR(glm::distance(moved, c.perSecond), 0.0f, 1e-3f);
        EXPECT_EQ(playerBody->Velocity(), Vector3{0.0f}) << "the body is carried, not pushed";
        Steer({0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_NEAR(glm::length(cases[2].perSecond), std::sqrt(2.0f) * player->moveSpeed, 1e-4f);
}

TEST_F(PlayerControllerTest, TurnsTowardsTheSteeringDirectionByStepTimesRotateSpeed) {
    struct Case {
        int rotateSpeed;
        float degreesLeft;
    };
    // From facing +Z to steering along +X: 90 degrees to go.
    const Case cases[] = {{50, 0.0f}, {200, 0.0f}, {10, 72.0f}, {0, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateSpeed);
        player->rotateSpeed = c.rotateSpeed;
        // Every case starts from the same facing, since the one before has turned the player.
        player->GetTransform().SetRotation(Math::Identity());
        Steer({1.0f, 0.0f});
        Frames(1); // the steering frame; its physics step ran before the input was read
        Frames(1); // one physics step of turning
        EXPECT_NEAR(Math::Angle(player->GetTransform().Forward(), {1.0f, 0.0f, 0.0f}), c.degreesLeft, 0.05f);
        Steer({0.0f, 0.0f});
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, IdlePhysicsStepsHoldTheBodyStillOnceAnyPlayerHasStarted) {
    playerBody->SetVelocity({3.0f, 0.0f, 0.0f});
    playerBody->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(playerBody->Velocity(), Vector3{0.0f});
    EXPECT_EQ(playerBody->AngularVelocity(), Vector3{0.0f});

    // The same push as above with the flag cleared: the velocity survives, so the stop comes from
    // the player's own physics step and not from damping or contact.
    PlayerController::canMove = false;
    playerBody->SetVelocity({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(playerBody->Velocity().x, 3.0f, 1e-4f) << "without canMove the physics step does nothing";
}

TEST_F(PlayerControllerTest, ReleaseWithALoadAttacksAndThrowsAtTheFirstFrameAfterTwoTenths) {
    // No enemy is really taken. The flags alone make the release count as one with a load, and the
    // zoomed-out camera gives the throw something to change back.
    MagnetAreaController::objTaken = true;
    MagnetAreaController::magnetActive = true;
    cameras->ZoomOut();
    Steer({0.5f, 0.0f});
    Frames(1);
    Steer({0.0f, 0.0f});
    Frames(1);
    const double released = world->GetTime().Now();
    EXPECT_TRUE(Attacking());
    // The attack is entered about a quarter of the way in, not at its beginning.
    EXPECT_NEAR(playerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 0.05f);
    EXPECT_FALSE(PlayerController::move);
    EXPECT_FALSE(Background().ActiveSelf());
    EXPECT_FALSE(player->once);
    EXPECT_TRUE(MagnetArea().ActiveSelf()) << "the area stays on until the throw";

    // As long as the call is pending nothing of the throw may show: no particles, and the load
    // still counts as held.
    while (IsInvoking(player, "LateThrow")) {
        EXPECT_FALSE(player->pushParticle->IsPlaying());
        EXPECT_TRUE(MagnetAreaController::objTaken);
        Frames(1);
    }
    const double thrownAfter = world->GetTime().Now() - released;
    // The call runs in the first frame at or past the delay, so the wait may exceed 0.2 s by less
    // than one step. The small allowance covers rounding in the summed frame times.
    EXPECT_GE(thrownAfter, 0.2 - 1e-6);
    EXPECT_LT(thrownAfter, 0.2 + Step);
    EXPECT_TRUE(player->pushParticle->IsPlaying());
    EXPECT_FALSE(MagnetAreaController::objTaken);
    EXPECT_FALSE(MagnetAreaController::magnetActive) << "the screen event ran the magnet's throw";
    EXPECT_FALSE(MagnetArea().ActiveSelf());
    EXPECT_EQ(cameras->gameCam1->Priority(), 11);
    EXPECT_EQ(cameras->gameCam2->Priority(), 10);

    // A second release without steering in between starts nothing.
    MagnetAreaController::objTaken = true;
    Frames(3);
    EXPECT_FALSE(IsInvoking(player, "LateThrow"));
}

TEST_F(PlayerControllerTest, SteeringDuringThePendingThrowKeepsTheThrowAndReArms) {
    MagnetAreaController::objTaken = true;
    SteerAndRelease();
    Steer({0.5f, 0.0f});
    // Fifteen steps are 0.3 s, enough for the throw at 0.2 s to switch the area off and for a
    // later steering frame to switch it on again.
    Frames(15);
    EXPECT_FALSE(MagnetAreaController::objTaken) << "the pending throw still ran";
    EXPECT_TRUE(player->once);
    EXPECT_TRUE(MagnetArea().ActiveSelf()) << "the next steering frame turns the area back on";
}

TEST_F(PlayerControllerTest, ADeadPlayerFallsAndIgnoresTheJoystick) {
    player->PlayerDead();
    EXPECT_TRUE(PlayerController::playerDead);
    EXPECT_TRUE(lostPanel->ActiveSelf());
    EXPECT_FALSE(playerCollider->Enabled());
    EXPECT_FALSE(playerAnimator->Enabled());
    // The limb is no longer kinematic, so physics moves it once the animator is off.
    EXPECT_FALSE(limbBody->IsKinematic());

    const Vector3 before = player->GetTransform().Position();
    Steer({1.0f, 1.0f});
    Frames(10);
    EXPECT_FALSE(UImanager::gameStart);
    EXPECT_FALSE(PlayerController::move);
    EXPECT_FALSE(MagnetArea().ActiveSelf());
    EXPECT_EQ(player->GetTransform().Position(), before);
}

TEST_F(PlayerControllerTest, DyingWhileSteeringWithALoadStillThrows) {
    MagnetAreaController::objTaken = true;
    Steer({0.5f, 0.0f});
    Frames(1);
    // The stick stays deflected. Death alone makes the input count as zero, and since the frame
    // before was a steering one, the next frame sees a release.
    player->PlayerDead();
    Frames(1);
    EXPECT_TRUE(IsInvoking(player, "LateThrow")) << "input counts as none, so this is the release";
    // Twelve steps are 0.24 s, just past the delay of the throw.
    Frames(12);
    EXPECT_FALSE(MagnetAreaController::objTaken);
    EXPECT_FALSE(MagnetArea().ActiveSelf());
}

TEST_F(PlayerControllerTest, AMissingJoystickIsASetupErrorNamingThePlayer) {
    player->joystick = nullptr;
    // Caught by hand instead of with EXPECT_THROW because the message matters: it has to give the
    // object's path and the name of the empty field.
    try {
        Frames(1);
        FAIL() << "expected a set-up error";
    } catch (const SetupError& error) {
        EXPECT_NE(std::string(error.what()).find("Level/Player: joystick"), std::string::npos)
            << error.what();
    }
}

} // namespace
