#pragma once

#include "engine/haptics/HapticKind.h"

#include <string>

namespace engine {

// Something that turns a kind of feedback into a physical sensation. Plays
// at most one feedback per call and never substitutes a plain vibration.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Starts one feedback of `kind`; a feedback still playing is cut short.
    virtual void Play(HapticKind kind) = 0;
    // Moves multi-pulse feedback on; called once per frame while a world runs.
    virtual void Advance() {}
    // For log lines: what the feedback goes to ("silent", "rumble: <pad name>").
    virtual std::string Description() const = 0;
};

} // namespace engine
