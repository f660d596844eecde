/*
 * Starts tweens one after another, disturbs them while they run, and checks that the undisturbed
 * neighbours still show the value for the time elapsed. The disturbance comes either from the test
 * between two calls of Run or from inside a setter during an update. Creation order matters: the
 * tween that causes or suffers the change is placed so that others follow it or surround it. Float
 * makes the plain tweens, and Eased gives the value expected of them.
 */
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Running tweens of one kind without callbacks are advanced together, in
// runs; these cases change a tween, a target or the tween list in the
// middle of a run.
namespace {

using engine::Vector3;

class TweenRuns : public TweenFixture {
protected:
    // Out-quad, the default ease.
    static float Eased(float t) { return t * (2.0f - t); }

    // The setter keeps a reference to value, so the caller's variable must stay at its address
    // while the tween runs; the vectors used here get their full size up front and never grow. The
    // returned handle may be dropped without stopping the tween.
    engine::Tween Float(float& value, float end, float seconds) {
        return engine::Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                                  seconds);
    }
};

TEST_F(TweenRuns, ATweenGivenACallbackWhileRunningLeavesTheRun) {
    std::vector<float> values(3, 0.0f);
    std::vector<engine::Tween> tweens;
    for (float& value : values) {
        tweens.push_back(Float(value, 1.0f, 1.0f));
    }
    // One frame first, so that all three are already running when the middle one gets its
    // callback.
    Run(frame);
    int updates = 0;
    tweens[1].OnUpdate([&] { ++updates; });
    Run(0.45f);
    // A frame lasts 0.05 s, so 0.45 s make nine updates. With the frame before, 0.5 s have passed
    // and each value is 0.5 * 1.5 = 0.75; a tween skipped or advanced twice during the change
    // would be off.
    EXPECT_EQ(updates, 9);
    for (float value : values) {
        EXPECT_NEAR(value, Eased(0.5f), 1e-5f);
    }
}

TEST_F(TweenRuns, ATweenCompletingInARunLeavesTheOthersOnTime) {
    float first = 0.0f;
    float shortOne = 0.0f;
    float last = 0.0f;
    Float(first, 1.0f, 1.0f);
    // Ends at 0.2 s between two tweens that go on, so its removal must neither skip the one behind
    // it nor advance it twice.
    engine::Tween brief = Float(shortOne, 1.0f, 0.2f);
    Float(last, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(brief.IsActive());
    EXPECT_FLOAT_EQ(shortOne, 1.0f);
    EXPECT_NEAR(first, Eased(0.5f), 1e-5f);
    EXPECT_NEAR(last, Eased(0.5f), 1e-5f);
    EXPECT_EQ(Tweens().ActiveCount(), 2);
}

TEST_F(TweenRuns, TweensOfADestroyedTargetLeaveTheRunBeforeTouchingIt) {
    // The doomed target is in the middle, with a live one on either side.
    std::vector<engine::Transform*> targets{&MakeTransform("A"), &MakeTransform("Doomed"), &MakeTransform("C")};
    std::vector<engine::Tween> moves;
    for (engine::Transform* target : targets) {
        moves.push_back(engine::Tweens::Move(*target, {4.0f, 0.0f, 0.0f}, 1.0f));
    }
    Run(0.25f);
    world->Destroy(targets[1]->GetSceneObject());
    // The sanitizers of the debug build catch a write into the freed transform.
    Run(1.0f);
    // The handle may still be asked after its tween is gone.
    EXPECT_FALSE(moves[1].IsActive());
    EXPECT_FLOAT_EQ(targets[0]->Position().x, 4.0f);
    EXPECT_FLOAT_EQ(targets[2]->Position().x, 4.0f);
}

TEST_F(TweenRuns, ASetterThatEndsALifeStopsTheRunBeforeTheNextTween) {
    auto probe = std::make_unique<engine::Object>();
    float driver = 0.0f;
    int probeWritesAfterItsEnd = 0;
    // Made before the dependent tween, so its setter runs first in the same update. Out-quad gives
    // 0.2775 at 0.15 s and 0.36 at 0.2 s, so the probe ends in the fourth frame, with the
    // dependent tween next in line.
    engine::Tweens::To([&] { return driver; },
                       [&](const float& v) {
                           driver = v;
                           if (v > 0.3f) {
                               probe.reset();
                           }
                       },
                       1.0f, 1.0f);
    // Its setter may run while the probe lives; only a call after the end is counted, and a single
    // one in the very update of the ending would fail the test.
    engine::Tween dependent = engine::Tweens::To([] { return 0.0f; },
                                                 [&](const float&) {
                                                     if (probe == nullptr) {
                                                         ++probeWritesAfterItsEnd;
                                                     }
                                                 },
                                                 1.0f, 1.0f)
                                  .SetTarget(*probe);
    Run(0.5f);
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(probeWritesAfterItsEnd, 0);
    EXPECT_FALSE(dependent.IsActive());
}

TEST_F(TweenRuns, ATweenGivenAnAlreadyEndedTargetNeverRuns) {
    // Ended but not yet freed, as a destroyed object is until the end of its frame.
    struct Ended : engine::Object {
        Ended() { MarkDestroyed(); }
    };
    const Ended ended;
    // An update after the ending, so that no destruction is news to the next one.
    float unrelated = 0.0f;
    Float(unrelated, 1.0f, 1.0f);
    Run(frame);
    int writes = 0;
    // The target is set after it has ended, so the tween has to look at the target's state itself
    // and cannot wait for word of a destruction.
    engine::Tween late =
        engine::Tweens::To([] { return 0.0f; }, [&](const float&) { ++writes; }, 1.0f, 1.0f).SetTarget(ended);
    Run(0.25f);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenRuns, ASetterThatMakesTweensLeavesTheRestOfTheRunIntact) {
    std::vector<float> values(4, 0.0f);
    std::vector<float> spawned(64, 0.0f);
    bool spawnedAll = false;
    engine::Tweens::To([&] { return values[0]; },
                       [&](const float& v) {
                           values[0] = v;
                           // Enough new tweens to move the system's list.
                           if (v > 0.2f && !spawnedAll) {
                               // The setter is called on every update, so the flag keeps the 64
                               // tweens from being made again each time.
                               spawnedAll = true;
                               for (float& value : spawned) {
                                   Float(value, 2.0f, 0.5f);
                               }
                           }
                       },
                       1.0f, 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) {
        Float(values[i], 1.0f, 1.0f);
    }
    Run(0.5f);
    // Without the new tweens the checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(spawnedAll);
    for (float value : values) {
        EXPECT_NEAR(value, Eased(0.5f), 1e-5f);
    }
    // The new tweens begin at about 0.15 s and last 0.5 s, so they are over well within this
    // second.
    Run(1.0f);
    for (float value : spawned) {
        EXPECT_FLOAT_EQ(value, 2.0f);
    }
}

} // namespace
