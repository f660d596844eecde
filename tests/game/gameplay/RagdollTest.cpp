/*
 * Checks how a character switches between passive body parts and a falling ragdoll, and how
 * collider shapes are carried from one ragdoll to another. PrepareRagdollData fills the handler's
 * RagdollData list, whose records tie a collider to an optional rigid body and joint; enabling,
 * disabling and pushing then act on those parts. A small hand-built skeleton serves the exact
 * checks, and the last test drops the shipped character template onto a floor. Expectations
 * address parts by index, so they depend on the order in which the parts are collected.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SetupError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameModules.h"
#include "game/gameplay/RagdollHandler.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class RagdollTest : public testing_support::WorldFixture {
protected:
    RagdollTest() : WorldFixture(GameModules()) {
        // As the project settings have it: a character's own capsule and its body parts never meet.
        auto settings = std::make_shared<PhysicsSettings>();
        settings->SetLayersMeet(CharacterLayer, PartLayer, false);
        PhysicsSystem::Of(*world).SetSettings(settings);
    }
    static constexpr int CharacterLayer = 9;
    static constexpr int PartLayer = 10;

    // Root (character capsule, animator, handler) > Hips (box, body 3 kg) >
    // Spine (capsule, body 1 kg, joint to Hips); Root > Prop (box only);
    // Root > Feeler (character capsule only). The records are authored
    // enabled and dynamic, as a careless template might store them.
    RagdollHandler& Character(const std::string& name = "Root") {
        // The scope object lives until the return, so the whole hierarchy is built, and its parts
        // collected, inside it.
        World::ConstructionScope scope(*world);
        SceneObject& root = world->CreateObject(name);
        root.SetLayer(CharacterLayer);
        root.AddComponent<CharacterController>();
        root.AddComponent<Animator>();
        SceneObject& hips = world->CreateObject("Hips", &root.GetTransform());
        hips.SetLayer(PartLayer);
        // Local to the root, as the spine's 0.4 is local to the hips: with the root at the origin
        // the hips start at y = 1.0 and the spine at 1.4. The falling test measures against that
        // 1.0.
        hips.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        hips.AddComponent<BoxCollider>().SetSize({0.4f, 0.3f, 0.3f});
        hips.AddComponent<Rigidbody>().SetMass(3.0f);
        SceneObject& spine = world->CreateObject("Spine", &hips.GetTransform());
        spine.SetLayer(PartLayer);
        spine.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        CapsuleCollider& spineShape = spine.AddComponent<CapsuleCollider>();
        spineShape.SetRadius(0.15f);
        spineShape.SetHeight(0.5f);
        // The mass is left alone here, so the two bodies differ in mass and the push test can tell
        // a velocity change from an impulse.
        spine.AddComponent<Rigidbody>();
        spine.AddComponent<CharacterJoint>().SetConnectedBody(hips.GetComponent<Rigidbody>());
        // A part with a collider but no body or joint. It is why loops over the records must test
        // Rigidbody before using it.
        world->CreateObject("Prop", &root.GetTransform()).AddComponent<BoxCollider>();
        SceneObject& feeler = world->CreateObject("Feeler", &root.GetTransform());
        feeler.SetLayer(CharacterLayer);
        feeler.AddComponent<CharacterController>();
        RagdollHandler& handler = root.AddComponent<RagdollHandler>();
        // Runs after the last part is added, because the list holds only what exists when it is
        // collected. Callers can then index it at once: 0 is Hips, 1 is Spine, 2 is Prop.
        handler.PrepareRagdollData();
        return handler;
    }
};

// Spine is a child of Hips while Prop is Hips' sibling, so the order tells the walks apart: depth
// first gives Hips, Spine, Prop, where breadth first would give Hips, Prop, Spine. The controllers
// on Root and Feeler must add no records.
TEST_F(RagdollTest, PrepareCollectsPartsDepthFirstLeavingOutCharacterControllers) {
    RagdollHandler& handler = Character();
    // Fatal on failure, since the lines below index records 0 to 2.
    ASSERT_EQ(handler.RagdollData.size(), 3u);
    const char* names[] = {"Hips", "Spine", "Prop"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(handler.RagdollData[i].Collider->GetSceneObject().Name(), names[i]);
    }
    EXPECT_TRUE(handler.RagdollData[0].Rigidbody);
    // The joint sits on the spine and only points at the hips, so the hips' own record has none.
    EXPECT_FALSE(handler.RagdollData[0].Joint);
    EXPECT_TRUE(handler.RagdollData[1].Joint);
    EXPECT_FALSE(handler.RagdollData[2].Rigidbody);
}

TEST_F(RagdollTest, ACharacterIsPassiveFromCreationWhateverItsTemplateStored) {
    RagdollHandler& handler = Character();
    for (const RagdollData& part : handler.RagdollData) {
        EXPECT_FALSE(part.Collider->Enabled()) << part.Collider->Name();
        if (part.Rigidbody) {
            EXPECT_TRUE(part.Rigidbody->IsKinematic()) << part.Collider->Name();
        }
    }
    EXPECT_TRUE(handler._animator);
    // The root's controller is not among the records, so making the parts passive must leave it
    // enabled.
    EXPECT_TRUE(handler.GetComponent<CharacterController>()->Enabled());
    // Kinematic parts follow the character around.
    handler.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    StepFrames(5);
    // The hips have no x offset from the root, so their x must equal the root's 5 after the move.
    EXPECT_NEAR(handler.RagdollData[0].Collider->GetTransform().Position().x, 5.0f, 1e-5f);
}

TEST_F(RagdollTest, EnablingStopsTheAnimatorAndFreesEveryPartFromRestAndDisablingLeavesTheAnimatorOff) {
    RagdollHandler& handler = Character();
    StepFrames(2);
    // Plants a leftover velocity, so the zero check after enabling shows that motion is cleared
    // and not merely absent.
    handler.RagdollData[1].Rigidbody->SetVelocity({3.0f, 0.0f, 0.0f});
    handler.EnableRagdoll();
    EXPECT_FALSE(handler._animator->Enabled());
    for (const RagdollData& part : handler.RagdollData) {
        EXPECT_TRUE(part.Collider->Enabled());
        if (part.Rigidbody) {
            EXPECT_FALSE(part.Rigidbody->IsKinematic());
            // Read before any frame is stepped, as gravity would already have changed the velocity
            // of a freed body.
            EXPECT_EQ(part.Rigidbody->Velocity(), Vector3{0.0f});
        }
    }
    StepFrames(30);
    // The hips began at y = 1.0 and this test places no floor, so a freed body must have dropped
    // more than 0.1 by now.
    EXPECT_LT(handler.RagdollData[0].Collider->GetTransform().Position().y, 0.9f);
    handler.DisableRagdoll();
    // Disabling makes the parts passive again but does not restart animation; a caller that wants
    // it back must enable the animator itself.
    EXPECT_FALSE(handler._animator->Enabled());
    EXPECT_TRUE(handler.RagdollData[0].Rigidbody->IsKinematic());
    EXPECT_FALSE(handler.RagdollData[2].Collider->Enabled());
}

TEST_F(RagdollTest, APushChangesEveryPartsVelocityByTheSameVectorWhateverItsMass) {
    RagdollHandler& handler = Character();
    handler.EnableRagdoll();
    handler.ApplyForceToAllBodyParts(2.0f, {0.0f, 1.0f, 0.0f});
    for (const RagdollData& part : handler.RagdollData) {
        if (part.Rigidbody) {
            // Strength 2 along (0, 1, 0) must give (0, 2, 0) to the 3 kg hips and the lighter
            // spine alike. An impulse divided by mass would give the hips only about 0.67. No
            // frame is stepped in between, so gravity has no part in the value.
            EXPECT_EQ(part.Rigidbody->Velocity(), (Vector3{0.0f, 2.0f, 0.0f})) << part.Rigidbody->Mass();
        }
    }
}

TEST_F(RagdollTest, ColliderValuesAreCopiedByExactKindOnly) {
    SceneObject& object = world->CreateObject("Parts");
    CapsuleCollider& target = object.AddComponent<CapsuleCollider>();
    // Copying shapes needs only the record's collider, so the body and joint may be null.
    RagdollData record(&target, nullptr, nullptr);
    SceneObject& source = world->CreateObject("Source");
    CapsuleCollider& capsule = source.AddComponent<CapsuleCollider>();
    capsule.SetCenter({1.0f, 2.0f, 3.0f});
    capsule.SetHeight(4.0f);
    capsule.SetDirection(2);
    capsule.SetRadius(0.7f);
    record.CopyColliderValuesFrom(capsule);
    EXPECT_EQ(target.Center(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(target.Height(), 4.0f);
    EXPECT_EQ(target.Direction(), 2);
    EXPECT_EQ(target.Radius(), 0.7f);
    // A mesh copies nothing; a sphere onto a capsule leaves it unchanged.
    MeshCollider& mesh = source.AddComponent<MeshCollider>();
    // A sphere also has a radius, so copying by shared properties would turn the capsule's 0.7
    // into 3.
    SphereCollider& sphere = source.AddComponent<SphereCollider>();
    sphere.SetRadius(3.0f);
    record.CopyColliderValuesFrom(mesh);
    record.CopyColliderValuesFrom(sphere);
    EXPECT_EQ(target.Radius(), 0.7f);
    EXPECT_EQ(target.Center(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(RagdollTest, CopyingFromAnotherRagdollAddsMissingCollidersOfTheSameKindAndCopiesShapes) {
    RagdollHandler& source = Character("Source");
    // Differs from the 0.5 that Character sets, so the copy is shown to take the source's present
    // shape.
    source.RagdollData[1].Collider->GetComponent<CapsuleCollider>()->SetHeight(0.9f);
    // The same skeleton without the spine's capsule.
    SceneObject& root = world->CreateObject("Copy");
    SceneObject& hips = world->CreateObject("Hips", &root.GetTransform());
    hips.AddComponent<BoxCollider>();
    world->CreateObject("Spine", &hips.GetTransform());
    world->CreateObject("Prop", &root.GetTransform()).AddComponent<BoxCollider>();
    RagdollHandler& copy = root.AddComponent<RagdollHandler>();
    // The list is never prepared by hand here. Three records afterwards, the spine among them,
    // mean the copy collects the parts again once the missing capsule has been added.
    copy.CopyFromOtherRagdollHandler(source);
    ASSERT_EQ(copy.RagdollData.size(), 3u);
    // The cast succeeds only if the added collider is a capsule like the source's, not just some
    // collider.
    auto* spine = dynamic_cast<CapsuleCollider*>(copy.RagdollData[1].Collider.Get());
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->Height(), 0.9f);
    EXPECT_EQ(copy.RagdollData[0].Collider->GetComponent<BoxCollider>()->Size(), (Vector3{0.4f, 0.3f, 0.3f}));
    // Rigid bodies and joints are not copied.
    EXPECT_FALSE(copy.RagdollData[1].Rigidbody);
}

TEST_F(RagdollTest, CopyingStopsAtAPartWithNoObjectOfItsNameOrWithMoreRecordsHere) {
    RagdollHandler& source = Character("Source");
    SceneObject& root = world->CreateObject("Partial");
    // Only the first of the source's three parts has a counterpart, so the copy handles Hips and
    // then fails at Spine.
    world->CreateObject("Hips", &root.GetTransform());
    RagdollHandler& partial = root.AddComponent<RagdollHandler>();
    EXPECT_THROW(partial.CopyFromOtherRagdollHandler(source), SetupError);
    // The collider added before the missing part stays; the list was not rebuilt.
    EXPECT_NE(root.GetTransform().GetChild(0)->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(partial.RagdollData.empty());

    SceneObject& larger = world->CreateObject("Larger");
    // All three source names are found here, so the failure can come only from the extra record:
    // four here against three in the source.
    for (const char* name : {"Hips", "Spine", "Prop", "Extra"}) {
        world->CreateObject(name, &larger.GetTransform()).AddComponent<SphereCollider>();
    }
    RagdollHandler& handler = larger.AddComponent<RagdollHandler>();
    try {
        handler.CopyFromOtherRagdollHandler(source);
        ADD_FAILURE() << "expected an error for the fourth record";
    } catch (const SetupError& error) {
        // Both failures throw SetupError, so the text is checked to tell a surplus of records from
        // a missing object.
        EXPECT_NE(std::string(error.what()).find("more than the 3"), std::string::npos) << error.what();
    }
    // The error leaves the four records in place; it does not empty the list.
    EXPECT_EQ(handler.RagdollData.size(), 4u);
}

TEST_F(RagdollTest, TheCharacterTemplateStandsPassiveAndFallsAsARagdoll) {
    AssetDatabase assets(LODESTONE_ASSETS_DIR);
    // Replaces the fixture's hand-made settings with the project's own, so the shipped template
    // runs under its real layer rules.
    PhysicsSystem::Of(*world).SetSettings(assets.Load<PhysicsSettings>("settings/Physics.json"));
    SceneObject& floor = world->CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    // One unit thick and centred at y = -0.5, so the top lies at y = 0, the level the height
    // checks below assume.
    floor.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    SceneObject& character = Instantiate(*world, *assets.Load<Template>("templates/Character.json"));
    RagdollHandler& handler = *character.GetComponent<RagdollHandler>();
    ASSERT_EQ(handler.RagdollData.size(), 15u);
    Transform* armature = character.GetTransform().Find("Armature");
    ASSERT_NE(armature, nullptr);
    const Transform* head = armature->Find("Hips/Spine/Chest/Neck/Head");
    ASSERT_NE(head, nullptr);
    StepFrames(30);
    // Taken after 30 frames while still passive: a character that sagged or fell before being
    // enabled would fail the next check.
    const float standingHead = head->Position().y;
    EXPECT_GT(standingHead, 1.4f);

    handler.EnableRagdoll();
    StepFrames(240);
    const Vector3 hips = armature->Find("Hips")->Position();
    // Down on the floor, limbs still joined: every part within reach of the hips.
    EXPECT_LT(head->Position().y, 0.6f);
    EXPECT_GT(hips.y, 0.0f);
    for (const RagdollData& part : handler.RagdollData) {
        const Vector3 p = part.Collider->GetTransform().Position();
        // A limb whose joint came apart could drift away from the hips, which the height checks
        // alone would not notice.
        EXPECT_LT(glm::distance(p, hips), 1.3f) << part.Collider->Name();
        // Allows a part's origin to sink 0.05 below the floor's top, but not to fall through it.
        EXPECT_GT(p.y, -0.05f) << part.Collider->Name();
    }
}

} // namespace
