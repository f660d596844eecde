/*
 * Checks the life of an object held by the magnet: taken, flown to a move point, spun, perhaps
 * moved to a powered point by the boost, and thrown. Tests call the trigger hook and Throw
 * directly, so most effects can be read at once, and step frames only for flights, tweens and
 * delayed calls. Growth, boost and capacity depend on what was taken before, so the number and
 * order of takes matter. A throw empties both lists, but what it resets depends on whether enemies
 * were among the load.
 */
#include "game/gameplay/MagnetAreaController.h"
#include "engine/tween/TransformTweens.h"
#include "game/gameplay/PoweredMagnetAreaController.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/game/util/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using gameplay_test::DeadColor;

class MagnetAreaControllerTest : public gameplay_test::GameplayTest {
protected:
    // The player is built and given one frame, so each test starts with a magnet that has already
    // set itself up.
    MagnetAreaControllerTest() {
        MakePlayer();
        Frames(1);
    }
    // Every member of a new pack of `count` enemies.
    std::vector<SceneObject*> Enemies(int count) {
        EnemyPackController& pack = MakePack(count);
        Frames(1);
        // The members are copied out before anything is taken. A take removes the enemy from
        // pack.enemies, so indexing that list during a loop would skip enemies.
        std::vector<SceneObject*> members;
        for (const Ref<SceneObject>& member : pack.enemies) {
            members.push_back(member.Get());
        }
        return members;
    }
    std::vector<SceneObject*> Boxes(int count) {
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < count; ++i) {
            // The boxes stand at z = -10 with 2 m between them, on the other side of the player
            // from the default pack at z = 20.
            boxes.push_back(&MakeBox({2.0f * static_cast<float>(i), 0.0f, -10.0f}).GetSceneObject());
        }
        Frames(1);
        return boxes;
    }
    // Calls the hook as if the object had entered the trigger, whatever its distance. The effects
    // are there when the call returns, with no physics step in between.
    void Take(SceneObject& object) { magnet->OnTriggerEnter(*object.GetComponent<Collider>()); }
    static bool IsIn(const std::vector<Ref<Transform>>& points, const Ref<Transform>& point) {
        return std::ranges::find(points, point) != points.end();
    }
    int HapticCount(HapticKind kind) const {
        // Counts over the whole recording and does not clear it, so a second call in the same test
        // includes the earlier plays.
        return static_cast<int>(
            std::ranges::count_if(haptics.Plays(), [&](const auto& p) { return p.kind == kind; }));
    }
    VirtualCameraNoise& Noise() { return *cameras->gameCam2->GetComponent<VirtualCameraNoise>(); }
};

TEST_F(MagnetAreaControllerTest, StartsIdleWithTheGrowthTargetsButTheAuthoredScale) {
    EXPECT_FALSE(magnet->magnetStack->ActiveSelf());
    EXPECT_TRUE(magnet->magnetParticle->ActiveSelf());
    EXPECT_EQ(magnet->maxMagnetSize, 0.65f);
    EXPECT_EQ(magnet->maxFxSize, 3.0f);
    // The growth targets and the real scale are separate values. The area keeps its scale of 1
    // until a take starts a tween towards the target.
    EXPECT_EQ(magnet->GetTransform().LocalScale(), Vector3{1.0f});
}

