/*
 * Checks when a component is told that it is enabled, disabled or destroyed, and that a list of
 * components follows those calls. A Part joins the list in its enabled hook, leaves it in its
 * disabled hook and notes each hook in a journal that the tests drain and compare. The journal and
 * the list are reached through static pointers, which the fixture sets before a test and clears
 * after its world is gone. Activation, parenting, the component's own flag, construction scopes
 * and destruction are each driven through a world, and the order of entries is what counts.
 */
#include "engine/core/RegistrationList.h"
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/ThrowingAsserts.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>
#include <stdexcept>

using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::RecordingBehaviour;

namespace {

// Points at the running fixture's entries, and is null between tests, when Note drops what it is
// given.
std::vector<std::string>* journal = nullptr;

// A module's plain component (a collider, say): its own enabled flag, and a
// place in a list that its system keeps.
class Part : public engine::Component {
public:
    explicit Part(std::string label = "part") : label(std::move(label)) {}
    bool Enabled() const { return EnabledSelf(); }
    void SetEnabled(bool value) { SetEnabledSelf(value); }

    // Shared by all Parts, so a test can swap the list for another one; a Part enabled while it is
    // null belongs to no list.
    inline static engine::RegistrationList<Part>* list = nullptr;
    // This Part's own place in the list. Leaving goes through it, so the Part needs neither a
    // search nor the list pointer.
    engine::Registration registration;
    std::string label;

private:
    void OnComponentEnabled() override {
        Note("Enabled");
        if (list != nullptr) {
            list->Join(*this, registration);
        }
    }
    void OnComponentDisabled() override {
        Note("Disabled");
        // Called without asking whether the Part had joined, so leaving must be harmless for a
        // registration that holds no place, as when the list was destroyed first.
        registration.Leave();
    }
    void OnComponentDestroyed() override { Note("Destroyed"); }
    void Note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(label + "." + what);
        }
    }
};

class EnableNotificationTest : public testing_support::WorldFixture {
protected:
    EnableNotificationTest() {
        journal = &entries;
        Part::list = &parts;
    }
    ~EnableNotificationTest() override {
        // The world must go first: its teardown may still run hooks that write to entries and
        // leave parts, and both of those members are destroyed before the base class would release
        // the world.
        world.reset();
        journal = nullptr;
        Part::list = nullptr;
    }
    // Hands over the entries and leaves the journal empty, so each expectation sees just what
    // happened since the last Take.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
    // Copies the labels in list order, so a test can compare membership and order without holding
    // pointers to Parts.
    std::vector<std::string> Members() {
        std::vector<std::string> labels;
        for (Part* part : parts.Members()) {
            labels.push_back(part->label);
        }
        return labels;
    }
    engine::RegistrationList<Part> parts;
    std::vector<std::string> entries;
};

TEST_F(EnableNotificationTest, PlainComponentFollowsActivationReparentingAndItsOwnFlag) {
    SceneObject& parent = world->CreateObject("Parent");
    SceneObject& holder = world->CreateObject("Holder");
    Part& part = holder.AddComponent<Part>();
    EXPECT_THAT(Take(), ElementsAre("part.Enabled"));
    EXPECT_TRUE(part.IsEnabledInWorld());

    parent.SetActive(false);
    // The holder's own flag is untouched; gaining an inactive ancestor is enough to disable its
    // component.
    holder.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_THAT(Take(), ElementsAre("part.Disabled")) << "moved into an inactive hierarchy";
    EXPECT_FALSE(holder.ActiveInHierarchy());
    part.SetEnabled(false);
    part.SetEnabled(true);
    EXPECT_THAT(Take(), IsEmpty()) << "the flag alone does not enable it while inactive";
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("part.Enabled"));
    part.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("part.Disabled"));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(Take(), IsEmpty()) << "its own flag is off";
    // The flag goes on while the parent is active, which gives the single Enabled entry. Moving to
    // the root afterwards goes from one active place to another and so adds nothing.
    part.SetEnabled(true);
    holder.GetTransform().SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("part.Enabled"));
    EXPECT_TRUE(holder.ActiveInHierarchy());
}

