#include "engine/haptics/VibrationHapticDevice.h"

#include "engine/haptics/HapticPattern.h"

namespace engine {

VibrationHapticDevice::VibrationHapticDevice(std::unique_ptr<Vibrator> vibrator) : vibrator(std::move(vibrator)) {}

std::vector<int> VibrationHapticDevice::OnOffMilliseconds(const HapticPattern& pattern) {
    std::vector<int> times;
    for (std::size_t i = 0; i < pattern.pulses.size(); ++i) {
        if (i > 0) {
            times.push_back(pattern.pulses[i - 1].gapMilliseconds);
        }
        times.push_back(pattern.pulses[i].durationMilliseconds);
    }
    return times;
}

void VibrationHapticDevice::Play(HapticKind kind) {
    const HapticPattern& pattern = PatternFor(kind);
    // None is no feedback at all: a call with no times would stop the running one.
    if (!pattern.pulses.empty()) {
        vibrator->Vibrate(OnOffMilliseconds(pattern));
    }
}

std::string VibrationHapticDevice::Description() const {
    return "vibration: " + vibrator->Name();
}

} // namespace engine