TEST_F(MagnetAreaControllerTest, ATakenEnemyLeavesItsPackAndFliesToAMovePointWithThePlayer) {
    // Builds the pack directly instead of through Enemies, because the test also checks that the
    // pack lost its member.
    EnemyPackController& pack = MakePack(2);
    Frames(1);
    SceneObject& enemy = *pack.enemies[0];
    EnemyFacade& facade = FacadeOf(enemy);
    Take(enemy);

    EXPECT_TRUE(MagnetAreaController::magnetActive);
    EXPECT_TRUE(MagnetAreaController::objTaken);
    EXPECT_EQ(HapticCount(HapticKind::MediumImpact), 1);
    EXPECT_EQ(enemy.Layer(), 14);
    ASSERT_EQ(pack.enemies.size(), 1u);
    EXPECT_NE(pack.enemies[0].Get(), &enemy);
    ASSERT_EQ(magnet->enemies.size(), 1u);
    EXPECT_EQ(magnet->enemies[0].Get(), &enemy);
    EXPECT_TRUE(magnet->AreaParticle->IsPlaying());
    EXPECT_TRUE(magnet->playerPowerUpFX->IsPlaying());
    EXPECT_TRUE(playerAnimator->GetBool("take"));
    EXPECT_TRUE(magnet->magnetStack->ActiveSelf());
    EXPECT_FALSE(magnet->magnetParticle->ActiveSelf());
    EXPECT_EQ(facade.SkinnedMeshRenderer->SharedMaterial(), magnet->flyMaterial);
    EXPECT_TRUE(Param(enemy, "fly"));
    EXPECT_TRUE(facade.BoxCollider->IsTrigger());
    // The collider is both a trigger and disabled while an enemy is carried. A carried box
    // differs, as its collider stays enabled.
    EXPECT_FALSE(facade.BoxCollider->Enabled());
    EXPECT_FALSE(facade.NavMeshAgent->Enabled());
    EXPECT_FALSE(facade.Rigidbody->UseGravity());
    EXPECT_TRUE(facade.Rigidbody->IsKinematic());
    EXPECT_TRUE(facade.EnemyController->move);
    EXPECT_TRUE(IsIn(magnet->movePoints, facade.EnemyController->moveTarget));
    EXPECT_EQ(enemy.GetTransform().Parent(), &player->GetTransform());
    EXPECT_EQ(cameras->gameCam2->Priority(), 11);
    // One enemy adds 0.01 to each target: 0.65 becomes 0.66 and 3 becomes 3.01. A box adds more,
    // as a later test shows.
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.66f);
    EXPECT_FLOAT_EQ(magnet->maxFxSize, 3.01f);

    // The point is about 17 m away at 5 m/s; the flight ends exactly on it.
    Frames(250);
    // The 250 frames are 5 s, while 17 m at 5 m/s needs about 3.5 s, so the enemy has arrived with
    // time to spare. The target is read from the enemy because the point is drawn at random.
    const Transform& point = *facade.EnemyController->moveTarget;
    EXPECT_TRUE(Math::Approximately(enemy.GetTransform().Position(), point.Position()));
    EXPECT_FALSE(facade.EnemyController->move);
    EXPECT_NEAR(magnet->GetTransform().LocalScale().x, 0.66f, 1e-5f) << "the area grew in its 0.1 s tween";
    // Arrived, the enemy travels with the player.
    player->GetTransform().Translate({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Math::Approximately(enemy.GetTransform().Position(), point.Position()));
}

TEST_F(MagnetAreaControllerTest, GrowthStopsOnceTheTestedLimitIsPassed) {
    // The limit is tested before each addition in 32-bit floats, so the last step passes it.
    std::vector<SceneObject*> enemies = Enemies(12);
    for (int i = 0; i < 11; ++i) {
        Take(*enemies[static_cast<std::size_t>(i)]);
    }
    // Eleven enemies at 0.01 each take the size from 0.65 to 0.76. The stack has no such stop yet:
    // twelve takes bring it from 3 to 3.12.
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.76f);
    Take(*enemies[11]);
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.76f) << "the twelfth take grows it no further";
    EXPECT_FLOAT_EQ(magnet->maxFxSize, 3.12f);
    // This load holds enemies, so both targets go back to 0.65 and 3 and the boxes below count
    // from there.
    magnet->Throw();

    std::vector<SceneObject*> boxes = Boxes(31);
    for (int i = 0; i < 4; ++i) {
        Take(*boxes[static_cast<std::size_t>(i)]);
    }
    // Four boxes at 0.03 each give 0.65 + 0.12 = 0.77, and the remaining 27 no longer change it.
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.77f);
    for (int i = 4; i < 31; ++i) {
        Take(*boxes[static_cast<std::size_t>(i)]);
    }
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.77f);
    // A box adds 0.1 to the stack. After thirty boxes the float sum is still just short of 6, so
    // the thirty-first is added too and the end value is about 6.1.
    EXPECT_GT(magnet->maxFxSize, 6.0f) << "the stack passes 6 by one step";
    EXPECT_LT(magnet->maxFxSize, 6.11f);
    // The sum is kept as computed, since rounding builds up over 31 additions and a written
    // constant would not match exactly.
    const float stack = magnet->maxFxSize;
    magnet->Throw();
    EXPECT_EQ(magnet->maxMagnetSize, 0.65f);
    EXPECT_EQ(magnet->maxFxSize, stack) << "a throw of boxes only leaves the stack as tall as it was";
    // Ten frames are 0.2 s, so a tween of 0.1 s, like the one on the area, has finished before the
    // scale is read.
    Frames(10);
    EXPECT_NEAR(magnet->magnetStack->GetTransform().LocalScale().y, stack, 1e-4f);
}

