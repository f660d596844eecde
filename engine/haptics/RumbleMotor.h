#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The two rumble motors of one gamepad. A new rumble replaces the one running.
class RumbleMotor {
public:
    virtual ~RumbleMotor() = default;
    // Strengths from 0 to 1; the motors stop by themselves after `durationMilliseconds`.
    virtual void Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMilliseconds) = 0;
    virtual std::string Name() const = 0;
};

} // namespace engine
