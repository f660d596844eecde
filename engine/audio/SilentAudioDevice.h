#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// No device (headless runs, --mute, no sound card): nothing is mixed at all.
class SilentAudioDevice final : public AudioDevice {
public:
    int FramesWanted(float) override { return 0; }
    void Submit(std::span<const float>) override {}
    std::string Description() const override { return "silent"; }
};

} // namespace engine
