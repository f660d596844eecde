/*
 * Plays the shipped environment box, glass, water and enemy templates against each other and
 * checks who dies, what breaks and when the game is won. Tests place templates on the fixture's
 * floor, step frames until a contact shows its effect, then inspect layers, components, pending
 * delayed calls and the pack's list. The win depends on statics: an emptied pack lowers PackCount,
 * and gameWin rises once no pack is left. The last test needs no world and drives that rule
 * directly.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameModules.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/EnvBox.h"
#include "game/gameplay/GlassFracture.h"
#include "game/gameplay/InteractableItem.h"
#include "game/ui/UImanager.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/support/WorldFixture.h"

#include "engine/fx/ParticleSystem.h"
#include "game/gameplay/Splash.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// The shipped prop, enemy and pack templates on a floor, with the game's layer matrix.
class PropsTest : public testing_support::WorldFixture {
protected:
    PropsTest() : WorldFixture(GameModules()), assets(LODESTONE_ASSETS_DIR) {
        // Set before anything is placed, so every contact in a test follows the game's matrix.
        PhysicsSystem::Of(*world).SetSettings(assets.Load<PhysicsSettings>("settings/Physics.json"));
        SceneObject& floor = world->CreateObject("Floor");
        // The box is 1 m high and centred at -0.5, which puts the floor's surface at y = 0.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        // PackCount and gameWin are static and outlive a world; the tests count on them starting
        // at 0 and false.
        game_tests::ResetPlayStateFlags();
    }
    SceneObject& Place(const char* path, Vector3 position, Transform* parent = nullptr) {
        SceneObject& placed = Instantiate(*world, *assets.Load<Template>(path), parent);
        // Set after parenting and in world space, so Pack can pass `position + offset` for an
        // enemy that is a child of the pack.
        placed.GetTransform().SetPosition(position);
        return placed;
    }
    // A pack at `position` whose enemies stand at the given offsets.
    EnemyPackController& Pack(Vector3 position, std::initializer_list<Vector3> offsets) {
        SceneObject& pack = Place("templates/Pack.json", position);
        for (const Vector3& offset : offsets) {
            Place("templates/Enemy.json", position + offset, &pack.GetTransform());
        }
        return *pack.GetComponent<EnemyPackController>();
    }
    // `index` follows the order of the offsets given to Pack, which adds the enemies as children
    // one by one.
    static SceneObject& Member(EnemyPackController& pack, int index) {
        return pack.GetTransform().GetChild(index)->GetSceneObject();
    }
    // Compares addresses, since enemies made from one template are otherwise alike.
    static bool InPack(const EnemyPackController& pack, const SceneObject& enemy) {
        for (const Ref<SceneObject>& member : pack.enemies) {
            if (member.Get() == &enemy) {
                return true;
            }
        }
        return false;
    }
    // What a prop's kill leaves on the enemy, apart from the timing of its removal.
    static void ExpectKilled(SceneObject& enemy) {
        // Call this after a whole frame has run: the marker checked last must already be gone, not
        // merely marked for destruction. Magnet pushes only marked bodies, so losing it also takes
        // the dead enemy out of a field's pull. Layer 8 is the matrix's "Dead", which meets
        // neither the player nor other enemies.
        EnemyFacade& facade = *enemy.GetComponent<EnemyFacade>();
        EXPECT_EQ(enemy.Layer(), 8);
        EXPECT_FALSE(facade.EnemyController->Enabled());
        EXPECT_FALSE(facade.NavMeshAgent->Enabled());
        EXPECT_EQ(facade.SkinnedMeshRenderer->MaterialAt(0)->Name(), "EnemyDead (Instance)");
        const Color deadTint{0.3f, 0.3f, 0.3f, 1.0f};
        EXPECT_EQ(facade.SkinnedMeshRenderer->MaterialAt(0)->GetColor("_Color"), deadTint);
        EXPECT_EQ(enemy.GetComponent<InteractableItem>(), nullptr);
    }
    static void ExpectAlive(SceneObject& enemy) {
        EXPECT_EQ(enemy.Layer(), 9);
        EXPECT_TRUE(enemy.GetComponent<EnemyController>()->Enabled());
        EXPECT_NE(enemy.GetComponent<InteractableItem>(), nullptr);
    }
    // Steps at least one frame and then on until `done` holds, at most a second's worth; returns
    // whether it came to hold.
    template <typename Done> bool StepUntil(Done done) {
        // The frame comes before the first check because a condition such as "not in the pack"
        // could hold before any component has run. The limit is 60 frames.
        int frame = 0;
        do {
            StepFrames(1);
        } while (!done() && ++frame < 60);
        // `done` is evaluated once more here, so it must have no side effects.
        return done();
    }
    AssetDatabase assets;
};

TEST_F(PropsTest, AnEnvironmentBoxKillsTheEnemyThatTouchesItAndHandsItToDestroyMeFiveSecondsLater) {
    // The second enemy, 6 m away, keeps the pack from emptying, so this kill must not win the
    // game.
    EnemyPackController& pack = Pack({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}});
    SceneObject& doomed = Member(pack, 0);
    SceneObject& bystander = Member(pack, 1);
    // Overlapping the doomed enemy's body from the first step on.
    Place("templates/EnvBox.json", {0.0f, 0.6f, 0.8f});
    ASSERT_TRUE(StepUntil([&] { return !InPack(pack, doomed); }));
    EXPECT_EQ(pack.enemies.size(), 1u);
    ExpectKilled(doomed);
    ExpectAlive(bystander);
    EXPECT_EQ(EnemyPackController::PackCount, 1) << "the pack still has an enemy";
    EXPECT_FALSE(UImanager::gameWin);

    EnemyController& controller = *doomed.GetComponent<EnemyController>();
    EXPECT_TRUE(IsInvoking(&controller, "DestroyMe")) << "disabling the controller keeps the delayed call";
    // The two waits straddle the five seconds. After 4.9 s DestroyMe has not run, so DestroyFX is
    // not scheduled; after 5.1 s DestroyMe is used up and DestroyFX is pending in its place.
    StepSeconds(4.9f);
    EXPECT_FALSE(IsInvoking(&controller, "DestroyFX"));
    StepSeconds(0.2f);
    EXPECT_FALSE(IsInvoking(&controller, "DestroyMe"));
    EXPECT_TRUE(IsInvoking(&controller, "DestroyFX")) << "DestroyMe ran 5 s after the touch";
}

TEST_F(PropsTest, AnEnvironmentBoxThatKillsTheLastEnemyWinsThroughThePack) {
    EnemyPackController& pack = Pack({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}});
    Place("templates/EnvBox.json", {0.0f, 0.6f, 0.8f});
    // PackCount is read after one frame, once the pack has counted itself in and before it can
    // count itself out.
    StepFrames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 1) << "the pack counted itself in";
    ASSERT_TRUE(StepUntil([&] { return pack.enemies.empty(); }));
    // One more frame lets the pack notice that its list is empty and lower the count.
    StepFrames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 0) << "the emptied pack counted itself out";
    EXPECT_TRUE(UImanager::gameWin);
}

TEST_F(PropsTest, AThrownBoxBreaksTheGlassWithoutKillingAnything) {
    EnemyPackController& pack = Pack({6.0f, 0.0f, 3.0f}, {{0.0f, 0.0f, 0.0f}});
    SceneObject& glass = Place("templates/Glass.json", {0.0f, 0.0f, 3.0f});
    GlassFracture& fracture = *glass.GetComponent<GlassFracture>();
    // The Ref turns false once the model is destroyed, which a plain reference could not show.
    const Ref<SceneObject> intact = fracture.glass;
    SceneObject& box = Place("templates/Box.json", {0.0f, 1.0f, 0.0f});
    StepFrames(1);
    EXPECT_TRUE(intact) << "an untouched pane stays whole";
    // VelocityChange ignores the box's mass: at 20 m/s it covers the 3 m to the pane in about 0.15
    // s, well within StepUntil's second.
    box.GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 20.0f}, ForceMode::VelocityChange);
    EXPECT_TRUE(StepUntil([&] { return !intact; })) << "the intact model is destroyed";
    EXPECT_TRUE(fracture.glassFracture->ActiveSelf());
    EXPECT_FALSE(fracture.boxCollider->Enabled());
    ExpectAlive(Member(pack, 0));
    EXPECT_EQ(pack.enemies.size(), 1u);
    EXPECT_EQ(box.Layer(), 12) << "the box itself is not changed";
    EXPECT_FALSE(UImanager::gameWin);
}

TEST_F(PropsTest, AnEnemyThatHitsTheGlassDiesAndBreaksIt) {
    EnemyPackController& pack = Pack({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}});
    SceneObject& enemy = Member(pack, 0);
    // The pane stands 0.3 m from the enemy's centre, so they touch without either being thrown.
    GlassFracture& fracture =
        *Place("templates/Glass.json", {0.0f, 0.0f, 0.3f}).GetComponent<GlassFracture>();
    const Ref<SceneObject> intact = fracture.glass;
    ASSERT_TRUE(StepUntil([&] { return !InPack(pack, enemy); }));
    ExpectKilled(enemy);
    EXPECT_TRUE(IsInvoking(enemy.GetComponent<EnemyController>(), "DestroyMe"));
    StepFrames(1);
    EXPECT_FALSE(intact) << "destroyed at the end of the frame of the touch";
    EXPECT_TRUE(fracture.glassFracture->ActiveSelf());
    EXPECT_FALSE(fracture.boxCollider->Enabled());
    EXPECT_FALSE(UImanager::gameWin) << "another enemy of the pack is left";
}

// Water, placed first, joins physics before everything else here, so its contacts are delivered
// first: what drowns is already marked for destruction when its other contact of the step arrives.
TEST_F(PropsTest, AnEnemyDrowningInTheStepItTouchesAnotherStillKillsIt) {
    Place("templates/Water.json", {0.0f, 0.0f, 0.0f});
    // The thrown one stands in the water at its edge; the standing one just beyond it, touching.
    EnemyPackController& pack = Pack({0.0f, 0.0f, 0.0f}, {{2.9f, -0.1f, 0.0f}, {3.4f, 0.0f, 0.0f}});
    SceneObject& thrown = Member(pack, 0);
    SceneObject& standing = Member(pack, 1);
    // Layer 14 is "HeldEnemy", which is what makes this enemy count as thrown. Two on the "Enemy"
    // layer do not meet, so without this line the neighbours would never touch.
    thrown.SetLayer(14);
    const Ref<SceneObject> drowning(thrown);
    ASSERT_TRUE(StepUntil([&] { return !drowning; })) << "drowned";
    EXPECT_FALSE(InPack(pack, standing));
    EXPECT_EQ(standing.Layer(), 8);
    EXPECT_FALSE(standing.GetComponent<EnemyController>()->Enabled());
    // DestroyFX is already pending here, without the five-second DestroyMe wait that follows a
    // prop's kill.
    EXPECT_TRUE(IsInvoking(standing.GetComponent<EnemyController>(), "DestroyFX"));
}

TEST_F(PropsTest, ABoxFallingIntoWaterInTheStepItHitsTheGlassStillBreaksIt) {
    // Placed first again, so the water's contact marks the box for destruction before its contact
    // with the pane is delivered.
    Place("templates/Water.json", {0.0f, 0.0f, 0.0f});
    GlassFracture& fracture =
        *Place("templates/Glass.json", {0.0f, 0.0f, 0.45f}).GetComponent<GlassFracture>();
    const Ref<SceneObject> intact = fracture.glass;
    // Sunk 5 cm into the water and 10 cm into the pane.
    SceneObject& box = Place("templates/Box.json", {0.0f, 0.3f, 0.1f});
    const Ref<SceneObject> sinking(box);
    ASSERT_TRUE(StepUntil([&] { return !sinking; })) << "sunk";
    // No further frame is stepped after the box is gone, so a pane that broke any later would fail
    // this.
    EXPECT_FALSE(intact) << "the pane broke in the same frame";
    EXPECT_TRUE(fracture.glassFracture->ActiveSelf());
}

TEST_F(PropsTest, ABoxFallingIntoWaterSplashesWhereItFellIn) {
    SceneObject& water = Place("templates/Water.json", {0.0f, 0.0f, 0.0f});
    const ParticleSystem& drops = *water.GetComponent<Splash>()->effect;
    // A few frames with nothing in the water show that the drops come from the fall and not from
    // the effect starting by itself.
    StepFrames(5);
    EXPECT_EQ(drops.ParticleCount(), 0) << "still water";
    const Ref<SceneObject> sinking(Place("templates/Box.json", {1.5f, 1.0f, -0.5f}));
    ASSERT_TRUE(StepUntil([&] { return !sinking; })) << "sunk";
    EXPECT_GT(drops.ParticleCount(), 0);
    const Vector3 at = drops.GetTransform().Position();
    // Half a metre leaves room for drift on the way down. The x check is the one that tells this
    // spot from the water's own origin, as 0 still lies within the range allowed for z.
    EXPECT_NEAR(at.x, 1.5f, 0.5f);
    EXPECT_NEAR(at.z, -0.5f, 0.5f);
}

TEST_F(PropsTest, BrokenGlassThrowsItsShardsOutOfThePane) {
    GlassFracture& fracture =
        *Place("templates/Glass.json", {0.0f, 0.0f, 3.0f}).GetComponent<GlassFracture>();
    SceneObject& box = Place("templates/Box.json", {0.0f, 1.0f, 0.0f});
    StepFrames(1);
    box.GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 20.0f}, ForceMode::VelocityChange);
    ASSERT_TRUE(StepUntil([&] { return fracture.glassFracture->ActiveSelf(); }));
    std::vector<Vector3> before;
    // Taken in the frame the pane broke. The second loop pairs shards with these positions by
    // child order, so the children must stay the same in between.
    for (const Transform* shard : fracture.glassFracture->GetTransform().Children()) {
        before.push_back(shard->Position());
    }
    StepSeconds(0.25f);
    int index = 0;
    float spread = 0.0f;
    for (const Transform* shard : fracture.glassFracture->GetTransform().Children()) {
        const Vector3 moved = shard->Position() - before[static_cast<std::size_t>(index++)];
        // Height is left out: a shard that only drops moves in y and adds nothing. An average of
        // 0.4 m in 0.25 s means about 1.6 m/s sideways.
        spread += std::hypot(moved.x, moved.z);
    }
    EXPECT_GT(spread / static_cast<float>(before.size()), 0.4f) << "the shards fly apart instead of dropping in place";
}

// Both props read only the pack counter; neither clears a raised flag.
TEST(PropsCheckGameFinishTest, RaisesTheWinFlagOnlyWhenNoPackIsLeft) {
    struct Case {
        std::int32_t packCount;
        bool winBefore;
        bool winAfter;
    };
    // The second case starts with the flag raised while a pack remains, and it must stay raised. A
    // count of -1 wins just as 0 does.
    const Case cases[] = {{1, false, false}, {1, true, true}, {0, false, true}, {-1, false, true}};
    EnvBox envBox;
    GlassFracture glass;
    for (const Case& c : cases) {
        for (int prop = 0; prop < 2; ++prop) {
            SCOPED_TRACE(testing::Message()
                         << (prop == 0 ? "EnvBox" : "GlassFracture") << " with PackCount " << c.packCount);
            // Both statics are set again for each prop, because the first prop's call may have
            // raised the flag the second is tested on.
            EnemyPackController::PackCount = c.packCount;
            UImanager::gameWin = c.winBefore;
            prop == 0 ? envBox.CheckGameFinish() : glass.CheckGameFinish();
            EXPECT_EQ(UImanager::gameWin, c.winAfter);
            EXPECT_EQ(EnemyPackController::PackCount, c.packCount);
        }
    }
    // This test has no fixture to reset the statics, so it leaves them clean for whatever runs
    // next in the process.
    UImanager::gameWin = false;
    EnemyPackController::PackCount = 0;
}

} // namespace
