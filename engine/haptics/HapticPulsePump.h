#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

// Moves the haptics device's multi-pulse feedback on once per frame.
class HapticPulsePump final : public WorldSystem {
public:
    explicit HapticPulsePump(World&) {}
    void AfterLateUpdate(float seconds) override;
};

} // namespace engine
