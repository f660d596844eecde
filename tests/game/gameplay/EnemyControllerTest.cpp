/*
 * Hands contacts to EnemyController directly and checks the outcome that the other body brings:
 * the player loses the game, another enemy dies along with this one, a box knocks it back, water
 * removes it, and an unrelated tag does nothing. The fixture builds a player and a pack of three,
 * and a throw goes through the magnet. Pack membership and the signs of dying change at the
 * contact itself, whereas objects are destroyed, and the packs stop, in later steps. That is why
 * many checks come before a call to Frames and others after it.
 */
#include "game/gameplay/EnemyController.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using gameplay_test::DeadColor;

class EnemyControllerTest : public gameplay_test::GameplayTest {
protected:
    EnemyControllerTest() {
        MakePlayer();
        pack = &MakePack(3);
        Frames(1);
        // Copies the members in their starting order. The pack's own list shrinks as enemies are
        // taken or die, so Member(1) goes on meaning the same enemy while pack->enemies[1] may
        // not. These plain pointers do not notice destruction; a test that waits for it takes a
        // Ref beforehand.
        for (const Ref<SceneObject>& member : pack->enemies) {
            members.push_back(member.Get());
        }
    }
    SceneObject& Member(std::size_t index) { return *members.at(index); }
    // Takes `enemy` into the magnet and throws it.
    void Throw(SceneObject& enemy) {
        magnet->OnTriggerEnter(*enemy.GetComponent<Collider>());
        magnet->Throw();
    }
    SceneObject& Water() {
        SceneObject& water = Object("Water", nullptr, {0.0f, -5.0f, 0.0f});
        water.SetTag("Water");
        water.AddComponent<BoxCollider>();
        return water;
    }
    // Walks the transforms because a search by name gives back one object, and several effects can
    // share a name.
    int Count(const std::string& name) const {
        int found = 0;
        for (Transform* transform : world->FindObjectsOfType<Transform>()) {
            found += transform->GetSceneObject().Name() == name ? 1 : 0;
        }
        return found;
    }
    // Describes an enemy just after a deadly contact. The controller is already disabled, yet its
    // delayed DestroyFX call must still be waiting, since that call is what removes the body
    // later.
    static void ExpectDying(SceneObject& enemy) {
        SCOPED_TRACE(enemy.Path());
        EnemyFacade& facade = FacadeOf(enemy);
        EXPECT_EQ(enemy.Layer(), 8);
        EXPECT_TRUE(Param(enemy, "dead"));
        EXPECT_FALSE(facade.NavMeshAgent->Enabled());
        EXPECT_FALSE(facade.EnemyController->Enabled());
        // Rotation alone is frozen, so the position stays free and the push can carry the body
        // away.
        EXPECT_EQ(facade.Rigidbody->Constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_EQ(facade.SkinnedMeshRenderer->MaterialAt(0)->GetColor("_Color"), DeadColor);
        EXPECT_TRUE(IsInvoking(facade.EnemyController.Get(), "DestroyFX"));
    }

    EnemyPackController* pack = nullptr;
    std::vector<SceneObject*> members;
};

TEST_F(EnemyControllerTest, TouchingThePlayerEndsTheGameAndStopsEveryPackNextFrame) {
    EnemyPackController& other = MakePack(2, {10.0f, 0.0f, 0.0f});
    Frames(1);
    log.Clear();
    Touch(*Member(0).GetComponent<EnemyController>(), player->GetSceneObject());
    EXPECT_EQ(log.Count("GameLost"), 1);
    EXPECT_EQ(log.Lines().front().level, LogLevel::Info);
    EXPECT_TRUE(PlayerController::playerDead);
    EXPECT_TRUE(lostPanel->ActiveSelf());
    EXPECT_FALSE(ui->InGamePanel->ActiveSelf());
    // The flag is static and so shared by all packs, which is how a touch in one pack also stops
    // the other.
    EXPECT_TRUE(EnemyPackController::isGameFinish);
    EXPECT_TRUE(FacadeOf(Member(0)).NavMeshAgent->Enabled()) << "the packs stop in their own step";

    // Raises "walk" on some members of both packs, so that finding it false after the frame shows
    // that the packs cleared it.
    for (SceneObject* member : {&Member(0), &Member(2), other.enemies[1].Get()}) {
        FacadeOf(*member).enemyAnimator->SetBool("walk", true);
    }
    Frames(1);
    for (EnemyPackController* stopped : {pack, &other}) {
        for (const Ref<SceneObject>& member : stopped->enemies) {
            EXPECT_FALSE(Param(*member, "move"));
            EXPECT_FALSE(Param(*member, "walk"));
            EXPECT_FALSE(FacadeOf(*member).NavMeshAgent->Enabled());
        }
    }
}

TEST_F(EnemyControllerTest, AThrownEnemyAndTheOneItHitsBothDie) {
    SceneObject& thrown = Member(0);
    SceneObject& standing = Member(1);
    Throw(thrown);
    // Taken before the contact because the thrown enemy is already moving. The push adds to that
    // velocity, so the check further down compares the difference.
    const Vector3 flying = thrown.GetComponent<Rigidbody>()->Velocity();
    // The physics step calls the hook on both sides of the contact.
    Touch(*thrown.GetComponent<EnemyController>(), standing);
    // One contact makes two calls, yet the checks below expect a single push for each body and a
    // single removal from the pack.
    Touch(*standing.GetComponent<EnemyController>(), thrown);

    ASSERT_EQ(pack->enemies.size(), 1u) << "the standing one left its pack, the thrown one left when taken";
    EXPECT_EQ(pack->enemies[0].Get(), &Member(2));
    ExpectDying(thrown);
    ExpectDying(standing);
    // Each is pushed backwards along its own axis and up along the other's: the standing
    // one faces +Z, the thrown one was turned to face -Z; both stand upright.
    EXPECT_NEAR(glm::distance(standing.GetComponent<Rigidbody>()->Velocity(), Vector3{0.0f, 10.0f, -20.0f}),
                0.0f, 1e-3f);
    EXPECT_NEAR(
        glm::distance(thrown.GetComponent<Rigidbody>()->Velocity() - flying, Vector3{0.0f, 10.0f, 20.0f}),
        0.0f, 1e-3f);

    // A Ref turns false when its object is destroyed, so these handles can be tested after the
    // plain references have become invalid.
    const Ref<SceneObject> first(&thrown);
    const Ref<SceneObject> second(&standing);
    Frames(1);
    // The component is removed with a delay as well, so it is looked for after a frame has passed.
    EXPECT_EQ(standing.GetComponent<InteractableItem>(), nullptr);
    // A frame lasts 0.02 s. Together with the one above this makes 99 frames, or 1.98 s, just
    // before the removal; two more reach 2.02 s, just after it.
    Frames(98);
    EXPECT_TRUE(first && second);
    Frames(2);
    EXPECT_FALSE(first || second) << "removed 2 s after the contact";
    EXPECT_GE(Count("DestroyFX"), 2);
}

// The dead share one grey copy of the material they wore: no enemy's colour reaches another's.
TEST_F(EnemyControllerTest, EnemiesKilledTogetherTurnGreyApart) {
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    auto worn = std::make_shared<Material>();
    worn->SetColor("_Color", blue);
    EnemyPackController& other = MakePack(3, {10.0f, 0.0f, 0.0f});
    // Gives all members the same material object before the pack's first frame, so a change made
    // directly to it would show on the living enemy too.
    for (Transform* child : other.GetTransform().Children()) {
        FacadeOf(child->GetSceneObject()).SkinnedMeshRenderer->SetSharedMaterial(worn);
    }
    Frames(1);
    SceneObject& first = *other.enemies[0];
    SceneObject& second = *other.enemies[1];
    SceneObject& living = *other.enemies[2];
    // A single call is enough to turn both enemies grey; the other side's call is left out here.
    Touch(*first.GetComponent<EnemyController>(), second);
    const auto colourOf = [](SceneObject& enemy) {
        return FacadeOf(enemy).SkinnedMeshRenderer->MaterialAt(0)->GetColor("_Color");
    };
    EXPECT_EQ(colourOf(first), DeadColor);
    EXPECT_EQ(colourOf(second), DeadColor);
    EXPECT_EQ(colourOf(living), blue);
    EXPECT_EQ(worn->GetColor("_Color"), blue) << "the shared material keeps its colour";

    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // GetMaterial gives this renderer a copy of its own before the colour changes, so the grey
    // material that the second enemy wears is not touched.
    FacadeOf(first).SkinnedMeshRenderer->GetMaterial().SetColor("_Color", red);
    EXPECT_EQ(colourOf(first), red);
    EXPECT_EQ(colourOf(second), DeadColor) << "one dead enemy's own colour stays its own";
}

TEST_F(EnemyControllerTest, ABoxKnocksAnEnemyBackAlongItsOwnAxes) {
    struct Case {
        float yaw;
        Vector3 velocity;
    };
    // The push is 20 backwards and 10 up in the enemy's own axes. At yaw 0 it faces +Z, which
    // gives -20 on z; at yaw 90 it faces +X, and the same push gives -20 on x.
    const Case cases[] = {{0.0f, {0.0f, 10.0f, -20.0f}}, {90.0f, {-20.0f, 10.0f, 0.0f}}};
    SceneObject& box = MakeBox({0.0f, 0.0f, -30.0f}).GetSceneObject();
    Frames(1);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].yaw);
        SceneObject& enemy = Member(i);
        enemy.GetTransform().SetRotation(Math::AngleAxis(cases[i].yaw, Math::Up()));
        Touch(*enemy.GetComponent<EnemyController>(), box);
        ExpectDying(enemy);
        EXPECT_NEAR(glm::distance(enemy.GetComponent<Rigidbody>()->Velocity(), cases[i].velocity), 0.0f,
                    1e-3f);
        // Each pass takes one enemy out of the pack of three: 2 remain after the first and 1 after
        // the second.
        EXPECT_EQ(pack->enemies.size(), 2u - i);
    }
    Frames(1);
    EXPECT_EQ(Member(0).GetComponent<InteractableItem>(), nullptr);

    // An enemy without a parent is not knocked out by boxes.
    SceneObject& loose = Member(2);
    loose.GetTransform().SetParent(nullptr);
    Touch(*loose.GetComponent<EnemyController>(), box);
    EXPECT_TRUE(loose.GetComponent<EnemyController>()->Enabled());
    EXPECT_EQ(loose.Layer(), 0);
}

