/*
 * Checks how a haptic pattern becomes the on and off times handed to a vibrator, first through the
 * static conversion and then through a whole device. The fake vibrator appends each list it gets
 * to a vector owned by the test, so the vector's size is the number of calls made.
 */
#include "engine/haptics/VibrationHapticDevice.h"

#include "engine/haptics/HapticPattern.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FakeVibrator final : public Vibrator {
public:
    explicit FakeVibrator(std::vector<std::vector<int>>& calls) : calls(calls) {}
    void Vibrate(const std::vector<int>& onOff) override { calls.push_back(onOff); }
    std::string Name() const override { return "fake phone"; }

private:
    std::vector<std::vector<int>>& calls;
};

TEST(VibrationHapticDeviceTest, PulsesAlternateWithTheGapsBetweenThem) {
    // Pulses of 10, 20 and 30 with gaps of 5, 7 and 99 give 10, 5, 20, 7, 30: the last gap is
    // dropped and strengths play no part.
    const struct {
        HapticPattern pattern;
        std::vector<int> expected;
    } cases[] = {
        {{}, {}},
        // A lone pulse's gap is after the feedback ends: it is not an off time.
        {{{{0.5f, 0.5f, 20, 40}}}, {20}},
        {{{{0.1f, 0.2f, 10, 5}, {0.3f, 0.4f, 20, 7}, {0.9f, 0.9f, 30, 99}}}, {10, 5, 20, 7, 30}},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(VibrationHapticDevice::OnOffMilliseconds(pattern), expected);
    }
}

TEST(VibrationHapticDeviceTest, EachFeedbackIsOneCallAndNoneIsNoCall) {
    std::vector<std::vector<int>> calls;
    VibrationHapticDevice device(std::make_unique<FakeVibrator>(calls));
    device.Play(HapticKind::Failure);
    device.Play(HapticKind::None);
    device.Play(HapticKind::Selection);

    const HapticPattern& failure = PatternFor(HapticKind::Failure);
    ASSERT_EQ(calls.size(), 2u);
    // Times are read from the pattern, so they can be retuned freely, but Failure has to keep
    // exactly two pulses.
    EXPECT_EQ(calls[0], (std::vector<int>{failure.pulses[0].durationMilliseconds, failure.pulses[0].gapMilliseconds,
                                          failure.pulses[1].durationMilliseconds}));
    // Braces build a list holding this one value; parentheses would build that many zeros.
    EXPECT_EQ(calls[1], std::vector<int>{PatternFor(HapticKind::Selection).pulses[0].durationMilliseconds});
    EXPECT_EQ(device.Description(), "vibration: fake phone");
}

} // namespace
} // namespace engine
