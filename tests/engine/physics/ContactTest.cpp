/*
 * Checks which contact hooks run, and how often, as bodies touch, part, change layer or are
 * altered by a hook while events are being delivered. Recorders write lines such as
 * box.CollisionEnter:Floor into a journal, and the tests advance the world by fixed steps and
 * count those lines. Recorders and physics settings are put in place before the first step, so
 * that the first touch is already recorded and judged by the right rules.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace physics_tests {
namespace {

using namespace engine;

class ContactTest : public PhysicsFixture {
protected:
    // Recorders share the one journal by pointer, and the label at the start of a line tells whose
    // hook ran.
    ContactRecorder& Record(SceneObject& object, const std::string& label) {
        return object.AddComponent<ContactRecorder>(&journal, label);
    }
    // Compares whole lines, so label, hook and the other object's name must all match.
    int Count(const std::string& line) const { return static_cast<int>(std::ranges::count(journal, line)); }
    std::vector<std::string> journal;
};

TEST_F(ContactTest, ATouchEntersOnceOnBothSidesAndReachesDisabledBehaviours) {
    SceneObject& floor = Floor();
    // A box rests with its centre at y = 0.5, so this one starts half a metre above the floor and
    // has to fall before it touches.
    SceneObject& box = Box("Box", {0.0f, 1.0f, 0.0f});
    Record(floor, "floor");
    Record(box, "box").SetEnabled(false);
    FixedSteps(100);
    // Still one after 100 steps: a box that stays on the floor does not enter again.
    EXPECT_EQ(Count("floor.CollisionEnter:Box"), 1);
    EXPECT_EQ(Count("box.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("box.CollisionExit:Floor"), 0);
    // Lifted off and dropped again: a second touch.
    box.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    FixedSteps(100);
    EXPECT_EQ(Count("box.CollisionExit:Floor"), 1);
    EXPECT_EQ(Count("floor.CollisionEnter:Box"), 2);
    EXPECT_EQ(Count("box.CollisionEnter:Floor"), 2);
}

TEST_F(ContactTest, TheCollisionRecordNamesTheOtherSideWithPointsNormalsAndRelativeVelocity) {
    SceneObject& floor = Floor();
    SceneObject& box = Box("Box", {0.0f, 2.0f, 0.0f});
    ContactRecorder& onFloor = Record(floor, "floor");
    ContactRecorder& onBox = Record(box, "box");
    FixedSteps(60);
    ASSERT_EQ(onBox.lastEnter.collider, floor.GetComponent<BoxCollider>());
    // The floor has a collider but no body, so the box's record carries null here, while the
    // floor's record names the box's Rigidbody.
    EXPECT_EQ(onBox.lastEnter.rigidbody, nullptr);
    EXPECT_EQ(onFloor.lastEnter.rigidbody, box.GetComponent<Rigidbody>());
    ASSERT_FALSE(onBox.lastEnter.contacts.empty());
    // Normals point towards the receiver; the box fell at about 6 m/s.
    EXPECT_GT(onBox.lastEnter.contacts[0].normal.y, 0.99f);
    EXPECT_LT(onFloor.lastEnter.contacts[0].normal.y, -0.99f);
    EXPECT_NEAR(onBox.lastEnter.contacts[0].point.y, 0.0f, 0.05f);
    // The velocity is the other side's minus the receiver's. For the box that is 0 minus a
    // downward speed, hence positive; for the floor the sign turns round.
    EXPECT_GT(onBox.lastEnter.relativeVelocity.y, 4.0f);
    EXPECT_LT(onFloor.lastEnter.relativeVelocity.y, -4.0f);
}

TEST_F(ContactTest, ATriggerReportsEachEntryOnceAlsoWhenItIsTheChildOfAMovingBody) {
    // A static volume the box falls through, and a volume carried by a body moving sideways.
    SceneObject& volume = world->CreateObject("Volume");
    volume.AddComponent<BoxCollider>().SetIsTrigger(true);
    volume.GetComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
    Record(volume, "volume");
    SceneObject& faller = Box("Faller", {0.0f, 3.0f, 0.0f}, 0.5f);
    Record(faller, "faller");

    SceneObject& carrier = Box("Carrier", {-10.0f, 20.0f, 0.0f});
    // Without gravity the carrier keeps its height, and its sensor rides 5 m above it at y = 25,
    // level with the post. At 5 m/s it covers the 10 m to the post in two seconds.
    carrier.GetComponent<Rigidbody>()->SetUseGravity(false);
    carrier.GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    SceneObject& sensor = world->CreateObject("Sensor", &carrier.GetTransform());
    sensor.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    Record(sensor, "sensor");
    SceneObject& post = world->CreateObject("Post");
    post.GetTransform().SetPosition({0.0f, 25.0f, 0.0f});
    // Kinematic, so the post does not fall away before the sensor arrives.
    post.AddComponent<Rigidbody>().SetIsKinematic(true);
    post.AddComponent<SphereCollider>();

    FixedSteps(200);
    EXPECT_EQ(Count("volume.TriggerEnter:Faller"), 1);
    EXPECT_EQ(Count("faller.TriggerEnter:Volume"), 1);
    EXPECT_EQ(Count("volume.TriggerExit:Faller"), 1);
    // The carrier's body object hears about its child volume too.
    EXPECT_EQ(Count("sensor.TriggerEnter:Post"), 1);
    EXPECT_EQ(Count("sensor.TriggerExit:Post"), 1);
    EXPECT_EQ(Count("carrier.TriggerEnter:Post"), 0);
    EXPECT_EQ(Count("sensor.TriggerEnter:Carrier"), 0);
}

TEST_F(ContactTest, ALayerChangeEndsContactsTheMatrixNoLongerAllowsAtTheNextStep) {
    auto settings = std::make_shared<PhysicsSettings>();
    // The rule holds from the start but takes effect only when the box moves to layer 9; until
    // then box and floor touch as usual.
    settings->SetLayersMeet(0, 9, false);
    Physics().SetSettings(settings);
    SceneObject& floor = Floor();
    SceneObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Record(box, "box");
    Record(floor, "floor");
    FixedSteps(10);
    ASSERT_EQ(Count("box.CollisionEnter:Floor"), 1);
    box.SetLayer(9);
    FixedSteps(1);
    EXPECT_EQ(Count("box.CollisionExit:Floor"), 1);
    EXPECT_EQ(Count("floor.CollisionExit:Box"), 1);
    FixedSteps(30);
    EXPECT_EQ(Count("box.CollisionEnter:Floor"), 1);
    // The fall shows that the collision itself has stopped, not just its reporting.
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

TEST_F(ContactTest, BoxesOnLayersThatDoNotMeetPassThroughEachOther) {
    auto settings = std::make_shared<PhysicsSettings>();
    settings->SetLayersMeet(3, 4, false);
    Physics().SetSettings(settings);
    // The floor is one of the two layers kept apart, so the ghost on layer 4 falls through it. The
    // solid box on layer 5 is the control and comes to rest at half its height.
    Floor().SetLayer(3);
    SceneObject& ghost = Box("Ghost", {0.0f, 2.0f, 0.0f});
    ghost.SetLayer(4);
    SceneObject& solid = Box("Solid", {3.0f, 2.0f, 0.0f});
    solid.SetLayer(5);
    FixedSteps(60);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
}

// Destroys, deactivates and re-layers objects from inside a contact hook.
class Wrecker : public Behaviour {
public:
    // Goes on changing the body and collider after Destroy, which works because destruction waits
    // for the end of the frame.
    void OnCollisionEnter(const Collision& collision) override {
        ++hits;
        collision.gameObject->SetLayer(7);
        if (collision.gameObject->Name() == "A") {
            GetWorld().Destroy(*collision.gameObject);
        } else {
            collision.gameObject->SetActive(false);
        }
        // The body is null when the other side has only a collider.
        if (collision.rigidbody != nullptr) {
            collision.rigidbody->SetIsKinematic(true);
        }
        if (collision.collider != nullptr) {
            collision.collider->SetIsTrigger(true);
        }
    }
    int hits = 0;
};

TEST_F(ContactTest, HooksThatDestroyOrChangeObjectsDoNotDisturbTheRestOfTheDelivery) {
    SceneObject& floor = Floor();
    Wrecker& wrecker = floor.AddComponent<Wrecker>();
    SceneObject& a = Box("A", {-2.0f, 0.5f, 0.0f});
    // Watches A without keeping it alive: it tests false once A is gone, when the plain reference
    // could no longer be used.
    const Ref<SceneObject> aRef(a);
    SceneObject& b = Box("B", {2.0f, 0.5f, 0.0f});
    Record(a, "a");
    Record(b, "b");
    FixedSteps(3);
    // One hit for each box. The count is still 2 after three more steps, so the changes made in
    // the hook set off no further touch.
    EXPECT_EQ(wrecker.hits, 2);
    // The floor's side ran first; A, destroyed only at the end of the frame, and B still heard theirs.
    EXPECT_EQ(Count("a.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("b.CollisionEnter:Floor"), 1);
    FixedSteps(3);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(wrecker.hits, 2);
}

// On its first touch, brings a body in, takes one out and destroys a third.
class Shuffler : public Behaviour {
public:
    void OnCollisionEnter(const Collision&) override {
        // exchange returns the old flag while setting it, so the first call passes and later ones
        // stop here. Several boxes touch in the same step, and without this the changes would be
        // repeated for each.
        if (std::exchange(fired, true)) {
            return;
        }
        joining->SetActive(true);
        leaving->GetComponent<BoxCollider>()->SetEnabled(false);
        GetWorld().Destroy(*doomed);
    }
    // The test fills in all three pointers before the first step, because the hook uses them
    // without a null check.
    SceneObject* joining = nullptr;
    SceneObject* leaving = nullptr;
    SceneObject* doomed = nullptr;
    bool fired = false;
};

TEST_F(ContactTest, BodiesThatJoinOrLeaveInAHookTakePartFromTheNextStepOn) {
    SceneObject& floor = Floor();
    Shuffler& shuffler = floor.AddComponent<Shuffler>();
    SceneObject& first = Box("First", {0.0f, 0.5f, 0.0f});
    SceneObject& doomed = Box("Doomed", {3.0f, 0.5f, 0.0f});
    SceneObject& leaving = Box("Leaving", {-3.0f, 0.5f, 0.0f});
    SceneObject& joining = Box("Joining", {0.0f, 0.5f, 3.0f});
    // Already placed at resting height but inactive, so it takes no part in the first step.
    joining.SetActive(false);
    shuffler.joining = &joining;
    shuffler.leaving = &leaving;
    shuffler.doomed = &doomed;
    for (SceneObject* box : {&first, &doomed, &leaving, &joining}) {
        Record(*box, box->Name());
    }
    FixedSteps(1);
    // The step's events were fixed before the hook ran: all three boxes that touched hear theirs.
    EXPECT_EQ(Count("First.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Doomed.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Leaving.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Joining.CollisionEnter:Floor"), 0);
    FixedSteps(50);
    EXPECT_EQ(Count("Joining.CollisionEnter:Floor"), 1);
    EXPECT_NEAR(joining.GetTransform().Position().y, 0.5f, 0.02f);
    // Without its collider the body falls through the floor, and nothing of it stays behind.
    EXPECT_LT(leaving.GetTransform().Position().y, -1.0f);
    // Switching the collider off ends the touch without an exit event, unlike the layer change
    // tested above.
    EXPECT_EQ(Count("Leaving.CollisionExit:Floor"), 0);
    EXPECT_EQ(Count("First.CollisionExit:Floor"), 0);
    // Looks where the destroyed box stood. The sphere reaches down only to y = 0.3, so the floor
    // is not found and an empty result means the box has left the physics world.
    EXPECT_EQ(Physics().OverlapSphere({3.0f, 0.5f, 0.0f}, 0.2f).size(), 0u);
}

} // namespace
} // namespace physics_tests