TEST_F(EnemyControllerTest, WaterRemovesAnEnemyAtOnceWithItsEffect) {
    SceneObject& enemy = Member(1);
    // Turned away from the identity so that the last check can tell that the effect does not take
    // over the enemy's rotation, only its position.
    enemy.GetTransform().SetRotation(Math::AngleAxis(40.0f, Math::Up()));
    const Vector3 at = enemy.GetTransform().Position();
    Touch(*enemy.GetComponent<EnemyController>(), Water());
    EXPECT_EQ(pack->enemies.size(), 2u);
    const Ref<SceneObject> handle(&enemy);
    Frames(1);
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
    SceneObject* effect = world->Find("DeadFX");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), at);
    EXPECT_EQ(effect->GetTransform().Rotation(), Math::Identity());
}

TEST_F(EnemyControllerTest, AFailingOutcomeIsLoggedAndKeepsWhatWasDone) {
    // A thrown enemy's pack is gone: the box outcome fails at its first step.
    SceneObject& thrown = Member(0);
    Throw(thrown);
    SceneObject& box = MakeBox({0.0f, 0.0f, -30.0f}).GetSceneObject();
    Frames(1);
    // The thrown enemy now hangs below Level and so outlives its pack's object; what it loses is
    // the pack it refers to.
    world->Destroy(pack->GetSceneObject());
    Frames(1);
    log.Clear();
    Touch(*thrown.GetComponent<EnemyController>(), box);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Level/Enemy: enemyPackController is missing"), 1);
    EXPECT_TRUE(thrown.GetComponent<EnemyController>()->Enabled());
    // The layer is still the one that the throw left, not the 8 of a dying enemy.
    EXPECT_EQ(thrown.Layer(), 14);

    // The touched body carries no facade: this enemy's outcome stops before touching itself.
    SceneObject& fake = Object("Fake", &level->GetTransform());
    fake.SetTag("Enemy");
    fake.AddComponent<BoxCollider>();
    // Cleared before each part, so that each count covers a single failure.
    log.Clear();
    Touch(*thrown.GetComponent<EnemyController>(), fake);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "the EnemyFacade of the touched enemy Level/Fake"), 1);
    EXPECT_FALSE(Param(thrown, "dead"));

    // Water without a dead effect: the enemy leaves its pack but stays.
    EnemyPackController& other = MakePack(1, {-10.0f, 0.0f, 0.0f});
    Frames(1);
    SceneObject& swimmer = *other.enemies[0];
    // Leaving the pack comes before the effect is needed, and destroying the enemy comes after it.
    // The missing effect therefore stops the outcome between the two.
    swimmer.GetComponent<EnemyController>()->deadFX = nullptr;
    log.Clear();
    Touch(*swimmer.GetComponent<EnemyController>(), Water());
    EXPECT_TRUE(other.enemies.empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "deadFX is missing"), 1);
    EXPECT_FALSE(swimmer.IsPendingDestroy());
}

TEST_F(EnemyControllerTest, OtherTagsHaveNoOutcome) {
    SceneObject& ground = Object("Ground", nullptr, {0.0f, -5.0f, 0.0f});
    ground.SetTag("Ground");
    ground.AddComponent<BoxCollider>();
    log.Clear();
    Touch(*Member(0).GetComponent<EnemyController>(), ground);
    // An unrelated tag is an ordinary contact and not a failure, so nothing may be logged for it.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pack->enemies.size(), 3u);
    EXPECT_TRUE(Member(0).GetComponent<EnemyController>()->Enabled());
}

} // namespace
