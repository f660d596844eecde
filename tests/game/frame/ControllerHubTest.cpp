/*
 * Checks that the hub gathers the world's controllers, initialises them by priority, raises its
 * channel and then hands them out by class. Controllers must be added, with their priorities,
 * before MakeHub, because the hub has done all this by the time MakeHub returns. Controllers and
 * channel write to the same list, so one comparison covers both the Init order and the raise after
 * it.
 */
#include "game/frame/ControllerHub.h"
#include "engine/core/SetupError.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>
#include <memory>

using testing::ElementsAre;

namespace {

std::vector<std::string> initOrder;

// Controllers that note their Init, so the hub's order can be checked.
template <int Id> class Noting : public BaseController {
public:
    // Notes the object's name, not the class, so each test picks the words it expects to read.
    void Init() override { initOrder.push_back(Name()); }
};
using First = Noting<1>;
using Second = Noting<2>;

// Reads another controller through the hub during its own Init.
class Dependent : public BaseController {
public:
    void Init() override {
        initOrder.push_back(Name());
        // Works only if the hub is already reachable through Instance, and First already
        // registered, while the Inits are still running.
        seen = &ControllerHub::Instance()->Get<First>();
    }
    First* seen = nullptr;
};

class ControllerHubTest : public testing_support::WorldFixture {
protected:
    ControllerHubTest() : WorldFixture(GameModules()) {
        initOrder.clear();
        channel = std::make_shared<GameEvent>();
        // Added before a hub exists, so the raise during the hub's start is caught.
        channel->AddListener(GameEvent::Callback::Function(&NoteRaised));
    }

    template <typename T> T& AddController(const std::string& name, int priority) {
        T& controller = world->CreateObject(name).AddComponent<T>();
        // Set after the component is added, which is early enough because the hub reads it later.
        controller.priority = priority;
        return controller;
    }
    ControllerHub& MakeHub() {
        engine::SceneObject& object = world->CreateObject("Hub");
        // Delays the hub's start until its channel is set; without the scope it would start inside
        // AddComponent and throw.
        engine::World::ConstructionScope scope(*world);
        ControllerHub& hub = object.AddComponent<ControllerHub>();
        hub.SetControllersInitializedEvent(channel);
        return hub;
    }
    static void NoteRaised() { initOrder.push_back("raised"); }

    std::shared_ptr<GameEvent> channel;
};

// The three template arguments make three distinct classes, so none is skipped as a duplicate.
TEST_F(ControllerHubTest, InitialisesByAscendingPriorityThenRaisesItsChannel) {
    AddController<Noting<5>>("five", 5);
    AddController<Noting<6>>("one", 1);
    AddController<Noting<7>>("three", 3);
    MakeHub();
    EXPECT_THAT(initOrder, ElementsAre("one", "three", "five", "raised"));
}

// By priority the order is c (0), then a and b (2). With c holding the place of First, a is passed
// over, which leaves c and b.
TEST_F(ControllerHubTest, EqualPrioritiesKeepSearchOrderAndDuplicatesAreSkipped) {
    AddController<First>("a", 2);
    AddController<Second>("b", 2);
    First& duplicate = AddController<First>("c", 0);
    ControllerHub& hub = MakeHub();
    EXPECT_THAT(initOrder, ElementsAre("c", "b", "raised"))
        << "the lowest-priority First wins; the other First is skipped";
    EXPECT_EQ(&hub.Get<First>(), &duplicate);
}

TEST_F(ControllerHubTest, InitMayReachControllersOfLowerPriority) {
    First& first = AddController<First>("first", 0);
    Dependent& dependent = AddController<Dependent>("dependent", 10);
    MakeHub();
    EXPECT_EQ(dependent.seen, &first);
}

TEST_F(ControllerHubTest, GetOfAnUnregisteredClassIsASetupErrorNamingIt) {
    ControllerHub& hub = MakeHub();
    try {
        hub.Get<Second>();
        FAIL() << "expected a set-up error";
    } catch (const engine::SetupError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Noting<2>"));
    }
}

TEST_F(ControllerHubTest, ControllerRegisteredUnderTheNameButOfAnotherClassIsASetupError) {
    AddController<First>("first", 0);
    ControllerHub& hub = MakeHub();
    // The lookup goes by the exact class: First derives from BaseController, yet asking for the
    // base doesn't return it.
    EXPECT_THROW(hub.Get<BaseController>(), engine::SetupError);
}

TEST_F(ControllerHubTest, MissingChannelIsASetupErrorNamingTheObject) {
    engine::SceneObject& object = world->CreateObject("Lonely Hub");
    try {
        object.AddComponent<ControllerHub>();
        FAIL() << "expected a set-up error";
    } catch (const engine::SetupError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Lonely Hub"));
    }
}

TEST_F(ControllerHubTest, SecondHubDestroysItselfAndLeavesTheFirstRegistry) {
    AddController<First>("first", 0);
    ControllerHub& hub = MakeHub();
    ControllerHub& second = MakeHub();
    // The reference turns false once its object is destroyed, so it can be tested after the frame
    // in which the second hub goes.
    engine::Ref<engine::SceneObject> secondObject = &second.GetSceneObject();
    EXPECT_THAT(initOrder, ElementsAre("first", "raised")) << "the second hub initialises nothing";
    StepFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ControllerHub::Instance(), &hub);
}

} // namespace
