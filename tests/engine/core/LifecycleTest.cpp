/*
 * Checks the life of objects and components in a world: the order of their hooks, when destruction
 * takes effect, what handles read afterwards, and how activity and enabling hold hooks back.
 * Recording behaviours write "label.Hook" entries into the fixture's journal, and a test drains it
 * with Take between steps. Creating, enabling and deactivating report at once, whereas Start, the
 * update hooks and destruction need a frame to be stepped.
 */
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;
using testing_support::RecordingBehaviour;

namespace {

class LifecycleTest : public testing_support::WorldFixture {
protected:
    // The world's teardown still reports to the journal.
    ~LifecycleTest() override { world.reset(); }
    // Outside a construction scope and on an active object, Awake and OnEnable are already in the
    // journal when this returns.
    RecordingBehaviour& Add(SceneObject& object, const std::string& label) {
        return object.AddComponent<RecordingBehaviour>(&journal, label);
    }
    // Empties the journal as it returns it; tests also call it just to discard entries they do not
    // care about.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderWithStartBeforeFirstUpdate) {
    SceneObject& object = world->CreateObject("A");
    Add(object, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    // Fixed step and frame have the same length, so each frame holds exactly one FixedUpdate.
    world->GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    world->Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // An object marked for destruction still gets all of this frame's hooks, and is disabled and
    // destroyed after LateUpdate.
    world->Step(1.0f / 60.0f);
    EXPECT_THAT(Take(),
                ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedGameTime) {
    Add(world->CreateObject("A"), "a");
    world->Step(0.05f);
    // Discards the first frame's two fixed steps. They used 0.04 s of its 0.05 s, and the 0.01 s
    // left over makes the next frame long enough for three.
    Take();
    world->Step(0.05f); // 0.1 s total: 5 fixed steps of 0.02 s overall
    const auto fixedCount = std::ranges::count(journal, std::string("a.FixedUpdate"));
    EXPECT_EQ(fixedCount, 3);
}

TEST_F(LifecycleTest, RefReadsAbsentOnlyAfterTheEndOfTheFrame) {
    SceneObject& object = world->CreateObject("A");
    Ref<RecordingBehaviour> component = &Add(object, "a");
    Ref<SceneObject> handle = &object;
    world->Destroy(object);
    // The request alone leaves handles valid, so code later in the same frame can still use the
    // object.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(component);
    StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.Get(), nullptr);
}

// A handle names its target's life, not its slot: the objects made after it take the slots that
// destruction freed, and none of them is what an old handle reads as.
TEST_F(LifecycleTest, AHandleStaysAbsentWhenLaterObjectsReuseItsTargetsSlot) {
    std::vector<Ref<SceneObject>> gone;
    for (int i = 0; i < 50; ++i) {
        SceneObject& object = world->CreateObject("Gone");
        gone.emplace_back(&object);
        // All fifty stay alive until the frame ends, so each has a slot of its own and fifty slots
        // are freed together.
        world->Destroy(object);
    }
    StepFrames(1);
    std::vector<Ref<SceneObject>> later;
    // Four times as many as were destroyed, so the freed slots get used again whatever order they
    // are handed out in.
    for (int i = 0; i < 200; ++i) {
        later.emplace_back(&world->CreateObject("Later"));
    }
    for (const Ref<SceneObject>& handle : gone) {
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Get(), nullptr);
    }
    for (const Ref<SceneObject>& handle : later) {
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->Name(), "Later");
    }
    EXPECT_FALSE(Ref<SceneObject>()) << "an empty handle names no life";
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = world->CreateObject("A");
    Ref<RecordingBehaviour> first = &Add(object, "a");
    Add(object, "b");
    world->Destroy(*first);
    StepFrames(1);
    EXPECT_FALSE(first);
    // The search now returns "b", the component that had been second, so the destroyed one is gone
    // from the object's own list too.
    ASSERT_NE(object.GetComponent<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(object.GetComponent<RecordingBehaviour>()->label, "b");
}

TEST_F(LifecycleTest, DeactivationCascadesAndActivationAwakensLateComponents) {
    SceneObject& parent = world->CreateObject("Parent");
    SceneObject& child = world->CreateObject("Child", &parent.GetTransform());
    Add(parent, "p");
    Add(child, "c");
    StepFrames(1);
    Take();

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Deactivating the parent leaves the child's own flag alone, which is how the child comes back
    // by itself when the parent does.
    EXPECT_TRUE(child.ActiveSelf());
    Add(child, "late");
    EXPECT_TRUE(journal.empty()) << "components of inactive objects are not awoken";
    StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no per-frame hooks";

    parent.SetActive(true);
    // "p" and "c" were awoken before and get just OnEnable. "late" gets its Awake now, the first
    // time its object is active.
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable", "late.Awake", "late.OnEnable"));
    StepFrames(1);
    // "late" is started before any behaviour's per-frame hook in this frame, even those of
    // components that started long ago.
    EXPECT_EQ(journal.front(), "late.Start");
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    SceneObject& object = world->CreateObject("A");
    RecordingBehaviour* made = nullptr;
    {
        // Without the scope, AddComponent would run OnEnable before the flag could be turned off.
        engine::World::ConstructionScope scope(*world);
        made = &Add(object, "a");
        made->SetEnabled(false);
    }
    RecordingBehaviour& behaviour = *made;
    EXPECT_THAT(Take(), ElementsAre("a.Awake"));
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    behaviour.SetEnabled(true);
    StepFrames(1);
    // OnEnable comes from SetEnabled itself; Start waits for the frame after it. Awake is not
    // repeated.
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, QuitReachesActiveBehaviours) {
    Add(world->CreateObject("A"), "a");
    SceneObject& hidden = world->CreateObject("B");
    Add(hidden, "b");
    hidden.SetActive(false);
    Take();
    world->Quit();
    // The second call must add nothing, so quitting is reported once however often it is asked
    // for.
    world->Quit();
    EXPECT_THAT(Take(), ElementsAre("a.OnApplicationQuit"));
}

// Overrides no per-frame hook; the class below, derived from it, does.
class Quiet : public engine::Behaviour {
public:
    // Set by the test after the component is attached. The derived hooks use it unchecked, so it
    // has to be set before the next frame.
    std::vector<std::string>* journal = nullptr;
};
class Chatty : public Quiet {
public:
    void Update() override { journal->push_back(Name() + ".Update"); }
};
class ChattyLater : public Chatty {
public:
    void LateUpdate() override { journal->push_back(Name() + ".LateUpdate"); }
};

TEST_F(LifecycleTest, PerFrameHooksSkipOnlyClassesThatDoNotOverrideThem) {
    world->CreateObject("Quiet").AddComponent<Quiet>();
    // Running frames with Quiet alone first matters: if what was learnt about it were applied to
    // classes derived from it, Chatty's Update would be skipped.
    StepFrames(2); // the world has learnt that Quiet overrides nothing
    world->CreateObject("Chatty").AddComponent<Chatty>().journal = &journal;
    world->CreateObject("Later").AddComponent<ChattyLater>().journal = &journal;
    StepFrames(2);
    // Two identical frames of three entries. Each hook runs for all objects before the next hook
    // begins, so both Updates precede the LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("Chatty.Update", "Later.Update", "Later.LateUpdate", "Chatty.Update",
                                    "Later.Update", "Later.LateUpdate"))
        << "a derived class's override is called whatever its base does";
    // A further object of a class the world already knows takes its turn behind the older ones in
    // both hooks.
    world->CreateObject("Again").AddComponent<ChattyLater>().journal = &journal;
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("Chatty.Update", "Later.Update", "Again.Update", "Later.LateUpdate",
                                    "Again.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingManyInOneFrameKeepsSurvivorsInOrderAndTakesWhatHooksDestroy) {
    SceneObject& parent = world->CreateObject("Parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&world->CreateObject("c" + std::to_string(i), &parent.GetTransform()));
        Add(*children.back(), "c" + std::to_string(i));
    }
    SceneObject& bystander = world->CreateObject("Bystander");
    Add(bystander, "bystander");
    // A child destroys another object as it goes: that joins the same frame's destruction.
    struct Chain : engine::Behaviour {
        SceneObject* next = nullptr;
        // Runs while the world is already destroying things, so the request arrives in the middle
        // of that work and must not be lost or put off to the next frame.
        void OnDestroy() override { GetWorld().Destroy(*next); }
    };
    children[0]->AddComponent<Chain>().next = &bystander;
    StepFrames(1);
    Take();
    for (int i : {0, 2, 4}) {
        world->Destroy(*children[static_cast<std::size_t>(i)]);
    }
    world->Destroy(*children[2]);
    // Destroy has not yet detached c2, so it is still the parent's child number 2. Three requests
    // for it must give one OnDisable and one OnDestroy.
    world->Destroy(parent.GetTransform().GetChild(2)->GetSceneObject()); // c2 again, by another path
    Ref<SceneObject> bystanderRef = &bystander;
    StepFrames(1);
    std::vector<std::string> names;
    for (engine::Transform* child : parent.GetTransform().Children()) {
        names.push_back(child->GetSceneObject().Name());
    }
    // The children's order survives the removal of every second one, so the gaps are not filled by
    // moving later children forward out of turn.
    EXPECT_THAT(names, ElementsAre("c1", "c3", "c5"));
    EXPECT_FALSE(bystanderRef);
    // "Update" also matches FixedUpdate and LateUpdate, so this leaves just the entries of the
    // destruction.
    std::erase_if(journal,
                  [](const std::string& entry) { return entry.find("Update") != std::string::npos; });
    // Objects go in the order they were asked for, each one disabled and destroyed before the
    // next. The bystander was added while c0 was going, and comes after c4, which was already
    // waiting.
    EXPECT_THAT(Take(),
                ElementsAre("c0.OnDisable", "c0.OnDestroy", "c2.OnDisable", "c2.OnDestroy", "c4.OnDisable",
                            "c4.OnDestroy", "bystander.OnDisable", "bystander.OnDestroy"));
}

