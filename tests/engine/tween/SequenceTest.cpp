/*
 * Builds sequences out of tweens and callbacks, advances them in the fixture's frames of 0.05
 * seconds and checks what happened. The sequence's own position, after its ease and loops, drives
 * the tweens nested in it, so the tests look both at where the targets stand and at how often each
 * callback ran. Callbacks write to the fixture's event list under a name, and tests that count
 * events over several cases clear that list before each case.
 */
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class Sequences : public TweenFixture {
protected:
    // The events are later found by name alone, so tweens of one timeline need different names.
    engine::Tween Linear(engine::Transform& target, float x, float seconds, const std::string& name) {
        return engine::Tweens::Move(target, {x, 0.0f, 0.0f}, seconds)
            .SetEase(engine::Ease::Linear)
            .OnStart(Record(name + " start"))
            .OnComplete(Record(name + " complete"));
    }
};

TEST_F(Sequences, AppendJoinAppendAndInsertedCallbackRunOnTheirTimeline) {
    engine::Transform& a = MakeTransform("A");
    engine::Transform& b = MakeTransform("B");
    engine::Transform& c = MakeTransform("C");
    engine::Tween sequence = engine::Tweens::MakeSequence();
    // A fills 0 to 1, Join puts B at A's start, and Append puts C after A, from 1 to 2. The
    // callback is placed by absolute time, so it makes no difference that it is added last.
    sequence.Append(Linear(a, 1.0f, 1.0f, "A"))
        .Join(Linear(b, 1.0f, 0.5f, "B"))
        .Append(Linear(c, 1.0f, 1.0f, "C"))
        .InsertCallback(0.25f, Record("callback"))
        .OnComplete(Record("sequence complete"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);

    // The extra half second gives a late or repeated event the chance to show up.
    Run(2.5f);
    // Starts are expected in the first frame, at 0.05, because building the sequence does not
    // start anything.
    const std::vector<std::pair<std::string, double>> expected{
        {"A start", frame},  {"B start", frame}, {"callback", 0.25},  {"B complete", 0.5},
        {"A complete", 1.0}, {"C start", 1.0},   {"C complete", 2.0}, {"sequence complete", 2.0},
    };
    for (const auto& [name, time] : expected) {
        const Event* event = Find(name);
        ASSERT_NE(event, nullptr) << name;
        // Half a frame of slack absorbs rounding but still rejects an event that comes a frame
        // early or late.
        EXPECT_NEAR(event->time, time, frame / 2) << name;
        EXPECT_EQ(Count(name), 1) << name;
    }
    EXPECT_FALSE(sequence.IsActive());
}

// The timeline above with C lasting a duration whose inverse falls short of
// 1 when multiplied back: the sequence still reaches its end.
TEST_F(Sequences, SequencesOfAnyLengthReachTheirEnd) {
    for (const float cSeconds : {0.85f, 2.98f, 0.21f}) {
        events.clear();
        engine::Transform& a = MakeTransform("A");
        engine::Transform& c = MakeTransform("C");
        engine::Tween sequence = engine::Tweens::MakeSequence();
        sequence.Append(Linear(a, 1.0f, 1.0f, "A"))
            .Append(Linear(c, 1.0f, cSeconds, "C"))
            .AppendCallback(Record("end"))
            .OnComplete(Record("sequence complete"));
        // Run rounds to whole frames, and the spare frame keeps the total past the end: for 0.21
        // it asks for 1.26 seconds, gets 25 frames or 1.25 seconds, and the sequence ends at 1.21.
        Run(1.0f + cSeconds + frame);
        EXPECT_EQ(Count("C complete"), 1) << cSeconds;
        EXPECT_EQ(Count("end"), 1) << cSeconds;
        EXPECT_EQ(Count("sequence complete"), 1) << cSeconds;
        // Compared exactly, because a last step with slightly less than full progress would leave
        // x just short of 1.
        EXPECT_EQ(c.Position().x, 1.0f) << cSeconds;
        EXPECT_FALSE(sequence.IsActive()) << cSeconds;
    }
}

// Overshooting and flashing eases cross points of the timeline several
// times; what is placed there still happens once per pass.
TEST_F(Sequences, EasedSequencesFireEachCallbackOncePerPass) {
    struct Loops {
        int count;
        engine::LoopType type;
        int innerCompletions;
    };
    // The inner tween completes in forward passes. Three Restart loops therefore complete it three
    // times, but two Yoyo loops only once, as the second pass runs backwards.
    const std::vector<Loops> loopings{
        {1, engine::LoopType::Restart, 1}, {3, engine::LoopType::Restart, 3}, {2, engine::LoopType::Yoyo, 1}};
    const std::vector<engine::Ease> eases{
        engine::Ease::Linear,  engine::Ease::OutElastic, engine::Ease::InElastic, engine::Ease::InOutElastic,
        engine::Ease::OutBack, engine::Ease::InOutBack,  engine::Ease::OutBounce, engine::Ease::Flash};
    for (const engine::Ease ease : eases) {
        for (const Loops& loops : loopings) {
            events.clear();
            engine::Transform& target = MakeTransform();
            engine::Tween sequence = engine::Tweens::MakeSequence();
            sequence.Append(Linear(target, 1.0f, 1.0f, "inner"))
                .InsertCallback(0.5f, Record("middle"))
                .AppendCallback(Record("end"))
                .SetLoops(loops.count, loops.type)
                .SetEase(ease)
                .OnComplete(Record("sequence complete"));
            Run(static_cast<float>(loops.count) + frame);
            const std::string label =
                std::to_string(static_cast<int>(ease)) + " looping " + std::to_string(loops.count);
            // One event per pass, backward passes included, even where the eased position swings
            // over 0.5 more than once.
            EXPECT_EQ(Count("middle"), loops.count) << label;
            EXPECT_EQ(Count("inner complete"), loops.innerCompletions) << label;
            EXPECT_EQ(Count("sequence complete"), 1) << label;
            // Two Yoyo loops finish back at the start, so the target is expected at 1 only after
            // Restart.
            if (loops.type == engine::LoopType::Restart) {
                EXPECT_EQ(Count("end"), loops.count) << label;
                EXPECT_EQ(target.Position().x, 1.0f) << label;
            }
        }
    }
}

TEST_F(Sequences, NestedTweensFollowTheSequencePosition) {
    engine::Transform& target = MakeTransform();
    engine::Tween sequence = engine::Tweens::MakeSequence();
    sequence.Append(engine::Tweens::Move(target, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Move(target, {2.0f, 4.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear))
        .Insert(0.5f, engine::Tweens::Scale(target, 3.0f, 1.0f).SetEase(engine::Ease::Linear));
    // At 0.5 the first move is half way to x = 2 and the scale is just about to begin. At 1.5 the
    // second move is half way to y = 4 and the scale has reached 3.
    Run(0.5f);
    EXPECT_NEAR(target.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(target.LocalScale().x, 1.0f, 1e-4f);
    Run(1.0f);
    // The second move read its start when it began, where the first ended.
    EXPECT_NEAR(target.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(target.Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(target.LocalScale().x, 3.0f, 1e-4f);
}

TEST_F(Sequences, CompleteFiresInnerCallbacksOnlyWhenAsked) {
    for (const bool withCallbacks : {false, true}) {
        events.clear();
        engine::Transform& target = MakeTransform();
        engine::Tween sequence = engine::Tweens::MakeSequence();
        sequence.Append(Linear(target, 3.0f, 1.0f, "inner"))
            .AppendCallback(Record("appended"))
            .OnComplete(Record("own complete"));
        // Stops well before the inner tween ends, so any event counted below comes from Complete
        // itself.
        Run(0.2f);
        ASSERT_TRUE(sequence.Complete(withCallbacks));
        EXPECT_NEAR(target.Position().x, 3.0f, 1e-4f);
        EXPECT_EQ(Count("appended"), withCallbacks ? 1 : 0);
        EXPECT_EQ(Count("inner complete"), withCallbacks ? 1 : 0);
        // The flag governs the nested callbacks; the sequence's own OnComplete runs in both cases.
        EXPECT_EQ(Count("own complete"), 1);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(Sequences, LoopingSequencesReplayTheirCallbacksEachLoop) {
    struct Case {
        engine::LoopType type;
        float xAtOneAndAQuarter;
    };
    // At 1.25 seconds the second loop is a quarter done: Restart stands at 4 * 0.25 = 1, while
    // Yoyo is on its way back at 4 * 0.75 = 3.
    for (const Case& c : {Case{engine::LoopType::Restart, 1.0f}, Case{engine::LoopType::Yoyo, 3.0f}}) {
        events.clear();
        engine::Transform& target = MakeTransform();
        engine::Tween sequence = engine::Tweens::MakeSequence();
        sequence.Append(engine::Tweens::Move(target, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear))
            .InsertCallback(0.75f, Record("mark"))
            .SetLoops(3, c.type);
        Run(1.25f);
        EXPECT_NEAR(target.Position().x, c.xAtOneAndAQuarter, 1e-3f);
        // Goes past the end at 3 seconds. The third Yoyo pass runs forward again, so both types
        // finish at 4, with one mark per pass.
        Run(2.0f);
        EXPECT_EQ(Count("mark"), 3) << static_cast<int>(c.type);
        EXPECT_NEAR(target.Position().x, 4.0f, 1e-3f);
    }
}

TEST_F(Sequences, BuildingIsRefusedOnceStartedOrForNestedTweens) {
    engine::Transform& target = MakeTransform();
    engine::Tween sequence = engine::Tweens::MakeSequence();
    engine::Tween inner = engine::Tweens::Move(target, {1.0f, 0.0f, 0.0f}, 1.0f);
    sequence.Append(inner);
    // A nested tween belongs to its sequence, so Kill and Complete through its own handle have no
    // effect.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_FALSE(inner.Complete());
    Run(0.1f);
    // The sequence has started, so this append is refused and the duration stays 1 instead of
    // growing to 2.
    sequence.Append(engine::Tweens::Scale(target, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    engine::Tween single = engine::Tweens::Scale(target, 2.0f, 1.0f);
    single.AppendCallback([] {});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "needs a sequence"), 1);
    // Killing the sequence is what ends the tweens nested in it.
    sequence.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, JumpIsASequenceThatHopsAndLandsOnTheEnd) {
    engine::Transform& target = MakeTransform();
    // Two hops in one second last half a second each, so the top comes at 0.25 and the ground
    // between the hops at 0.5.
    engine::Tween jump = engine::Tweens::Jump(target, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f);
    EXPECT_TRUE(jump.IsSequence());
    EXPECT_EQ(jump.GetEase(), engine::Ease::Linear);
    Run(0.25f);
    // A quarter of the way: the top of the first of two hops.
    EXPECT_NEAR(target.Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(target.Position().y, 2.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(target.Position().y, 0.0f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(target.Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(target.Position().y, 0.0f, 1e-4f);
}

} // namespace
