/*
 * Drives tweens frame by frame through the fixture's Run and compares the values their setters
 * receive with timelines worked out by hand: loop counts and types, exact end values, the integer
 * range, pausing and default settings. A tween gets a getter and a setter over local variables, or
 * a transform from MakeTransform, and is configured by chained calls before the first Run. Run
 * takes a span and not a point in time, so successive calls add up. The setters hold references to
 * locals, so no Run may update a tween whose locals are gone.
 */
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::LoopType;
using engine::Vector3;

class TweenLoops : public TweenFixture {};

// A linear tween of a float from 0 to 10 over 1 s, sampled after whole
// frames; the value at each sample and whether it has completed by the end.
TEST_F(TweenLoops, LoopCountsAndTypesFollowTheirTimelines) {
    struct Case {
        // 0 plays once, as 1 does, and -1 repeats without end.
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> samples; // (seconds since start, value)
        bool completes;
    };
    // Yoyo plays every second loop backwards: at 1.25 s the second loop is a quarter done, so the
    // value is 10 - 2.5 = 7.5, and at 2.25 s the third runs forwards again and gives 2.5. An odd
    // count therefore ends on 10. Incremental starts each loop where the last one ended: at 5.5 s
    // five loops have added 50 and the sixth is at 5, which makes 55.
    const std::vector<Case> cases{
        {0, LoopType::Restart, {{0.5f, 5.0f}, {1.0f, 10.0f}}, true},
        {1, LoopType::Yoyo, {{0.25f, 2.5f}, {1.0f, 10.0f}}, true},
        {3, LoopType::Restart, {{0.5f, 5.0f}, {1.5f, 5.0f}, {2.75f, 7.5f}, {3.0f, 10.0f}}, true},
        {3, LoopType::Yoyo, {{0.5f, 5.0f}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.25f, 2.5f}, {3.0f, 10.0f}}, true},
        {3, LoopType::Incremental, {{0.5f, 5.0f}, {1.5f, 15.0f}, {2.5f, 25.0f}, {3.0f, 30.0f}}, true},
        {-1, LoopType::Restart, {{0.5f, 5.0f}, {10.25f, 2.5f}}, false},
        {-1, LoopType::Yoyo, {{0.5f, 5.0f}, {11.25f, 7.5f}, {12.25f, 2.5f}}, false},
        {-1, LoopType::Incremental, {{5.5f, 55.0f}}, false},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int completions = 0;
        engine::Tween tween =
            engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnComplete([&] { ++completions; });
        float elapsed = 0.0f;
        for (const auto& [at, expected] : c.samples) {
            // Samples hold times since the start, so only the difference is run, such as 0.5 s
            // from 1.25 to 1.75. They have to be listed in rising order.
            Run(at - elapsed);
            elapsed = at;
            EXPECT_NEAR(value, expected, 1e-3f)
                << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at " << at;
        }
        // Goes a second past the last sample. A finite tween must still have reported completion
        // once and not once per later update, while an endless one must still be active.
        Run(1.0f);
        EXPECT_EQ(completions, c.completes ? 1 : 0) << "loops " << c.loops;
        EXPECT_EQ(tween.IsActive(), !c.completes) << "loops " << c.loops;
        // An endless tween would otherwise live on into the next case, where its setter would
        // write through references to this case's value and completions.
        tween.Kill();
    }
}

// Durations whose inverse, multiplied back, falls short of 1 in single precision.
TEST_F(TweenLoops, TweensEndExactlyOnTheirEndValue) {
    for (const float seconds :
         {0.21f, 0.42f, 0.77f, 0.84f, 0.85f, 0.89f, 0.91f, 0.99f, 1.27f, 1.45f, 1.85f, 2.98f}) {
        float value = 0.0f;
        engine::Transform& target = MakeTransform();
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1000.0f, seconds)
            .SetEase(engine::Ease::Linear);
        engine::Tweens::Move(target, {0.0f, 1000.0f, 0.0f}, seconds).SetEase(engine::Ease::Linear);
        // Most of these durations are no whole number of frames, so one frame more carries the
        // tween past its end.
        Run(seconds + frame);
        // Compared exactly, since a tolerance would hide the error looked for: a progress one
        // float step below 1, about 0.99999994, leaves the value near 999.99994.
        EXPECT_EQ(value, 1000.0f) << seconds;
        EXPECT_EQ(target.Position().y, 1000.0f) << seconds;
    }
}

