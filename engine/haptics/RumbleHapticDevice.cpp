/*
 * Turns a pattern into a queue of pulses with absolute due times. Play replaces the queue and
 * starts the first pulse, and Advance hands due pulses to the motor, both reading the same
 * injected clock.
 */
#include "engine/haptics/RumbleHapticDevice.h"

#include <chrono>

namespace engine {

RumbleHapticDevice::RumbleHapticDevice(std::unique_ptr<RumbleMotor> motor, Clock clock)
    : motor(std::move(motor)), clock(std::move(clock)) {}

double RumbleHapticDevice::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RumbleHapticDevice::Play(HapticKind kind) {
    const HapticPattern& pattern = PatternFor(kind);
    if (pattern.pulses.empty()) {
        return;
    }
    // The newest feedback wins: the rest of an older pattern would blur into it.
    pending.clear();
    double due = clock();
    for (const HapticPulse& pulse : pattern.pulses) {
        pending.push_back({due, pulse});
        // A 40 ms pulse with a 60 ms gap puts the next pulse 0.1 s later.
        due += (pulse.durationMilliseconds + pulse.gapMilliseconds) / 1000.0;
    }
    // The clock is read again here, so on a steady clock the first pulse is already due.
    Advance();
}

void RumbleHapticDevice::Advance() {
    const double now = clock();
    while (!pending.empty() && pending.front().dueSeconds <= now) {
        const HapticPulse pulse = pending.front().pulse;
        pending.pop_front();
        motor->Rumble(pulse.lowFrequency, pulse.highFrequency,
                      static_cast<std::uint32_t>(pulse.durationMilliseconds));
    }
}

std::string RumbleHapticDevice::Description() const {
    return "rumble: " + motor->Name();
}

} // namespace engine