TEST_F(MagnetAreaControllerTest, TheThirtyNinthTakeBoostsAndTheFortiethIsTheLast) {
    // One enemy more than the magnet can hold, so the last one meets a full magnet.
    std::vector<SceneObject*> enemies = Enemies(41);
    for (int i = 0; i < 38; ++i) {
        Take(*enemies[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(magnet->boost);
    EXPECT_TRUE(magnet->realMagnet->ActiveSelf());
    // The gains are cleared first, so the value of 1 seen after the next take can only come from
    // the boost.
    Noise().amplitudeGain = Noise().frequencyGain = 0.0f;

    Take(*enemies[38]);
    EXPECT_TRUE(magnet->boost);
    EXPECT_TRUE(magnet->poweredMagnet->ActiveSelf());
    EXPECT_FALSE(magnet->realMagnet->ActiveSelf());
    EXPECT_FALSE(magnet->magnetStack->ActiveSelf());
    EXPECT_FALSE(magnet->magnetParticle->ActiveSelf());
    EXPECT_EQ(Noise().amplitudeGain, 1.0f);
    EXPECT_EQ(Noise().frequencyGain, 1.0f);
    // The boost moves the whole load, including the enemy whose take triggered it, to powered
    // points.
    for (const Ref<SceneObject>& held : magnet->enemies) {
        EXPECT_TRUE(IsIn(magnet->poweredMovePointsEnemy, held->GetComponent<EnemyController>()->moveTarget));
    }

    Take(*enemies[39]);
    EXPECT_EQ(magnet->enemies.size(), 40u);
    EXPECT_TRUE(IsIn(magnet->movePoints, enemies[39]->GetComponent<EnemyController>()->moveTarget))
        << "taken after the boost: a regular point";
    EXPECT_FALSE(magnet->magnetStack->ActiveSelf()) << "the boost test hides the stack again";

    // The flag is lowered and the stack shown by hand, so that the changes made by a contact at
    // full load become visible.
    MagnetAreaController::magnetActive = false;
    magnet->magnetStack->SetActive(true);
    Take(*enemies[40]);
    EXPECT_EQ(magnet->enemies.size(), 40u);
    EXPECT_EQ(enemies[40]->Layer(), 0) << "not taken";
    EXPECT_TRUE(MagnetAreaController::magnetActive) << "an enemy contact counts even when full";
    EXPECT_FALSE(magnet->magnetStack->ActiveSelf());

    MagnetAreaController::magnetActive = false;
    // Boxes steps a frame before the contact. The flag was lowered earlier, so the last check also
    // covers that frame.
    SceneObject& box = *Boxes(1)[0];
    Take(box);
    EXPECT_TRUE(magnet->boxs.empty());
    EXPECT_FALSE(MagnetAreaController::magnetActive) << "a box contact at 40 leaves the flag alone";
}

TEST_F(MagnetAreaControllerTest, DrawsAPointThenASpinAngleInTheirRanges) {
    std::vector<SceneObject*> enemies = Enemies(1);
    SceneObject& box = *Boxes(1)[0];
    {
        // The script answers the four draws in order: point 2 and angle -51 for the enemy, then
        // point 0 and angle 359 for the box. It lives only in this block, so later draws are not
        // taken from it. An extra or reordered draw in the take would shift the values and fail
        // the comparison.
        testing_support::ScriptedRandom random({2, -51, 0, 359});
        Take(*enemies[0]);
        Take(box);
        // Each pair holds the bounds of one draw. The range from 0 to 3 covers the three move
        // points, so its upper bound cannot itself be drawn as an index.
        const std::vector<std::pair<int, int>> expected{{0, 3}, {-51, 52}, {0, 3}, {-360, 360}};
        EXPECT_EQ(random.Draws(), expected);
    }
    EXPECT_EQ(enemies[0]->GetComponent<EnemyController>()->moveTarget, magnet->movePoints[2]);
    EXPECT_EQ(box.GetComponent<BoxController>()->moveTarget, magnet->movePoints[0]);

    // The enemy spins towards (-51, -51, -51) over 10 s, eased, and back.
    Frames(500);
    const Quaternion turned = Math::FromEuler(Vector3{-51.0f});
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation, so a dot product near -1 is a match as well.
    EXPECT_GT(std::abs(glm::dot(enemies[0]->GetTransform().Rotation(), turned)), 0.9999f);
    // The box goes linearly: half way after 2 s of its 4 s (500 frames = 10 s = 2.5 loops).
    EXPECT_GT(std::abs(glm::dot(box.GetTransform().Rotation(), Math::FromEuler(Vector3{179.5f}))), 0.999f);
}

TEST_F(MagnetAreaControllerTest, ABoxIsCarriedAsATriggerAndAWrongTemplateOnlyWarns) {
    SceneObject& box = *Boxes(1)[0];
    BoxController& carried = *box.GetComponent<BoxController>();
    Take(box);
    EXPECT_EQ(box.Layer(), 15);
    EXPECT_TRUE(MagnetAreaController::magnetActive);
    EXPECT_TRUE(MagnetAreaController::objTaken);
    EXPECT_TRUE(carried.BoxCollider->IsTrigger());
    EXPECT_TRUE(carried.BoxCollider->Enabled());
    EXPECT_TRUE(carried.Rigidbody->IsKinematic());
    EXPECT_FALSE(carried.Rigidbody->UseGravity());
    EXPECT_TRUE(carried.move);
    EXPECT_EQ(box.GetTransform().Parent(), &player->GetTransform());
    // A box adds 0.03 to the area and 0.1 to the stack, so 0.65 and 3 become 0.68 and 3.1.
    EXPECT_FLOAT_EQ(magnet->maxMagnetSize, 0.68f);
    EXPECT_FLOAT_EQ(magnet->maxFxSize, 3.1f);

    // An enemy without a pack on its parent stops its take after the layer change.
    SceneObject& stray = MakeEnemy(level->GetTransform(), {5.0f, 0.0f, 5.0f}).GetSceneObject();
    Frames(1);
    // Cleared after the set-up frame, so that only warnings caused by the take are counted.
    log.Clear();
    Take(stray);
    EXPECT_EQ(stray.Layer(), 14);
    EXPECT_EQ(magnet->enemies.size(), 0u);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "EnemyPackController"), 1);
}

TEST_F(MagnetAreaControllerTest, ThrowingNothingStillRestoresTheIdleLook) {
    // The boosted look is put together by hand here, without any held object, so whatever changes
    // afterwards is the work of Throw alone.
    cameras->ShakeStart();
    magnet->boost = true;
    MagnetAreaController::magnetActive = true;
    MagnetAreaController::objTaken = true;
    magnet->poweredMagnet->SetActive(true);
    magnet->realMagnet->SetActive(false);
    magnet->magnetParticle->SetActive(false);
    magnet->GetTransform().SetLocalScale(Vector3{0.9f});
    playerAnimator->SetBool("take", true);

    magnet->Throw();
    EXPECT_EQ(HapticCount(HapticKind::Warning), 1);
    EXPECT_FALSE(playerAnimator->GetBool("take"));
    EXPECT_FALSE(MagnetAreaController::magnetActive);
    EXPECT_TRUE(MagnetAreaController::objTaken) << "the player's LateThrow clears it";
    EXPECT_FALSE(magnet->boost);
    EXPECT_FALSE(magnet->magnetStack->ActiveSelf());
    EXPECT_TRUE(magnet->magnetParticle->ActiveSelf());
    EXPECT_FALSE(magnet->poweredMagnet->ActiveSelf());
    EXPECT_TRUE(magnet->realMagnet->ActiveSelf());
    EXPECT_EQ(Noise().amplitudeGain, 0.0f);
    Frames(10);
    // The scale is still 0.9 after 0.2 s, so an empty throw starts no tween back to the idle size.
    EXPECT_EQ(magnet->GetTransform().LocalScale(), Vector3{0.9f});
}

TEST_F(MagnetAreaControllerTest, ThrownObjectsLeaveAtFiftyAlongTheirPointAndUpToFourUp) {
    std::vector<SceneObject*> enemies = Enemies(3);
    // A mixed load sends both kinds through the same throw. Boxes alone would leave the stack
    // height as it was, as the growth test shows.
    std::vector<SceneObject*> boxes = Boxes(2);
    for (SceneObject* held : enemies) {
        Take(*held);
    }
    for (SceneObject* held : boxes) {
        Take(*held);
    }
    Frames(1);
    magnet->Throw();
    // The objects are collected from the test's own lists, because Throw has emptied the magnet's.
    std::vector<SceneObject*> thrown = enemies;
    thrown.insert(thrown.end(), boxes.begin(), boxes.end());
    for (SceneObject* object : thrown) {
        SCOPED_TRACE(object->Path());
        const Vector3 velocity = object->GetComponent<Rigidbody>()->Velocity();
        EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(velocity.z, 50.0f, 1e-4f) << "the regular points face +Z";
        // The upward part is a whole number from 0 to 4. It can be checked this exactly because no
        // frame has run since the throw, so gravity has not changed it yet.
        EXPECT_NEAR(velocity.y, std::round(velocity.y), 1e-4f);
        EXPECT_GE(velocity.y, 0.0f);
        EXPECT_LE(velocity.y, 4.0f);
        EXPECT_EQ(object->GetTransform().Parent(), &level->GetTransform());
        // Kill returns how many tweens it stopped. Zero means that none was left on the transform,
        // where a surviving spin would go on turning the object in flight.
        EXPECT_EQ(Tweens::Kill(object->GetTransform()), 0) << "the spin was killed";
    }
    EXPECT_TRUE(magnet->enemies.empty());
    EXPECT_TRUE(magnet->boxs.empty());
    EXPECT_EQ(magnet->maxMagnetSize, 0.65f);
    EXPECT_EQ(magnet->maxFxSize, 3.0f) << "an enemy in the load resets the stack";
    EXPECT_FALSE(magnet->AreaParticle->IsPlaying());
    EXPECT_FALSE(magnet->playerPowerUpFX->IsPlaying());
}

TEST_F(MagnetAreaControllerTest, AThrownEnemyIsADoomedSolidProjectile) {
    SceneObject& enemy = *Enemies(1)[0];
    EnemyFacade& facade = FacadeOf(enemy);
    Take(enemy);
    Frames(1);
    magnet->Throw();
    // Taken right after the throw, as the delays below are measured from it in world time, not in
    // frames.
    const double thrownAt = world->GetTime().Now();
    EXPECT_TRUE(facade.TrailRenderer->Enabled());
    EXPECT_FALSE(facade.Rigidbody->IsKinematic());
    EXPECT_TRUE(facade.Rigidbody->UseGravity());
    EXPECT_EQ(facade.Rigidbody->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(facade.BoxCollider->Enabled());
    EXPECT_FALSE(facade.BoxCollider->IsTrigger());
    EXPECT_TRUE(Param(enemy, "flight"));
    EXPECT_FALSE(facade.EnemyController->move);
    EXPECT_NEAR(Math::Angle(enemy.GetTransform().Forward(), {0.0f, 0.0f, -1.0f}), 0.0f, 1e-3f)
        << "a half turn about the vertical axis";
    // The renderer's material is compared by colour and by pointer: it must be grey, yet must not
    // be the shared asset, or tinting one enemy would tint the others using it.
    EXPECT_EQ(facade.SkinnedMeshRenderer->MaterialAt(0)->GetColor("_Color"), DeadColor);
    EXPECT_NE(facade.SkinnedMeshRenderer->MaterialAt(0), magnet->deadMaterial.get()) << "a grey copy";
    EXPECT_EQ(magnet->deadMaterial->GetColor("_Color"), Color{}) << "the shared material keeps its colour";
    EXPECT_TRUE(IsInvoking(facade.EnemyController.Get(), "DestroyMe"));
    Frames(1);
    // Checked one frame after the throw, so the removal of the component has had time to take
    // effect.
    EXPECT_EQ(enemy.GetComponent<InteractableItem>(), nullptr);

    // DestroyMe after 5 s, its DestroyFX 4 s later.
    while (IsInvoking(facade.EnemyController.Get(), "DestroyMe")) {
        Frames(1);
    }
    EXPECT_NEAR(world->GetTime().Now() - thrownAt, 5.0, 0.021);
    EXPECT_EQ(enemy.Layer(), 8);
    EXPECT_TRUE(Param(enemy, "dead"));
    // The Ref turns false once the object is destroyed, which the raw reference could not show.
    // From then on neither enemy nor facade may be used.
    const Ref<SceneObject> handle(&enemy);
    while (handle) {
        Frames(1);
    }
    // The two delays add up to 5 + 4 = 9 s. Each may be late by one frame, hence a tolerance of
    // about two.
    EXPECT_NEAR(world->GetTime().Now() - thrownAt, 9.0, 0.041);
    EXPECT_NE(world->Find("DestroyFX"), nullptr);
}

TEST_F(MagnetAreaControllerTest, HeldObjectsThatAreGoneAreSkipped) {
    std::vector<SceneObject*> enemies = Enemies(2);
    SceneObject& box = *Boxes(1)[0];
    Take(*enemies[0]);
    Take(*enemies[1]);
    Take(box);
    world->Destroy(*enemies[0]);
    world->Destroy(box);
    // The frame lets the destruction take effect, so the magnet's lists now hold references to
    // objects that are gone.
    Frames(1);
    // Calling Boost directly avoids the 39 takes and makes it walk the list with the dead entry in
    // front of the living one.
    magnet->Boost();
    EXPECT_TRUE(
        IsIn(magnet->poweredMovePointsEnemy, enemies[1]->GetComponent<EnemyController>()->moveTarget));
    magnet->Throw();
    // A speed of 50 along x, not z, shows that the throw used the point assigned by the boost.
    EXPECT_NEAR(enemies[1]->GetComponent<Rigidbody>()->Velocity().x, 50.0f, 1e-4f)
        << "powered points face +X";
    EXPECT_TRUE(magnet->enemies.empty());
}

TEST_F(MagnetAreaControllerTest, ThePoweredMagnetKnocksOnlyEnemiesAlongItsForwardAxis) {
    SceneObject& powered = *magnet->poweredMagnet;
    // The magnet is turned to +X so that a push along its own forward axis differs from one along
    // the world's z axis.
    powered.GetTransform().SetRotation(Math::LookRotation({1.0f, 0.0f, 0.0f}));
    auto& knocker = powered.AddComponent<PoweredMagnetAreaController>();
    SceneObject& enemy = *Enemies(1)[0];
    SceneObject& box = *Boxes(1)[0];
    // Read before the contact, because the box has been under gravity for a frame and its velocity
    // need not be zero.
    const Vector3 falling = box.GetComponent<Rigidbody>()->Velocity();
    Touch(knocker, box);
    EXPECT_EQ(box.GetComponent<Rigidbody>()->Velocity(), falling);
    EXPECT_EQ(HapticCount(HapticKind::MediumImpact), 0);
    Touch(knocker, enemy);
    // Comparing the distance between the vectors covers the three components at once, so a
    // sideways or upward part in the push would fail too.
    EXPECT_NEAR(glm::distance(enemy.GetComponent<Rigidbody>()->Velocity(), Vector3{15.0f, 0.0f, 0.0f}), 0.0f,
                1e-4f);
    EXPECT_EQ(HapticCount(HapticKind::MediumImpact), 1);
}

} // namespace