// A start other than 0 plus the change can miss the end by a float step;
// the last update shows the end value itself, whether the tween advances in
// a plain run, carries a callback, loops or drives a vector.
TEST_F(TweenLoops, TweensFromAnyStartEndExactlyOnTheirEndValue) {
    struct Case {
        float start;
        float end;
        float seconds;
    };
    const std::vector<Case> cases{{-3.3f, 7.9f, 1.0f},      {12.34f, -0.01f, 0.85f}, {1000.5f, 0.3f, 2.98f},
                                  {-250.75f, -0.2f, 0.21f}, {5.0f, -7.1f, 1.27f},    {0.1f, 0.7f, 0.5f}};
    for (const Case& c : cases) {
        float plain = c.start;
        float withCallback = c.start;
        // Holds what the setter had written by the time of the complete callback, which shows that
        // the end value is set before the callback is called and not after it.
        float atCompletion = 0.0f;
        float looped = c.start;
        engine::Transform& target = MakeTransform();
        // Has to precede Move, as the tween starts from where the target is. The negated y makes
        // one vector tween rise and fall at once.
        target.SetPosition({c.start, -c.start, c.start});
        engine::Tweens::To([&] { return plain; }, [&](const float& v) { plain = v; }, c.end, c.seconds);
        engine::Tweens::To([&] { return withCallback; }, [&](const float& v) { withCallback = v; }, c.end,
                           c.seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([&] { atCompletion = withCallback; });
        // Three yoyo loops go there, back and there again, so the last one stops on the end; two
        // would stop on the start.
        engine::Tweens::To([&] { return looped; }, [&](const float& v) { looped = v; }, c.end, c.seconds)
            .SetLoops(3, LoopType::Yoyo);
        engine::Tweens::Move(target, {c.end, -c.end, c.end}, c.seconds).SetEase(engine::Ease::InOutSine);
        // Long enough for the looped tween. The single ones finish after a third of this time and
        // must keep their end value through the updates that follow.
        Run(3.0f * c.seconds + frame);
        EXPECT_EQ(plain, c.end) << c.start << " to " << c.end;
        EXPECT_EQ(withCallback, c.end) << c.start << " to " << c.end;
        EXPECT_EQ(atCompletion, c.end) << "the complete callback sees the end value";
        EXPECT_EQ(looped, c.end) << c.start << " to " << c.end << ", three yoyo loops";
        EXPECT_EQ(target.Position(), Vector3(c.end, -c.end, c.end)) << c.start << " to " << c.end;
    }
}

// Three incremental loops of each kind of tween (a jump and a sequence are
// sequences): each loop adds the change of one loop once more.
TEST_F(TweenLoops, IncrementalLoopsAddTheChangeForEveryKind) {
    using Make = std::function<engine::Tween(engine::Transform&)>;
    struct Case {
        const char* kind;
        Make make;
        // The kinds that only rotate leave this at zero and those that only move leave endEuler at
        // zero, so the checks also show that the other part of the transform stays put.
        Vector3 endPosition{0.0f};
        Vector3 endEuler{0.0f};
    };
    // Each expected end is three times the change of one loop. The path ends its loop at (1, 1,
    // 0), so it reaches (3, 3, 0). The jump is back at height 0 when it lands, so only its x
    // grows, to 6. The sequence goes to (1, 0, 0) and then to (1, 2, 0), a change of (1, 2, 0) per
    // loop and (3, 6, 0) in all.
    const std::vector<Case> cases{
        {"move",
         [](engine::Transform& t) {
             return engine::Tweens::Move(t, {1.0f, 0.0f, 0.0f}, 1.0f);
         },
         {3.0f, 0.0f, 0.0f},
         {}},
        {"fast rotation",
         [](engine::Transform& t) {
             return engine::Tweens::Rotate(t, {0.0f, 60.0f, 0.0f}, 1.0f);
         },
         {},
         {0.0f, 180.0f, 0.0f}},
        {"rotation beyond 360",
         [](engine::Transform& t) {
             return engine::Tweens::Rotate(t, {0.0f, 60.0f, 0.0f}, 1.0f, engine::RotateMode::FastBeyond360);
         },
         {},
         {0.0f, 180.0f, 0.0f}},
        {"world-axis rotation",
         [](engine::Transform& t) {
             return engine::Tweens::Rotate(t, {0.0f, 60.0f, 0.0f}, 1.0f, engine::RotateMode::WorldAxisAdd);
         },
         {},
         {0.0f, 180.0f, 0.0f}},
        {"path",
         [](engine::Transform& t) {
             return engine::Tweens::Path(t, {{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, 1.0f,
                                         engine::PathType::Linear, engine::PathMode::Ignore);
         },
         {3.0f, 3.0f, 0.0f},
         {}},
        {"jump",
         [](engine::Transform& t) {
             return engine::Tweens::Jump(t, {2.0f, 0.0f, 0.0f}, 1.0f, 2, 1.0f);
         },
         {6.0f, 0.0f, 0.0f},
         {}},
        {"sequence",
         [](engine::Transform& t) {
             engine::Tween sequence = engine::Tweens::MakeSequence();
             sequence.Append(engine::Tweens::Move(t, {1.0f, 0.0f, 0.0f}, 0.5f))
                 .Append(engine::Tweens::Move(t, {1.0f, 2.0f, 0.0f}, 0.5f));
             return sequence;
         },
         {3.0f, 6.0f, 0.0f},
         {}},
    };
    for (const Case& c : cases) {
        engine::Transform& target = MakeTransform(c.kind);
        // The loops are set on whatever tween the maker returns, before its first update, so every
        // kind takes the same path through the test.
        engine::Tween tween = c.make(target).SetLoops(3, LoopType::Incremental);
        Run(3.0f + frame);
        EXPECT_FALSE(tween.IsActive()) << c.kind;
        EXPECT_NEAR(glm::length(target.Position() - c.endPosition), 0.0f, 1e-3f) << c.kind;
        // Alike rotations have quaternions of the same or the opposite sign.
        EXPECT_NEAR(std::abs(glm::dot(target.Rotation(), engine::Math::FromEuler(c.endEuler))), 1.0f, 1e-4f)
            << c.kind;
    }
}

// The change between two 32-bit integers can need 33 bits; overshooting eases stop at the type's ends.
TEST_F(TweenLoops, IntegerTweensSpanTheWholeRange) {
    struct Case {
        int start;
        int end;
        engine::Ease ease;
        // The furthest value the setter may receive in the direction of travel.
        int extreme;
    };
    // From INT_MIN to INT_MAX the change is 4294967295, twice what an int can hold. The last two
    // cases start at 0 but use eases that pass 1 on the way, so the unclamped value would lie
    // beyond the end of the type.
    const std::vector<Case> cases{
        {INT_MIN, INT_MAX, engine::Ease::Linear, INT_MAX},
        {INT_MAX, INT_MIN, engine::Ease::Linear, INT_MIN},
        {0, INT_MAX, engine::Ease::OutBack, INT_MAX},
        {0, INT_MIN, engine::Ease::OutElastic, INT_MIN},
    };
    for (const Case& c : cases) {
        int value = c.start;
        long long extreme = c.start;
        engine::Tweens::To([&] { return value; },
                           [&](const int& v) {
                               value = v;
                               extreme = c.end > c.start ? std::max<long long>(extreme, v)
                                                         : std::min<long long>(extreme, v);
                           },
                           c.end, 1.0f)
            .SetEase(c.ease);
        Run(0.5f);
        // Only the linear cases have a simple midpoint: half of 4294967295 added to INT_MIN is
        // -0.5, which may round to either side of 0.
        if (c.ease == engine::Ease::Linear) {
            EXPECT_NEAR(static_cast<double>(value), 0.0, 1.0) << c.start << " to " << c.end;
        }
        Run(0.5f + frame);
        EXPECT_EQ(value, c.end) << c.start << " to " << c.end;
        EXPECT_EQ(extreme, c.extreme) << c.start << " to " << c.end;
    }
}

TEST_F(TweenLoops, TweensStartOnTheNextUpdateAndPauseWithTimeScaleZero) {
    float value = 0.0f;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::Linear)
            .OnStart(Record("start"));
    // Making a tween does not start it; the first update does, and it also calls the start
    // callback.
    EXPECT_FALSE(tween.IsStarted());
    EXPECT_TRUE(events.empty());
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    world->GetTime().SetTimeScale(0.0f);
    // Two seconds are twice the whole duration, so the tween would have finished here if it
    // ignored the time scale.
    Run(2.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    world->GetTime().SetTimeScale(1.0f);
    // Only the half second left before the pause is needed to finish.
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Resuming must not count as a second start.
    EXPECT_EQ(Count("start"), 1);
}

TEST_F(TweenLoops, DefaultEaseIsOutQuadForTweensAndLinearForSequences) {
    float value = 0.0f;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    engine::Tween sequence = engine::Tweens::MakeSequence();
    EXPECT_EQ(tween.GetEase(), engine::Ease::OutQuad);
    EXPECT_EQ(sequence.GetEase(), engine::Ease::Linear);
    Run(0.25f);
    // Out-quad is 1 - (1 - t)², so at t = 0.25 the value is 1 - 0.5625 = 0.4375, clearly apart
    // from the 0.25 of a linear ease.
    EXPECT_NEAR(value, 1.0f - 0.75f * 0.75f, 1e-4f);
}

TEST_F(TweenLoops, SettingsObjectAppliesEaseLoopsAndDelay) {
    float value = 0.0f;
    engine::TweenParams params;
    params.ease = engine::Ease::InQuad;
    params.loops = 2;
    params.loopType = LoopType::Yoyo;
    params.delaySeconds = 0.5f;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
            .SetAs(params);
    EXPECT_EQ(tween.Loops(), 2);
    Run(1.0f);
    // The delay uses up the first 0.5 s, which leaves the loop half done: 0.5² = 0.25.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    Run(1.25f);
    // After 2.25 s in all, less one delay, 1.75 s have been played. The second loop has gone back
    // by 0.75 and stands at t = 0.25, so the value is 0.25² = 0.0625. The delay is thus spent once
    // and not per loop, and the way back mirrors the ease.
    EXPECT_NEAR(value, 0.0625f, 1e-4f);
}

} // namespace