TEST_F(LifecycleTest, IdsGrowInCreationOrderAndStartAfreshInEachWorld) {
    const std::uint64_t a = world->CreateObject("A").Id();
    // The parent is created first, as an argument of the call, so B comes after both A and Parent;
    // the test asks only that its id be greater than A's.
    const std::uint64_t b = world->CreateObject("B", &world->CreateObject("Parent").GetTransform()).Id();
    EXPECT_EQ(a, 1u);
    EXPECT_GT(b, a);
    // The first world is still alive here, so a count shared between worlds could not give 1
    // again.
    engine::World other;
    EXPECT_EQ(other.CreateObject("First").Id(), 1u);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesActiveObjectsInCreationOrder) {
    Add(world->CreateObject("A"), "a");
    SceneObject& hidden = world->CreateObject("B");
    Add(hidden, "b");
    Add(world->CreateObject("C"), "c");
    // Hidden after all three exist. The search leaves "b" out by the object's activity at the time
    // of the call, and the others keep their order.
    hidden.SetActive(false);
    std::vector<std::string> labels;
    for (RecordingBehaviour* found : world->FindObjectsOfType<RecordingBehaviour>()) {
        labels.push_back(found->label);
    }
    EXPECT_THAT(labels, ElementsAre("a", "c"));
}

} // namespace
