#pragma once

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/Vibrator.h"

#include <memory>

namespace engine {

// Plays each kind's pattern on a vibration motor. The whole pattern goes to
// the motor in one call, its gaps as off times, so it needs no Advance and
// keeps its rhythm when frames stall. A motor has no strength: each pulse
// keeps only its duration.
class VibrationHapticDevice final : public HapticDevice {
public:
    explicit VibrationHapticDevice(std::unique_ptr<Vibrator> vibrator);

    void Play(HapticKind kind) override;
    std::string Description() const override;

    // The pattern as on and off times: each pulse's duration, the gap after it between pulses.
    static std::vector<int> OnOffMilliseconds(const HapticPattern& pattern);

private:
    std::unique_ptr<Vibrator> vibrator;
};

} // namespace engine
