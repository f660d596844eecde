/*
 * Checks when a scene change takes effect and which objects outlive it. The fixture installs a
 * scene source that notes the requested name and creates one object, "from" plus that name, with a
 * recorder on it. A load can then be followed through the two lists: what was asked for, and which
 * callbacks ran. LoadSceneNow acts at once, while LoadScene waits for the end of the frame, so
 * tests step a frame before they look.
 */
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing_support::RecordingBehaviour;

namespace {

class SceneLoadTest : public testing_support::WorldFixture {
protected:
    SceneLoadTest() {
        world->SetSceneSource([this](engine::World& target, const std::string& name) {
            loads.push_back(name);
            target.CreateObject("from " + name).AddComponent<RecordingBehaviour>(&journal, name);
        });
    }
    // The recorders write to journal through a pointer, and this class's members die before the
    // base's, so the world must go while journal still exists.
    ~SceneLoadTest() override { world.reset(); }
    std::vector<std::string> loads;
    std::vector<std::string> journal;
};

TEST_F(SceneLoadTest, SingleLoadReplacesTheScenesAtTheEndOfTheFrameAndKeepsSurvivors) {
    world->LoadSceneNow("First");
    engine::SceneObject& keeper = world->CreateObject("Keeper");
    world->DontDestroyOnLoad(keeper);
    engine::Ref<engine::SceneObject> replaced = world->Find("from First");
    StepFrames(1);
    // Leaves out First's start-up entries, so what follows comes from the replacement.
    journal.clear();

    world->LoadScene("Second");
    EXPECT_TRUE(replaced) << "nothing changes before the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(replaced);
    EXPECT_NE(world->Find("Keeper"), nullptr);
    EXPECT_NE(world->Find("from Second"), nullptr);
    EXPECT_THAT(loads, ElementsAre("First", "Second"));
    EXPECT_EQ(world->ActiveScene().Name(), "Second");
    EXPECT_THAT(journal, testing::IsSupersetOf({"First.OnDisable", "First.OnDestroy", "Second.Awake"}));
    EXPECT_EQ(std::ranges::count(journal, std::string("Second.Start")), 0)
        << "Start waits for the next frame";
    StepFrames(1);
    EXPECT_EQ(std::ranges::count(journal, std::string("Second.Start")), 1);
}

TEST_F(SceneLoadTest, ChildrenBelongToTheSceneOfTheirRoot) {
    world->LoadSceneNow("First");
    engine::SceneObject& root = world->CreateObject("Root");
    engine::SceneObject& child = world->CreateObject("Child", &root.GetTransform());
    world->DontDestroyOnLoad(child);
    EXPECT_EQ(root.GetScene().Name(), "DontDestroyOnLoad") << "marking a child keeps its whole root";
    world->LoadScene("Second");
    StepFrames(1);
    EXPECT_NE(world->Find("Child"), nullptr);
}

} // namespace
