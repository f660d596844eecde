#pragma once

#include "engine/haptics/HapticDevice.h"

#include <vector>

namespace engine {

// Keeps every play with the game time and frame it happened in, so tests can
// check which feedback was asked for and when.
class RecordingHapticDevice final : public HapticDevice {
public:
    struct Played {
        HapticKind kind;
        // Game time (World::GetTime().Now()) of the current world; 0 without one.
        double gameSeconds = 0.0;
        long frame = 0;
    };

    void Play(HapticKind kind) override;
    std::string Description() const override { return "recording"; }

    const std::vector<Played>& Plays() const { return plays; }
    void Clear() { plays.clear(); }

private:
    std::vector<Played> plays;
};

} // namespace engine
