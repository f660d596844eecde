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
    RecordingBehaviour& Add(SceneObject& object, const std::string& label) {
        return object.AddComponent<RecordingBehaviour>(&journal, label);
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderWithStartBeforeFirstUpdate) {
    SceneObject& object = world->CreateObject("A");
    Add(object, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    world->GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    world->Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    world->Step(1.0f / 60.0f);
    EXPECT_THAT(Take(),
                ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedGameTime) {
    Add(world->CreateObject("A"), "a");
    world->Step(0.05f);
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
    EXPECT_TRUE(handle);
    EXPECT_TRUE(component);
    StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = world->CreateObject("A");
    Ref<RecordingBehaviour> first = &Add(object, "a");
    Add(object, "b");
    world->Destroy(*first);
    StepFrames(1);
    EXPECT_FALSE(first);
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
    EXPECT_TRUE(child.ActiveSelf());
    Add(child, "late");
    EXPECT_TRUE(journal.empty()) << "components of inactive objects are not awoken";
    StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no per-frame hooks";

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable", "late.Awake", "late.OnEnable"));
    StepFrames(1);
    EXPECT_EQ(journal.front(), "late.Start");
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    SceneObject& object = world->CreateObject("A");
    RecordingBehaviour* made = nullptr;
    {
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
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, QuitReachesActiveBehaviours) {
    Add(world->CreateObject("A"), "a");
    SceneObject& hidden = world->CreateObject("B");
    Add(hidden, "b");
    hidden.SetActive(false);
    Take();
    world->Quit();
    world->Quit();
    EXPECT_THAT(Take(), ElementsAre("a.OnApplicationQuit"));
}

TEST_F(LifecycleTest, IdsGrowInCreationOrderAndStartAfreshInEachWorld) {
    const std::uint64_t a = world->CreateObject("A").Id();
    const std::uint64_t b = world->CreateObject("B", &world->CreateObject("Parent").GetTransform()).Id();
    EXPECT_EQ(a, 1u);
    EXPECT_GT(b, a);
    engine::World other;
    EXPECT_EQ(other.CreateObject("First").Id(), 1u);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesActiveObjectsInCreationOrder) {
    Add(world->CreateObject("A"), "a");
    SceneObject& hidden = world->CreateObject("B");
    Add(hidden, "b");
    Add(world->CreateObject("C"), "c");
    hidden.SetActive(false);
    std::vector<std::string> labels;
    for (RecordingBehaviour* found : world->FindObjectsOfType<RecordingBehaviour>()) {
        labels.push_back(found->label);
    }
    EXPECT_THAT(labels, ElementsAre("a", "c"));
}

} // namespace
