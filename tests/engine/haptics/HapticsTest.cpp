/*
 * Drives the static Haptics calls in a world that runs the haptics module. One test records plays,
 * one has no device, and one rumbles on a clock moved by hand. Haptics holds the device outside
 * the fixture, so the destructor clears it between tests.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/HapticsModule.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/haptics/RumbleHapticDevice.h"
#include "tests/engine/haptics/FakeRumbleMotor.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class HapticsTest : public testing_support::WorldFixture {
protected:
    HapticsTest() : WorldFixture(ModuleTable{HapticsModule()}) {}
    // The rumble device refers to locals of its test body, so it must not stay installed for a
    // later test.
    ~HapticsTest() override { Haptics::UseDevice(nullptr); }
};

TEST_F(HapticsTest, PlaysReachTheChosenDeviceUnchanged) {
    auto& recorder = Haptics::Use(std::make_unique<RecordingHapticDevice>());
    for (int value = 0; value <= 7; ++value) {
        Haptics::Play(static_cast<HapticKind>(value));
    }
    ASSERT_EQ(recorder.Plays().size(), 8u);
    for (int value = 0; value <= 7; ++value) {
        EXPECT_EQ(static_cast<int>(recorder.Plays()[value].kind), value);
    }
}

TEST_F(HapticsTest, NoDeviceMeansSilent) {
    EXPECT_EQ(Haptics::UseDevice(nullptr).Description(), "silent");
    Haptics::Play(HapticKind::HeavyImpact);
}

TEST_F(HapticsTest, TheWorldMovesMultiPulseFeedbackOn) {
    double now = 0.0;
    std::vector<FakeRumbleMotor::Call> calls;
    Haptics::Use(std::make_unique<RumbleHapticDevice>(std::make_unique<FakeRumbleMotor>(calls, now),
                                                      [&now] { return now; }));
    Haptics::Play(HapticKind::Success);
    ASSERT_EQ(calls.size(), 1u);
    // Play sent the first pulse by itself; the second waits for its time to pass and for a world
    // step to send it.
    now = 1.0;
    StepFrames(1);
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
} // namespace engine
