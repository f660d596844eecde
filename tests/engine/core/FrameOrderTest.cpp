/*
 * Pins down when a module's systems run relative to the behaviours' hooks, which world counts as
 * current, and how time scale and long frames limit the fixed steps. A probe system and a
 * recording behaviour write into one journal, so a single list shows their interleaving. The
 * fixture builds its world with the probe's module and lends it the journal through a static
 * pointer, which must be set before the world is stepped.
 */
#include "engine/core/Module.h"
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Read by the system without a null check, so a world that holds a PhaseSystem may be stepped only
// while a fixture is alive.
std::vector<std::string>* systemJournal = nullptr;

// A module's system that notes each of its phases into the same journal as the behaviours.
class PhaseSystem : public engine::WorldSystem {
public:
    explicit PhaseSystem(engine::World&) {}
    void BeginFrame() override { systemJournal->push_back("system.BeginFrame"); }
    void FixedStep(float) override { systemJournal->push_back("system.FixedStep"); }
    void Advance(float) override { systemJournal->push_back("system.Advance"); }
    void AfterLateUpdate(float) override { systemJournal->push_back("system.AfterLateUpdate"); }
};

engine::Module PhaseModule() {
    return {"phase probe", nullptr, {engine::Provide<PhaseSystem>(engine::SystemSlot::Navigation)}};
}

class FrameOrderTest : public testing_support::WorldFixture {
protected:
    // The base builds the world, and the system with it, before this pointer is set; that works
    // because the system writes nothing while being constructed.
    FrameOrderTest() : WorldFixture(engine::ModuleTable{PhaseModule()}) { systemJournal = &journal; }
    ~FrameOrderTest() override {
        // Behaviours hold a pointer to journal and may write to it as they are destroyed, so the
        // world has to go before that member does.
        world.reset();
        systemJournal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, SystemsRunAtTheirMomentsAroundTheBehaviourHooks) {
    world->CreateObject("A").AddComponent<testing_support::RecordingBehaviour>(&journal, "a");
    // Drops what attaching the behaviour recorded, leaving the coming frame alone in the journal.
    journal.clear();
    world->Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("system.BeginFrame", "a.Start", "a.FixedUpdate", "system.FixedStep",
                                     "a.Update", "system.Advance", "a.LateUpdate", "system.AfterLateUpdate"));
}

TEST_F(FrameOrderTest, CurrentWorldIsTheLatestLiveOneWhateverTheOrderOfDestruction) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>(engine::ModuleTable{PhaseModule()});
    EXPECT_EQ(&engine::World::Current(), second.get());
    // Destroys the older of the two while the newer lives. When the newer goes as well, the
    // current world must be the fixture's, not the one already destroyed.
    first.reset();
    EXPECT_EQ(&engine::World::Current(), second.get());
    second.reset();
    EXPECT_EQ(&engine::World::Current(), world.get());
}

TEST_F(FrameOrderTest, TimeScaleZeroRunsNoFixedStepsAndLongFramesAreCapped) {
    world->CreateObject("A").AddComponent<testing_support::RecordingBehaviour>(&journal, "a");
    world->GetTime().SetTimeScale(0.0f);
    world->Step(0.5f);
    EXPECT_EQ(std::ranges::count(journal, std::string("a.FixedUpdate")), 0);
    EXPECT_EQ(world->GetTime().Now(), 0.0);
    world->GetTime().SetTimeScale(1.0f);
    journal.clear();
    world->Step(10.0f); // a stall: capped at a third of a second of game time
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s) with a remainder too short for
    // another. The half second passed at scale zero adds none.
    EXPECT_EQ(std::ranges::count(journal, std::string("a.FixedUpdate")), 16);
    EXPECT_NEAR(world->GetTime().Now(), engine::Time::MaximumDeltaTime, 1e-6);
}

} // namespace