TEST_F(EnableNotificationTest, HooksInterleaveWithBehavioursInComponentOrder) {
    SceneObject& object = world->CreateObject("A");
    // Inactive before anything is added, so all three components wait and are brought up together
    // by a single activation.
    object.SetActive(false);
    object.AddComponent<RecordingBehaviour>(&entries, "before");
    object.AddComponent<Part>();
    object.AddComponent<RecordingBehaviour>(&entries, "after");
    EXPECT_THAT(Take(), IsEmpty());
    object.SetActive(true);
    // Each component is finished before the next begins: "before" gets both Awake and OnEnable
    // ahead of the Part's hook, instead of all Awakes running first.
    EXPECT_THAT(Take(), ElementsAre("before.Awake", "before.OnEnable", "part.Enabled", "after.Awake",
                                    "after.OnEnable"));
    world->Destroy(object);
    StepFrames(1);
    std::vector<std::string> endings = Take();
    // The frame also runs Start and the update hooks, so only entries with "Dis" or "Destroy" are
    // kept. "Dis" matches both spellings, "OnDisable" and "Disabled".
    std::erase_if(endings, [](const std::string& entry) {
        return entry.find("Dis") == std::string::npos && entry.find("Destroy") == std::string::npos;
    });
    // Within one object every component is disabled before the first is destroyed, so a component
    // can still find its siblings whole while it is being disabled.
    EXPECT_THAT(endings, ElementsAre("before.OnDisable", "part.Disabled", "after.OnDisable",
                                     "before.OnDestroy", "part.Destroyed", "after.OnDestroy"));
}

TEST_F(EnableNotificationTest, ConstructionScopeHoldsHooksBackAndAFailedOneSendsNone) {
    SceneObject& object = world->CreateObject("A");
    {
        engine::World::ConstructionScope scope(*world);
        Part& part = object.AddComponent<Part>("held");
        // Both the flag and the object's activity go off and on inside the scope. Since they end
        // where they began, closing the scope sends one Enabled and no trace of the toggling.
        part.SetEnabled(false);
        part.SetEnabled(true);
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_THAT(Take(), IsEmpty());
        EXPECT_FALSE(part.IsEnabledInWorld());
    }
    EXPECT_THAT(Take(), ElementsAre("held.Enabled"));

    // Declared outside the throwing block, so the half-built object can still be reached and
    // destroyed after the scope has unwound.
    SceneObject* failed = nullptr;
    EXPECT_THROW(
        {
            engine::World::ConstructionScope scope(*world);
            failed = &world->CreateObject("B");
            failed->AddComponent<Part>("failed");
            throw std::runtime_error("a template failed to load");
        },
        std::runtime_error);
    // The object outlives its failed construction. Its Part was never told it was enabled, so its
    // removal must send neither Disabled nor Destroyed.
    world->Destroy(*failed);
    StepFrames(1);
    EXPECT_THAT(Take(), IsEmpty()) << "components of a failed construction never started";
}

TEST_F(EnableNotificationTest, RegistrationListsFollowEnablingAndDestruction) {
    SceneObject& a = world->CreateObject("A");
    Part& first = a.AddComponent<Part>("first");
    Part& second = world->CreateObject("B").AddComponent<Part>("second");
    SceneObject& c = world->CreateObject("C");
    c.AddComponent<Part>("third");
    EXPECT_THAT(Members(), ElementsAre("first", "second", "third"));

    first.SetEnabled(false);
    EXPECT_THAT(Members(), ElementsAre("second", "third"));
    // Joining again puts it behind "second" and "third"; it does not return to its old place at
    // the front.
    first.SetEnabled(true);
    world->Destroy(c);
    world->Destroy(second);
    StepFrames(1);
    EXPECT_THAT(Members(), ElementsAre("first")) << "rejoined at the end; destruction leaves";
    EXPECT_EQ(parts.Size(), 1u);

    // A member that leaves during a walk is skipped; one that joins waits for the next walk.
    Part& late = world->CreateObject("D").AddComponent<Part>("late");
    std::vector<std::string> visited;
    // The walk starts with "first" and "late" in the list. While "first" is visited, "late" leaves
    // and "joined" enters, so the walk ends after one visit though the list again holds two
    // members.
    parts.ForEach([&](Part& part) {
        visited.push_back(part.label);
        if (&part == &first) {
            late.SetEnabled(false);
            world->CreateObject("E").AddComponent<Part>("joined");
        }
    });
    EXPECT_THAT(visited, ElementsAre("first"));
    EXPECT_THAT(Members(), ElementsAre("first", "joined"));
}

