/*
 * Follows single tweens from creation to their end: placement by From, delays, completion,
 * killing, destroyed targets and handles that outlive their tween. Most tests run part of a tween,
 * act on its handle and then check the value, the number of callbacks and IsActive. Several then
 * run on past the tween's planned end, to show that a finished or killed tween writes nothing
 * more. The value tweens capture local variables by reference, so those variables must live as
 * long as frames are run.
 */
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class TweenLifecycle : public TweenFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenLifecycle, FromPlacesTheTargetWhenMadeEvenWithADelay) {
    engine::Transform& plain = MakeTransform("Plain");
    engine::Transform& given = MakeTransform("Given");
    plain.SetPosition({1.0f, 0.0f, 0.0f});
    given.SetPosition({1.0f, 0.0f, 0.0f});

    // From without a value swaps the ends: the target is put at 5 and travels back to 1, where it
    // stood. From with a value replaces the start only, so the other target goes from -3 to 5.
    engine::Tweens::Move(plain, {5.0f, 0.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear).SetDelay(1.0f).From();
    engine::Tweens::Move(given, {5.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(1.0f)
        .From(Vector3(-3.0f, 0.0f, 0.0f))
        .OnStart(Record("start"));
    // Both targets are already placed, although no frame has run and the delay has not begun to
    // pass.
    ExpectNear(plain.Position(), {5.0f, 0.0f, 0.0f});
    ExpectNear(given.Position(), {-3.0f, 0.0f, 0.0f});

    Run(0.9f);
    ExpectNear(plain.Position(), {5.0f, 0.0f, 0.0f});
    ExpectNear(given.Position(), {-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Count("start"), 0);

    // At 1.5 seconds the moves are half done after the delay of 1: from 5 to 1 that is 3, and from
    // -3 to 5 it is 1.
    Run(0.6f);
    EXPECT_EQ(Count("start"), 1);
    ExpectNear(plain.Position(), {3.0f, 0.0f, 0.0f});
    ExpectNear(given.Position(), {1.0f, 0.0f, 0.0f});
    Run(0.5f);
    ExpectNear(plain.Position(), {1.0f, 0.0f, 0.0f});
    ExpectNear(given.Position(), {5.0f, 0.0f, 0.0f});
}

TEST_F(TweenLifecycle, FromValueOfTheWrongKindIsRefused) {
    engine::Transform& target = MakeTransform();
    // A move works on vectors, so a single number is turned down with a warning and the target
    // stays where it is.
    engine::Tweens::Move(target, {5.0f, 0.0f, 0.0f}, 1.0f).From(2.0f);
    ExpectNear(target.Position(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "from value"), 1);
}

TEST_F(TweenLifecycle, KillAndCompleteFireCallbacksOnlyWhenCompleting) {
    struct Case {
        const char* name;
        std::function<void(engine::Tween&)> act;
        float expectedValue;
        int completions;
    };
    // Complete(false) still counts one completion: the argument does not hold back the tween's own
    // OnComplete. A plain Kill leaves the value where a quarter of the way had brought it, at 2.5.
    const std::vector<Case> cases{
        {"kill", [](engine::Tween& t) { t.Kill(); }, 2.5f, 0},
        {"kill completing", [](engine::Tween& t) { t.Kill(true); }, 10.0f, 1},
        {"complete", [](engine::Tween& t) { EXPECT_TRUE(t.Complete()); }, 10.0f, 1},
        {"complete without callbacks", [](engine::Tween& t) { EXPECT_TRUE(t.Complete(false)); }, 10.0f, 1},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int completions = 0;
        engine::Tween tween =
            engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([&] { ++completions; });
        Run(0.25f);
        c.act(tween);
        EXPECT_FLOAT_EQ(value, c.expectedValue) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // The dead handle is harmless from now on.
        tween.Kill(true);
        // A tween that has ended can't be completed again, so neither call may raise the number of
        // completions.
        EXPECT_FALSE(tween.Complete());
        // Runs beyond the planned end, where a tween still alive would overwrite the value.
        Run(1.0f);
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_FLOAT_EQ(value, c.expectedValue) << c.name;
    }
}

TEST_F(TweenLifecycle, CompletingBeforeTheDelayRunsStartThenComplete) {
    float value = 0.0f;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 4.0f, 1.0f)
            .SetDelay(2.0f)
            .OnStart(Record("start"))
            .OnComplete(Record("complete"));
    // Completing during the delay skips the rest of the wait, but the start callback still has to
    // come before the complete one.
    ASSERT_TRUE(tween.Complete());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "start");
    EXPECT_EQ(events[1].name, "complete");
    EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenLifecycle, EndlessTweenRefusesToCompleteButCanBeKilled) {
    float value = 0.0f;
    int completions = 0;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
            .SetLoops(-1)
            .OnComplete([&] { ++completions; });
    Run(0.5f);
    // With endless loops there is no end to jump to, so the call is refused and the tween goes on.
    EXPECT_FALSE(tween.Complete());
    EXPECT_TRUE(tween.IsActive());
    // For the same reason the completing kill just kills, and OnComplete does not run.
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifecycle, HandlesNeverComeToStandForAnotherTween) {
    float first = 0.0f;
    float second = 0.0f;
    engine::Tween old =
        engine::Tweens::To([&] { return first; }, [&](const float& v) { first = v; }, 1.0f, 0.1f);
    // Outlasts the 0.1 seconds of the first tween, so its handle is dead before the second is
    // made.
    Run(0.2f);
    ASSERT_FALSE(old.IsActive());
    // The new tween may reuse the finished one's storage; the old handle must not reach it.
    engine::Tween fresh =
        engine::Tweens::To([&] { return second; }, [&](const float& v) { second = v; }, 1.0f, 1.0f);
    old.Kill();
    EXPECT_FALSE(old.Complete());
    // If these setters reached the new tween, its loops and delay below would read 3 and 5 instead
    // of the defaults 1 and 0.
    old.SetDelay(5.0f).SetLoops(3);
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.Loops(), 1);
    EXPECT_FLOAT_EQ(fresh.Delay(), 0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(second, 1.0f);
}

TEST_F(TweenLifecycle, TweensOfADestroyedTargetAreKilledWithoutTouchingIt) {
    engine::Transform& doomed = MakeTransform("Doomed");
    engine::Transform& kept = MakeTransform("Kept");
    int updates = 0;
    // Counts updates, so a tween that goes on after its target is gone gives itself away.
    engine::Tween move = engine::Tweens::Move(doomed, {5.0f, 0.0f, 0.0f}, 1.0f).OnUpdate([&] { ++updates; });
    engine::Tween sequence = engine::Tweens::MakeSequence();
    sequence.Append(engine::Tweens::Scale(doomed, 2.0f, 1.0f)).Join(engine::Tweens::Scale(kept, 3.0f, 1.0f));
    Run(0.25f);
    // Destruction happens at the end of the frame; the tween still runs in it.
    world->Destroy(doomed.GetSceneObject());
    Run(frame);
    // Taken after the destroying frame, in which an update is still allowed; from here on the
    // number must not change.
    const int updatesBefore = updates;
    Run(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(updates, updatesBefore);
    // The sequence lives on for its other target.
    ExpectNear(kept.LocalScale(), {3.0f, 3.0f, 3.0f});
    // By now 1.3 seconds have passed, so the sequence has finished its second of work as well.
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenLifecycle, KillByTargetOrIdLeavesOtherTweensRunning) {
    engine::Transform& a = MakeTransform("A");
    engine::Transform& b = MakeTransform("B");
    engine::Tween moveA = engine::Tweens::Move(a, {1.0f, 0.0f, 0.0f}, 1.0f);
    engine::Tween scaleA = engine::Tweens::Scale(a, 2.0f, 1.0f);
    engine::Tween moveB = engine::Tweens::Move(b, {1.0f, 0.0f, 0.0f}, 1.0f).SetId("b-move");
    // This tween scales b but carries a as its id, so a kill by a reaches it too. That makes
    // three, while the move of b with its text id survives.
    engine::Tween byId = engine::Tweens::Scale(b, 2.0f, 1.0f).SetId(&a);
    EXPECT_EQ(engine::Tweens::Kill(a), 3);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_FALSE(byId.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(Tweens().Kill("b-move"), 1);
    EXPECT_FALSE(moveB.IsActive());
}

TEST_F(TweenLifecycle, CallbacksMayKillTheirOwnTweenAndMakeNewOnes) {
    float value = 0.0f;
    // Declared before the tween is made, so that the callback can capture the handle and kill the
    // tween through it.
    engine::Tween tween;
    engine::Tween followUp;
    tween = engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
                .OnUpdate([&] {
                    // The tween is killed from inside its own update, and a new one is made while
                    // the system is still in that frame.
                    tween.Kill();
                    followUp = engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; },
                                                  9.0f, 0.1f);
                });
    Run(0.05f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(followUp.IsActive());
    // The follow-up exists but waits for a later frame to start, so the frame that made it does
    // not advance it.
    EXPECT_FALSE(followUp.IsStarted());
    Run(0.2f);
    EXPECT_FLOAT_EQ(value, 9.0f);
}

TEST_F(TweenLifecycle, ZeroDurationPunchesAndShakesAreDeclined) {
    engine::Transform& target = MakeTransform();
    // A call that is declined still returns a handle, one that is inactive from the start, so
    // calling code can use it without a check.
    const std::vector<engine::Tween> declined{
        engine::Tweens::PunchPosition(target, {1.0f, 0.0f, 0.0f}, 0.0f),
        engine::Tweens::PunchRotation(target, {1.0f, 0.0f, 0.0f}, 0.0f),
        engine::Tweens::PunchScale(target, {1.0f, 0.0f, 0.0f}, 0.0f),
        engine::Tweens::ShakePosition(target, 0.0f, {1.0f, 1.0f, 1.0f}),
        engine::Tweens::ShakeRotation(target, 0.0f, {1.0f, 1.0f, 1.0f}),
        engine::Tweens::ShakeScale(target, 0.0f, {1.0f, 1.0f, 1.0f}),
    };
    for (const engine::Tween& tween : declined) {
        EXPECT_FALSE(tween.IsActive());
    }
    // One warning for each of the six calls above.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "duration of 0"), 6);
}

} // namespace
