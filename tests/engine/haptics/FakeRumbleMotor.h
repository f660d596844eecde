#pragma once

#include "engine/haptics/RumbleMotor.h"

#include <vector>

namespace engine {

// Records the rumbles a device asks for, with the time of a clock the test drives.
class FakeRumbleMotor final : public RumbleMotor {
public:
    struct Call {
        float low;
        float high;
        std::uint32_t milliseconds;
        double at;
    };
    FakeRumbleMotor(std::vector<Call>& calls, const double& now) : calls(calls), now(now) {}
    void Rumble(float low, float high, std::uint32_t milliseconds) override {
        calls.push_back({low, high, milliseconds, now});
    }
    std::string Name() const override { return "fake pad"; }

private:
    std::vector<Call>& calls;
    const double& now;
};

} // namespace engine
