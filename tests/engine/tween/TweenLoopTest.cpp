#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::LoopType;

class TweenLoops : public TweenFixture {};

// A linear tween of a float from 0 to 10 over 1 s, sampled after whole
// frames; the value at each sample and whether it has completed by the end.
TEST_F(TweenLoops, LoopCountsAndTypesFollowTheirTimelines) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> samples; // (seconds since start, value)
        bool completes;
    };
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
            Run(at - elapsed);
            elapsed = at;
            EXPECT_NEAR(value, expected, 1e-3f)
                << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at " << at;
        }
        Run(1.0f);
        EXPECT_EQ(completions, c.completes ? 1 : 0) << "loops " << c.loops;
        EXPECT_EQ(tween.IsActive(), !c.completes) << "loops " << c.loops;
        tween.Kill();
    }
}

TEST_F(TweenLoops, TweensStartOnTheNextUpdateAndPauseWithTimeScaleZero) {
    float value = 0.0f;
    engine::Tween tween =
        engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::Linear)
            .OnStart(Record("start"));
    EXPECT_FALSE(tween.IsStarted());
    EXPECT_TRUE(events.empty());
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    world->GetTime().SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    world->GetTime().SetTimeScale(1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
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
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    Run(1.25f);
    EXPECT_NEAR(value, 0.0625f, 1e-4f);
}

} // namespace
