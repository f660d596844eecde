#pragma once

#include "engine/core/Math.h"

namespace engine {

// One live particle, in the system's simulation space (see MainModule).
struct Particle {
    Vector3 position{0.0f};
    // Seconds left to live; the particle is removed when it reaches 0.
    float remainingLifetime = 0.0f;
    // Metres per second.
    Vector3 velocity{0.0f};
    float startLifetime = 0.0f;
    Color startColor{};
    // Colour and size as drawn this frame (start values times the over-lifetime modules).
    Color color{};
    float startSize = 1.0f;
    float size = 1.0f;
};

} // namespace engine