// A frame in which as many join as left keeps the list's storage: the holes are closed first, and
// every member still leaves from its own place.
TEST_F(EnableNotificationTest, AFullListTakesNewMembersIntoItsHoles) {
    std::vector<Part*> old;
    for (int i = 0; i < 16; ++i) {
        old.push_back(&world->CreateObject("Old").AddComponent<Part>("o" + std::to_string(i)));
    }
    // The address of the list's array while it holds 16 members. If later joins made it move to a
    // larger array, the comparison at the end would fail.
    const Part* const* storage = parts.Members().data();
    // The eight even ones leave, which opens a hole before each odd one, and nothing reads the
    // list before the eight new ones join.
    for (int i = 0; i < 16; i += 2) {
        old[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    std::vector<Part*> joined;
    for (int i = 0; i < 8; ++i) {
        joined.push_back(&world->CreateObject("New").AddComponent<Part>("n" + std::to_string(i)));
    }
    // One old member that was moved when the holes closed and one new member leave. Had either
    // kept an outdated place, a neighbour would vanish instead; 16 less these two gives the 14
    // labels expected.
    old[3]->SetEnabled(false);
    joined[0]->SetEnabled(false);
    EXPECT_THAT(Members(), ElementsAre("o1", "o5", "o7", "o9", "o11", "o13", "o15", "n1", "n2", "n3", "n4", "n5",
                                       "n6", "n7"));
    EXPECT_EQ(parts.Members().data(), storage);
}

TEST_F(EnableNotificationTest, ASortedListKeepsTiesInOrderAndMembersStillLeaveThemselves) {
    // Labels are "<key><name>": sorted by key, ties in joining order.
    std::vector<Part*> parts;
    // Kept in creation order, so parts[0] is "2a" and parts[3] is "0d" wherever sorting puts them.
    // This local hides the fixture's list, which is why that one is written this->parts.
    for (const char* label : {"2a", "1b", "2c", "0d", "1e", "0f"}) {
        parts.push_back(&world->CreateObject(label).AddComponent<Part>(label));
    }
    auto byKey = [](const Part& a, const Part& b) { return a.label[0] < b.label[0]; };
    this->parts.SortStable(byKey);
    EXPECT_THAT(Members(), ElementsAre("0d", "0f", "1b", "1e", "2a", "2c"));
    // Each member leaves from its new place, taking no neighbour with it.
    parts[3]->SetEnabled(false);
    // These two stood first and fifth after the sort, though they had joined fourth and first;
    // leaving by the old places would remove "1e" and "0d".
    parts[0]->SetEnabled(false);
    EXPECT_THAT(Members(), ElementsAre("0f", "1b", "1e", "2c"));
    // Rejoined at the end, it stays after the member it ties with.
    parts[3]->SetEnabled(true);
    this->parts.SortStable(byKey);
    EXPECT_THAT(Members(), ElementsAre("0f", "0d", "1b", "1e", "2c"));
}

TEST_F(EnableNotificationTest, ListGoneBeforeItsMembersLeavesThemUnregistered) {
    auto shortLived = std::make_unique<engine::RegistrationList<Part>>();
    Part::list = shortLived.get();
    Part& part = world->CreateObject("A").AddComponent<Part>();
    ASSERT_TRUE(part.registration.Joined());
    shortLived.reset();
    // Cleared at once, since the pointer would otherwise still name the destroyed list when a Part
    // is next enabled.
    Part::list = nullptr;
    EXPECT_FALSE(part.registration.Joined());
    part.SetEnabled(false); // leaves nothing behind to reach
}

// A component that reaches for its world while being constructed, as one
// that made a physics body in its constructor would.
class EagerPart : public engine::Component {
public:
    // While the constructor runs the component belongs to no object yet, so there is no world to
    // return.
    EagerPart() { GetWorld(); }
};

TEST_F(EnableNotificationTest, ConstructorsCannotReachTheWorld) {
#if defined(LODESTONE_ASSERTS)
    // Makes a failed assert throw for the length of this scope, so that it can be expected here.
    const testing_support::ThrowingAsserts throwing;
    EXPECT_THROW(EagerPart{}, testing_support::AssertFailure);
#else
    GTEST_SKIP() << "asserts are off in this build";
#endif
}

} // namespace
