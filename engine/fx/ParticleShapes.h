#pragma once

#include "engine/fx/ParticleModules.h"

namespace engine {

// Where a new particle starts and which way it leaves, in the shape's local
// frame; `direction` has unit length.
struct ShapeSample {
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

// Draws emission points from the shapes with the engine's random generator
// (the number of draws per sample is fixed for each shape, so a seeded run repeats).
class ParticleShapes {
public:
    static ShapeSample Sample(const ShapeModule& shape);
};

} // namespace engine
