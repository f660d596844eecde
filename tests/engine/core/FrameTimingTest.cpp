/*
 * Checks that a frame's time is split among its phases and that each phase is charged for its own
 * hooks. Behaviours and systems sleep for lengths read from one shared struct, a different length
 * for each hook, and the test compares the measured phases with those lengths. Only lower bounds
 * are exact, since a sleep may last longer than asked.
 */
#include "engine/core/FrameTimer.h"
#include "engine/core/Module.h"
#include "tests/support/WorldFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using engine::FramePhase;
using std::chrono::milliseconds;

// How long the hooks below sleep; zero outside the test that sets them.
struct Sleeps {
    // The order of these fields matters: the test fills them by position, giving 2 ms to the first
    // and 8 ms to the last.
    milliseconds fixedUpdate{0};
    milliseconds update{0};
    milliseconds lateUpdate{0};
    milliseconds navigation{0};
    milliseconds tweens{0};
    milliseconds effects{0};
    milliseconds destroy{0};
};
// Global because the world constructs the systems itself; the hooks look here each time they run,
// so a test can change the lengths afterwards.
Sleeps sleeps;

class SleepingBehaviour : public engine::Behaviour {
public:
    void FixedUpdate() override { std::this_thread::sleep_for(sleeps.fixedUpdate); }
    void Update() override { std::this_thread::sleep_for(sleeps.update); }
    void LateUpdate() override { std::this_thread::sleep_for(sleeps.lateUpdate); }
    void OnDestroy() override { std::this_thread::sleep_for(sleeps.destroy); }
};

// Stands in for a module whose advance is a phase of its own.
template <milliseconds Sleeps::*sleep> class SleepingSystem : public engine::WorldSystem {
public:
    explicit SleepingSystem(engine::World&) {}
    // The template argument selects the field to read, which also makes each instance a separate
    // class that can fill its own slot.
    void Advance(float) override { std::this_thread::sleep_for(sleeps.*sleep); }
};

engine::Module SleepingModule() {
    return {"sleepers",
            nullptr,
            {engine::Provide<SleepingSystem<&Sleeps::navigation>>(engine::SystemSlot::Navigation),
             engine::Provide<SleepingSystem<&Sleeps::tweens>>(engine::SystemSlot::Tweens),
             engine::Provide<SleepingSystem<&Sleeps::effects>>(engine::SystemSlot::Effects)}};
}

class FrameTimingTest : public testing_support::WorldFixture {
protected:
    FrameTimingTest() : WorldFixture(engine::ModuleTable{SleepingModule()}) {}
    // Runs before the base releases the world, so teardown does not sleep and the next test starts
    // from zero.
    ~FrameTimingTest() override { sleeps = {}; }
};

// Each phase is charged at least what its own hooks cost (sleeps give the
// least cost, whatever the machine's load), and nothing while measuring is off.
TEST_F(FrameTimingTest, EachPhaseIsChargedWithItsOwnHooks) {
    sleeps = {milliseconds(2), milliseconds(3), milliseconds(4), milliseconds(5),
              milliseconds(6), milliseconds(7), milliseconds(8)};
    engine::SceneObject& object = world->CreateObject("Sleeper");
    object.AddComponent<SleepingBehaviour>();
    // An unmeasured first frame, which takes the behaviour's start-up out of the measured one.
    world->Step(0.02f);

    world->SetMeasuringPhases(true);
    // Requested before the measured frame: the object still gets its update hooks in it and is
    // destroyed at its end, so OnDestroy's 8 ms fall under EndOfFrame.
    world->Destroy(object);
    world->Step(0.02f);
    const engine::FrameTimings& timings = world->LastFrameTimings();
    const auto ms = [&](FramePhase phase) { return timings[phase] * 1000.0; };
    EXPECT_GE(ms(FramePhase::FixedSteps), 2.0);
    EXPECT_GE(ms(FramePhase::Update), 3.0);
    EXPECT_GE(ms(FramePhase::LateUpdate), 4.0);
    EXPECT_GE(ms(FramePhase::Navigation), 5.0);
    EXPECT_GE(ms(FramePhase::Tweens), 6.0);
    EXPECT_GE(ms(FramePhase::Effects), 7.0);
    EXPECT_GE(ms(FramePhase::EndOfFrame), 8.0);
    // Nothing sleeps in this phase. Time leaked from any of the three systems or from the
    // destruction would bring at least 5 ms and fail here.
    EXPECT_LT(ms(FramePhase::Animation), 5.0) << "nothing of the others' is charged to animation";
    // The sum of all seven sleeps: 2 + 3 + 4 + 5 + 6 + 7 + 8 = 35 ms.
    EXPECT_GE(timings.Total() * 1000.0, 35.0);

    world->SetMeasuringPhases(false);
    world->Step(0.02f);
    // An unmeasured frame must read as zero and not go on showing the last measured one.
    EXPECT_EQ(world->LastFrameTimings().Total(), 0.0);
}

} // namespace
