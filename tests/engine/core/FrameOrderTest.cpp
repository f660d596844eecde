/*
 * Steps a real world and compares the order of the calls it makes with an exact list. The test
 * systems and the behaviour append strings to one journal; the systems reach it through a
 * file-level pointer that the fixture sets and later resets. SlotProbe is registered during static
 * initialisation, so worlds contain it without being asked, while the other test systems appear
 * when a test requests them. Further tests cover which world is current and how game time limits a
 * step.
 */
#include "engine/core/Input.h"
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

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

// Makes further systems during its own phase, as a click that places the first physics body would.
template <int Depth> class SpawningSystem : public engine::WorldSystem {
public:
    explicit SpawningSystem(engine::World& world) : world(world) {}
    void BeginFrame() override {
        systemJournal->push_back("spawn." + std::to_string(Depth));
        // The compile-time condition ends the recursion: without it, each depth would instantiate
        // the next one without end.
        if constexpr (Depth < 8) {
            world.System<SpawningSystem<Depth + 1>>();
        }
    }
    engine::World& world;
};

// Provided for a slot, so that every world of this test program makes it with itself.
class SlotProbe : public engine::WorldSystem {
public:
    explicit SlotProbe(engine::World&) {}
    void BeginFrame() override {
        // Worlds stepped by tests outside FrameOrderTest contain this system too, and there no
        // journal is set.
        if (systemJournal != nullptr) {
            systemJournal->push_back("slot.BeginFrame");
        }
    }
};
[[maybe_unused]] const bool probeProvided = engine::ProvideSystem<SlotProbe>(engine::SystemSlot::Render);

class FrameOrderTest : public testing_support::WorldFixture {
protected:
    FrameOrderTest() { systemJournal = &journal; }
    ~FrameOrderTest() override {
        // The world lives in the base class and would otherwise outlive the journal, whose address
        // its behaviours and systems use.
        world.reset();
        systemJournal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, SystemsRunAtTheirMomentsAroundTheBehaviourHooks) {
    world->CreateObject("A").AddComponent<testing_support::RecordingBehaviour>(&journal, "a");
    world->System<PhaseSystem>();
    journal.clear();
    world->Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("slot.BeginFrame", "system.BeginFrame", "a.Start", "a.FixedUpdate",
                                     "system.FixedStep", "a.Update", "system.Advance", "a.LateUpdate",
                                     "system.AfterLateUpdate"));
}

TEST_F(FrameOrderTest, SystemsMadeDuringAPhaseJoinFromTheNextPhaseOn) {
    world->System<SpawningSystem<0>>();
    // SpawningSystem<1> is made while BeginFrame is running and so misses it; its first call comes
    // in the next step. Visiting new systems at once would give spawn.0 to spawn.8 here.
    world->Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("slot.BeginFrame", "spawn.0"));
    journal.clear();
    world->Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("slot.BeginFrame", "spawn.0", "spawn.1"));
}

TEST_F(FrameOrderTest, SlotSystemsAreMadeWithTheWorldAndRunBeforeSystemsWithoutASlot) {
    EXPECT_NE(world->FindSystem<SlotProbe>(), nullptr);
    EXPECT_NE(world->FindSystem<engine::Input>(), nullptr) << "the input slot is core's own";
    EXPECT_EQ(&world->System<SlotProbe>(), world->FindSystem<SlotProbe>());
    world->System<PhaseSystem>();
    // A step of 0.01 is too short for a fixed step, so no system.FixedStep is expected, unlike
    // after the 0.02 used above.
    world->Step(0.01f);
    EXPECT_THAT(journal, ElementsAre("slot.BeginFrame", "system.BeginFrame", "system.Advance",
                                     "system.AfterLateUpdate"));
}

TEST_F(FrameOrderTest, CurrentWorldIsTheLatestLiveOneWhateverTheOrderOfDestruction) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    EXPECT_EQ(&engine::World::Current(), second.get());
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
    // The count fits a fixed step of 0.02 seconds: 16 steps take 0.32, which is within a third of
    // a second, while 17 would need 0.34.
    EXPECT_EQ(std::ranges::count(journal, std::string("a.FixedUpdate")), 16);
    EXPECT_NEAR(world->GetTime().Now(), engine::Time::MaximumDeltaTime, 1e-6);
}

} // namespace
