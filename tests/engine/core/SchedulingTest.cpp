/*
 * Checks routines and delayed calls against game time, using a component that writes down the
 * frame of each step and ring. A test makes such a component, starts a routine or schedules Ring
 * by name, steps frames and compares the recorded frames with those at which the time is due.
 * Frames last 1/60 s unless a test passes another length, so 0.1 s is 6 frames and 0.5 s is 30.
 * The records of rings kept in static members are shared by all tests, so a test that reads them
 * clears them first.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using engine::Routine;
using engine::WaitForSeconds;
using testing::ElementsAre;

namespace {

// Counts its delayed calls and records when its routine's steps ran.
class Timed : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Timed, engine::Behaviour>;
    // Invoke finds its target by this name, so a method missing here cannot be scheduled.
    static void Describe(engine::TypeBuilder<Timed>& type) { type.Method("Ring", &Timed::Ring); }

    void Ring() {
        ++totalRings;
        ringOrder.push_back(this);
        rings.push_back(GetWorld().GetTime().FrameCount());
    }
    // Static, so the count can still be read after the component that rang is destroyed, and the
    // order below can span several components.
    inline static int totalRings = 0;
    inline static std::vector<const Timed*> ringOrder;

    // Records one frame at the start and one after each wait, so the size of steps tells how far
    // the routine got: 1, 2 or 3.
    Routine WaitTwice(float seconds) {
        steps.push_back(GetWorld().GetTime().FrameCount());
        co_await WaitForSeconds{seconds};
        steps.push_back(GetWorld().GetTime().FrameCount());
        co_await WaitForSeconds{seconds};
        steps.push_back(GetWorld().GetTime().FrameCount());
    }

    // Has no end of its own; it runs until the engine stops it or its object goes away.
    Routine EveryFrame() {
        for (;;) {
            steps.push_back(GetWorld().GetTime().FrameCount());
            co_await engine::WaitForNextFrame{};
        }
    }

    void Update() override { updateDeltas.push_back(GetWorld().GetTime().DeltaTime()); }
    void FixedUpdate() override { ++fixedUpdates; }

    Routine DeactivateSelf() {
        co_await WaitForSeconds{0.0f};
        GetSceneObject().SetActive(false);
        // Deactivating the object does not cut off the running step: control returns here and goes
        // on to the next wait, which is where the routine ends.
        steps.push_back(-1);
        co_await WaitForSeconds{0.0f};
        steps.push_back(-2);
    }

    std::vector<long> rings;
    std::vector<long> steps;
    std::vector<float> updateDeltas;
    int fixedUpdates = 0;
};

class SchedulingTest : public testing_support::WorldFixture {
protected:
    // Registration comes before any component is made, so that Ring can be looked up by name.
    SchedulingTest() { engine::RegisterType<Timed>("SchedulingTest.Timed"); }
    Timed& Make() { return world->CreateObject("Timed").AddComponent<Timed>(); }
};

TEST_F(SchedulingTest, RoutineFirstStepRunsAtOnceAndWaitsResumeOnTheFirstFrameAfter) {
    Timed& timed = Make();
    timed.StartRoutine(timed.WaitTwice(0.5f));
    EXPECT_THAT(timed.steps, ElementsAre(0)) << "the first step runs inside StartRoutine";
    // 29 frames are about 0.483 s, just short of the wait.
    StepFrames(29);
    EXPECT_EQ(timed.steps.size(), 1u);
    StepFrames(1); // frame 30: exactly 0.5 s of game time
    EXPECT_THAT(timed.steps, ElementsAre(0, 30));
    StepFrames(30);
    EXPECT_THAT(timed.steps, ElementsAre(0, 30, 60));
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesRoutinesAndDelayedCalls) {
    Timed& timed = Make();
    timed.StartRoutine(timed.WaitTwice(0.1f));
    engine::Invoke(&timed, "Ring", 0.1f);
    world->GetTime().SetTimeScale(0.0f);
    StepFrames(60);
    EXPECT_EQ(timed.steps.size(), 1u);
    EXPECT_TRUE(timed.rings.empty());
    world->GetTime().SetTimeScale(1.0f);
    // 6 frames at 1/60 s make up the full 0.1 s, so none of the 60 frozen frames counted towards
    // it.
    StepFrames(6);
    EXPECT_EQ(timed.steps.size(), 2u);
    EXPECT_EQ(timed.rings.size(), 1u);
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesGameTimeWhileFramesGoOn) {
    Timed& perFrame = Make();
    Timed& timed = Make();
    StepFrames(1);
    world->GetTime().SetTimeScale(0.0f);
    // Started with the clock already frozen: one step runs at once and five more follow in the
    // five frames, hence the six expected below.
    perFrame.StartRoutine(perFrame.EveryFrame());
    timed.StartRoutine(timed.WaitTwice(0.0001f));
    engine::Invoke(&timed, "Ring", 0.0001f);
    const int fixedBefore = timed.fixedUpdates;
    perFrame.updateDeltas.clear();
    StepFrames(5);
    EXPECT_EQ(perFrame.steps.size(), 6u) << "waits for the next frame end every frame";
    EXPECT_THAT(perFrame.updateDeltas, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(timed.steps.size(), 1u) << "a wait for seconds stands still";
    EXPECT_TRUE(timed.rings.empty()) << "a delayed call stands still";
    EXPECT_EQ(timed.fixedUpdates, fixedBefore) << "fixed steps stand still";
    world->GetTime().SetTimeScale(1.0f);
    // Both waits of 0.0001 s are far shorter than a frame, so two frames are enough for the two
    // steps left, which makes three.
    StepFrames(2);
    EXPECT_EQ(timed.rings.size(), 1u);
    EXPECT_EQ(timed.steps.size(), 3u);
}

TEST_F(SchedulingTest, DelayedCallsRunInDueOrderThenInSchedulingOrder) {
    Timed& late = Make();
    Timed& early = Make();
    Timed::ringOrder.clear();
    // Scheduled first but due last: 0.05 s falls on frame 3, while the two calls of 0.02 s fall on
    // frame 2. Running in scheduling order alone would put this one in front.
    engine::Invoke(&late, "Ring", 0.05f);
    engine::Invoke(&early, "Ring", 0.02f);
    engine::Invoke(&late, "Ring", 0.02f); // due with `early`'s, scheduled after it
    StepFrames(2);
    EXPECT_THAT(Timed::ringOrder, ElementsAre(&early, &late));
    EXPECT_THAT(late.rings, ElementsAre(2));
    // The 0.05 s call is still pending although the 0.02 s call to the same method has rung.
    EXPECT_TRUE(engine::IsInvoking(&late, "Ring"));
    engine::CancelInvoke(&late, "Ring");
    EXPECT_FALSE(engine::IsInvoking(&late));
    // Steps past frame 3, where the cancelled call would have rung.
    StepFrames(4);
    EXPECT_THAT(late.rings, ElementsAre(2)) << "cancelled";
}

TEST_F(SchedulingTest, RoutinesEndOnDeactivationButDelayedCallsRunWhileDisabled) {
    Timed& timed = Make();
    timed.StartRoutine(timed.WaitTwice(0.1f));
    engine::Invoke(&timed, "Ring", 0.1f);
    timed.SetEnabled(false);
    // Frame 6 brings the ring and the routine's second step; its second wait would end on frame
    // 12.
    StepFrames(7);
    EXPECT_EQ(timed.rings.size(), 1u) << "delayed calls run while the component is disabled";
    EXPECT_EQ(timed.steps.size(), 2u) << "disabling alone does not stop routines";

    timed.GetSceneObject().SetActive(false);
    timed.GetSceneObject().SetActive(true);
    // Passes frame 12. Activating the object again does not bring the routine back, so the third
    // step is missing.
    StepFrames(12);
    EXPECT_EQ(timed.steps.size(), 2u) << "deactivation ended the routine";
}

TEST_F(SchedulingTest, DelayedCallsAreDroppedWhenTheObjectIsDestroyed) {
    Timed& timed = Make();
    // The component's own rings cannot be read once it is destroyed, so the static count is used.
    Timed::totalRings = 0;
    engine::Invoke(&timed, "Ring", 0.1f);
    EXPECT_TRUE(engine::IsInvoking(&timed, "Ring"));
    world->Destroy(timed.GetSceneObject());
    StepFrames(20);
    EXPECT_EQ(Timed::totalRings, 0);
}

TEST_F(SchedulingTest, UnknownMethodIsReportedAndNothingScheduled) {
    Timed& timed = Make();
    engine::Invoke(&timed, "Missing", 0.0f);
    EXPECT_FALSE(engine::IsInvoking(&timed));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Missing"), 1);
}

TEST_F(SchedulingTest, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
    Timed& timed = Make();
    timed.StartRoutine(timed.DeactivateSelf());
    StepFrames(5);
    // The step that deactivated the object finished and recorded -1; the wait after it was not
    // resumed, so -2 is absent.
    EXPECT_THAT(timed.steps, ElementsAre(-1));
}

TEST_F(SchedulingTest, StopRoutineByNameLeavesOthers) {
    Timed& timed = Make();
    // Both routines write to the same steps, so the total tells whether one or both went on:
    // stopping neither would give four.
    timed.StartRoutine(timed.WaitTwice(0.1f), "a");
    timed.StartRoutine(timed.WaitTwice(0.1f), "b");
    timed.StopRoutine("a");
    StepFrames(7);
    EXPECT_EQ(timed.steps.size(), 3u) << "two first steps and one resumed step of b";
}

} // namespace

// Delays and frame lengths are floats whose binary values miss the decimal ones by a little either
// way; the call and the wait end on the frame at which that much game time has passed, never one later.
TEST_F(SchedulingTest, WaitsAndDelayedCallsEndOnTheFrameTheirTimeIsReached) {
    struct Case {
        float seconds;
        float frameSeconds;
        long frame;
    };
    // Each frame number is the delay divided by the frame length, such as 0.2 / 0.02 = 10 or 5 /
    // 0.02 = 250.
    for (const Case& c : {Case{0.2f, 0.02f, 10}, Case{5.0f, 0.02f, 250}, Case{0.5f, 0.02f, 25},
                          Case{0.5f, 1.0f / 60.0f, 30}, Case{0.3f, 0.1f, 3}, Case{1.0f, 1.0f / 30.0f, 30}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at frames of " << c.frameSeconds << " s");
        Timed& timed = Make();
        // The world is kept from case to case, so the frame count does not begin at zero and
        // expectations are relative to this one.
        const long start = world->GetTime().FrameCount();
        timed.StartRoutine(timed.WaitTwice(c.seconds));
        engine::Invoke(&timed, "Ring", c.seconds);
        // Stops one frame short to show that nothing ends early; the single frame after it shows
        // that nothing ends late.
        StepFrames(static_cast<int>(c.frame) - 1, c.frameSeconds);
        EXPECT_TRUE(timed.rings.empty());
        EXPECT_EQ(timed.steps.size(), 1u);
        StepFrames(1, c.frameSeconds);
        EXPECT_THAT(timed.rings, ElementsAre(start + c.frame));
        EXPECT_THAT(timed.steps, ElementsAre(start, start + c.frame));
        // Takes the routine away while its second wait is still pending, so it does not run on
        // into the next case.
        world->Destroy(timed.GetSceneObject());
    }
}
