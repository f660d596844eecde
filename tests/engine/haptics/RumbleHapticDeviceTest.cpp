/*
 * Plays patterns on a rumble device whose motor writes to a list and whose clock is a plain
 * number. Play sends the first pulse at once; later pulses go out from Advance when the clock has
 * reached them, so each test moves the clock and then calls Advance.
 */
#include "engine/haptics/RumbleHapticDevice.h"

#include "tests/engine/haptics/FakeRumbleMotor.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RumbleHapticDeviceTest : public testing::Test {
protected:
    // The motor refers to the clock and the list, so both are declared before the device and are
    // destroyed after it.
    double now = 100.0;
    std::vector<FakeRumbleMotor::Call> calls;
    RumbleHapticDevice device{std::make_unique<FakeRumbleMotor>(calls, now), [this] { return now; }};
};

TEST_F(RumbleHapticDeviceTest, LaterPulsesWaitForTheirTime) {
    const HapticPattern& success = PatternFor(HapticKind::Success);
    const HapticPulse& first = success.pulses[0];
    const double secondDue = (first.durationMilliseconds + first.gapMilliseconds) / 1000.0;

    device.Play(HapticKind::Success);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].milliseconds, static_cast<std::uint32_t>(first.durationMilliseconds));
    EXPECT_FLOAT_EQ(calls[0].low, first.lowFrequency);

    // One millisecond before the second pulse is due; the 2 ms added next land one millisecond
    // after it.
    now += secondDue - 0.001;
    device.Advance();
    EXPECT_EQ(calls.size(), 1u);

    now += 0.002;
    device.Advance();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].milliseconds, static_cast<std::uint32_t>(success.pulses[1].durationMilliseconds));

    // A finished pattern does not repeat, however late the next Advance comes.
    now += 10.0;
    device.Advance();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RumbleHapticDeviceTest, NewFeedbackCutsTheOldPatternShort) {
    device.Play(HapticKind::Failure);
    device.Play(HapticKind::LightImpact);
    now += 10.0;
    device.Advance();
    // One call is Failure's first pulse and one is LightImpact; a leftover Failure pulse would
    // make a third.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].milliseconds,
              static_cast<std::uint32_t>(PatternFor(HapticKind::LightImpact).pulses[0].durationMilliseconds));
}

TEST_F(RumbleHapticDeviceTest, NoneLeavesTheMotorsAlone) {
    device.Play(HapticKind::Success);
    device.Play(HapticKind::None);
    now += 10.0;
    device.Advance();
    // None is no feedback at all, so it does not cut the running one short either.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(device.Description(), "rumble: fake pad");
}

} // namespace
} // namespace engine
