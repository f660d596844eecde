/*
 * Checks animation sampling on curves built in memory, and the errors that broken clip and
 * controller files give when loaded. The sampling tests build prepared curves through one helper,
 * then compare single curves with worked values and a whole clip's poses with the line its keys
 * describe. Keys edited afterwards count only once the clip is prepared again, so that call comes
 * before the last pose checks. The error test goes through files instead: it writes each broken
 * asset, loads it by name and compares the file, JSON pointer and problem text of the error.
 */
#include "tests/engine/anim/AnimFixture.h"

#include <cmath>
#include <gmock/gmock.h>

namespace anim_test {
namespace {

using engine::AnimationCurve;
using engine::Interpolation;
using engine::Keyframe;

// Puts each value in x and leaves the other components at zero, so the tests compare x alone. Keys
// are added in the order given, which has to be rising in time. The curve comes back prepared and
// ready to sample.
AnimationCurve Curve(Interpolation mode, std::vector<std::pair<float, float>> keys) {
    AnimationCurve curve;
    curve.property = engine::ClipProperty::Alpha;
    curve.interpolation = mode;
    for (auto [time, value] : keys) {
        curve.keys.push_back(Keyframe{time, engine::Vector4(value, 0.0f, 0.0f, 0.0f)});
    }
    curve.Prepare();
    return curve;
}

TEST(AnimationCurveTest, SamplesMatchTheReferenceFormulas) {
    const AnimationCurve linear = Curve(Interpolation::Linear, {{0.0f, 0.0f}, {1.0f, 4.0f}, {3.0f, 0.0f}});
    const AnimationCurve step = Curve(Interpolation::Constant, {{0.0f, 0.0f}, {1.0f, 4.0f}, {3.0f, 0.0f}});
    // Flat ends, and through the middle key the slope of its neighbours (0 here).
    const AnimationCurve smooth = Curve(Interpolation::Smooth, {{0.0f, 0.0f}, {1.0f, 4.0f}, {3.0f, 0.0f}});
    // Cubic easing between two keys whose slopes are both zero, which is the only case it fits. At
    // time 2.5 the span runs from 1 to 3, so u is 0.75, the weight is 0.84375 and the value is 4 -
    // 3.375 = 0.625.
    const auto hermite = [](float u, float from, float to) {
        return from + (to - from) * (3.0f * u * u - 2.0f * u * u * u);
    };
    struct Case {
        float time;
        float linear;
        float step;
        float smooth;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, 0.0f, 0.0f},                 // held before the first key
        {0.25f, 1.0f, 0.0f, hermite(0.25f, 0, 4)}, //
        {1.0f, 4.0f, 4.0f, 4.0f},                  // on a key
        {2.5f, 1.0f, 4.0f, hermite(0.75f, 4, 0)},  // a longer span
        {9.0f, 0.0f, 0.0f, 0.0f},                  // held after the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(linear.Sample(c.time).x, c.linear, 1e-5f);
        EXPECT_NEAR(step.Sample(c.time).x, c.step, 1e-5f);
        EXPECT_NEAR(smooth.Sample(c.time).x, c.smooth, 1e-5f);
    }
    // Uneven spacing: the inner slope is (next - previous) / their time span.
    const AnimationCurve rising = Curve(Interpolation::Smooth, {{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 5.0f}});
    // A central difference around the middle key estimates its slope: (5 - 0) / (3 - 0) = 5/3. The
    // straight slopes on either side are 1 and 2, so their plain average of 1.5 would miss the
    // tolerance.
    const float epsilon = 1e-3f;
    EXPECT_NEAR((rising.Sample(1.0f + epsilon).x - rising.Sample(1.0f - epsilon).x) / (2 * epsilon),
                5.0f / 3.0f, 1e-2f);
}

// A clip keeps the poses of the last few times it was sampled at for the
// next animators that ask: they must follow every other time, in any order
// and more times than it keeps, and keys changed and prepared again.
TEST(AnimationClipTest, KeptPosesFollowTheTimeAndAPreparedChangeOfKeys) {
    engine::AnimationClip clip;
    // The first curve rises by 4 per second, while the second has equal keys and so holds 1
    // throughout. Poses list their values in the order of the curves.
    clip.curves = {Curve(Interpolation::Linear, {{0.0f, 0.0f}, {1.0f, 4.0f}}),
                   Curve(Interpolation::Linear, {{0.0f, 1.0f}, {1.0f, 1.0f}})};
    // Both curves drive Alpha, so they need different paths to be separate targets; twice.json
    // below shows a loaded clip being refused for repeating a pair.
    clip.curves[1].path = "Other";
    clip.Prepare(engine::ReadContext{});
    EXPECT_EQ(clip.PoseAt(0.5f)[0].x, 2.0f);
    EXPECT_EQ(clip.PoseAt(0.5f)[1].x, 1.0f);
    EXPECT_EQ(clip.PoseAt(0.25f)[0].x, 1.0f);
    for (int round = 0; round < 3; ++round) {
        // The first round visits all twelve times, out of order and with repeats; later rounds
        // multiply the step and return to fewer of them. In round 2, step 5 gives 15 % 12 = 3, so
        // the time is 0.1875 and the value 0.75. Sixteenths are exact in a float, which is why
        // equality without a tolerance works.
        for (int step : {0, 3, 1, 3, 11, 2, 7, 5, 9, 4, 10, 6, 8, 0, 11}) {
            const float time = static_cast<float>((step * (round + 1)) % 12) / 16.0f;
            SCOPED_TRACE(time);
            ASSERT_EQ(clip.PoseAt(time)[0].x, 4.0f * time);
        }
    }

    // Time 0.25 was sampled earlier as 1, so a kept pose that outlived Prepare could show here.
    // The new keys give 8 * 0.25 = 2 and 1 + 2 * 0.25 = 1.5.
    clip.curves[0].keys[1].value.x = 8.0f;
    clip.curves[1].keys[1].value.x = 3.0f; // no longer held
    clip.Prepare(engine::ReadContext{});
    EXPECT_EQ(clip.PoseAt(0.25f)[0].x, 2.0f);
    EXPECT_EQ(clip.PoseAt(0.25f)[1].x, 1.5f);
}

class ClipAssetTest : public AnimTest {};

TEST_F(ClipAssetTest, BrokenClipsAndControllersNameTheFileAndField) {
    struct Case {
        const char* name;
        std::string json;
        const char* pointer;
        const char* problem;
    };
    // The pointer names the narrowest value at fault. In falling.json that is the second key,
    // whose time 0.5 comes after 1; in late_event.json it is the event's time, 2 in a clip whose
    // last key is at 1.
    const Case cases[] = {
        {"short_key.json", MoveClip("Body", "[[0, 1, 2]]"), "/curves/0/keys/0",
         "expected a key [time, 3 values]"},
        {"falling.json", MoveClip("Body", "[[1, 0, 0, 0], [0.5, 0, 0, 0]]"), "/curves/0/keys/1", "rise"},
        {"property.json", R"({"type": "AnimationClip", "curves": [{"property": "Spin", "keys": [[0, 1]]}]})",
         "/curves/0/property", "expected one of LocalPosition"},
        {"late_event.json",
         MoveClip("Body", "[[0, 0, 0, 0], [1, 0, 0, 0]]", false,
                  R"(, "events": [{"time": 2, "method": "Finished"}])"),
         "/events/0/time", "after the end"},
        {"twice.json",
         R"({"type": "AnimationClip", "curves": [{"path": "Body", "property": "Alpha", "keys": [[0, 1]]},
                                                 {"path": "Body", "property": "Alpha", "keys": [[0, 0]]}]})",
         "/curves/1", "a second curve"},
        {"no_state.json",
         R"({"type": "AnimatorController", "layers": [{"name": "Base Layer", "states": [{"name": "Idle",
             "transitions": [{"to": "Run", "hasExitTime": true}]}]}]})",
         "/layers/0/states/0/transitions/0/to", "no state \"Run\""},
        {"no_parameter.json",
         R"({"type": "AnimatorController", "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}],
             "anyStateTransitions": [{"to": "Idle", "conditions": [{"parameter": "move"}]}]}]})",
         "/layers/0/anyStateTransitions/0/conditions/0/parameter", "no parameter \"move\""},
        {"mode.json",
         R"({"type": "AnimatorController", "parameters": [{"name": "speed", "type": "Float"}],
             "layers": [{"name": "Base Layer", "states": [{"name": "Idle",
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "speed", "mode": "If"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/mode", "does not fit"},
        {"never.json",
         R"({"type": "AnimatorController", "layers": [{"name": "Base Layer", "states": [{"name": "Idle",
             "transitions": [{"to": "Idle"}]}]}]})",
         "/layers/0/states/0/transitions/0", "conditions or an exit time"},
        {"clip_type.json",
         R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
             "states": [{"name": "Idle", "clip": "other.json"}]}]})",
         "/layers/0/states/0/clip", "is a AnimatorController, expected a AnimationClip"},
    };
    // A valid controller that clip_type.json names as its clip. It has to exist, so that the error
    // is about the wrong type and not about an absent file.
    Write("other.json",
          R"({"type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "S"}]}]})");
    for (const Case& c : cases) {
        Write(c.name, c.json);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One database loads every case in turn, so a failed load must not disturb the next. A
        // load that succeeds is recorded as a failure and the loop goes on.
        try {
            database.Load(c.name);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.file, c.name);
            EXPECT_EQ(error.pointer, c.pointer);
            EXPECT_THAT(error.problem, testing::HasSubstr(c.problem));
        }
    }
}

} // namespace
} // namespace anim_test
