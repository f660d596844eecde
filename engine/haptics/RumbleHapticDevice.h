#pragma once

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/RumbleMotor.h"

#include <deque>
#include <functional>
#include <memory>

namespace engine {

// Plays each kind's pattern on a gamepad's rumble motors. The first pulse
// starts inside Play; later pulses start from Advance once their time has
// come, so a multi-pulse pattern needs Advance called every frame.
class RumbleHapticDevice final : public HapticDevice {
public:
    // Seconds on a steady clock; real time, because feedback should not stop
    // with a paused game.
    using Clock = std::function<double()>;

    explicit RumbleHapticDevice(std::unique_ptr<RumbleMotor> motor, Clock clock = SteadySeconds);

    void Play(HapticKind kind) override;
    void Advance() override;
    std::string Description() const override;

    static double SteadySeconds();

private:
    struct Scheduled {
        double dueSeconds;
        HapticPulse pulse;
    };
    std::unique_ptr<RumbleMotor> motor;
    Clock clock;
    std::deque<Scheduled> pending;
};

} // namespace engine
