#pragma once

#include "engine/haptics/HapticDevice.h"

namespace engine {

// Used when no device can give feedback (headless runs, no gamepad): every play is dropped.
class SilentHapticDevice final : public HapticDevice {
public:
    void Play(HapticKind) override {}
    std::string Description() const override { return "silent"; }
};

} // namespace engine
