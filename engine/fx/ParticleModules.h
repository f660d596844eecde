#pragma once

#include "engine/fx/LifetimeCurves.h"
#include "engine/fx/MinMax.h"

#include <vector>

namespace engine {

// Adds the JSON codecs of the particle ranges (MinMaxFloat, MinMaxColor).
void AddParticleCodecs();

template <typename T> class TypeBuilder;

// Where live particles are kept: relative to the system's transform (they
// move with it) or in the world (they stay where they were emitted).
enum class SimulationSpace { Local, World };

// What a system does once it has stopped and its last particle died
// (waiting also for the systems below it): nothing, deactivate its object,
// or destroy its object (how an effect copy removes itself).
enum class StopAction { None, Disable, Destroy };

// The main settings. Times in seconds, speeds in metres per second, sizes in metres.
struct MainModule {
    static void Describe(TypeBuilder<MainModule>& type);
    // Length of one cycle of emission.
    float duration = 5.0f;
    bool looping = true;
    // Seconds between Play and the first emission.
    float startDelay = 0.0f;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxColor startColor{};
    // Multiplies the world's gravity (9.81 m/s^2 downwards).
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    // Emission stops while this many particles live.
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles`
// times `repeatInterval` seconds apart.
struct Burst {
    static void Describe(TypeBuilder<Burst>& type);
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct EmissionModule {
    static void Describe(TypeBuilder<EmissionModule>& type);
    bool enabled = true;
    // Particles per second, spread evenly (fractions carry over to the next frame).
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
};

// The volume particles start in and the direction they leave it, in the
// system's local frame (forward is +Z): Sphere and Hemisphere (the +Z half)
// emit outward from the centre; Cone emits from a disc of `radius` in the XY
// plane along +Z, spreading up to `angle` degrees at its rim; Box emits along
// +Z from anywhere in `boxSize`; Circle emits outward in the XY plane.
// `radiusThickness` is the part of the radius emitted from: 0 the surface or
// rim only, 1 the whole volume.
enum class ShapeType { Sphere, Hemisphere, Cone, Box, Circle };

struct ShapeModule {
    static void Describe(TypeBuilder<ShapeModule>& type);
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1.0f};
};

// Multiplies the start colour over each particle's life.
struct ColorOverLifetimeModule {
    static void Describe(TypeBuilder<ColorOverLifetimeModule>& type);
    bool enabled = false;
    ColorGradient color;
};

// Multiplies the start size over each particle's life.
struct SizeOverLifetimeModule {
    static void Describe(TypeBuilder<SizeOverLifetimeModule>& type);
    bool enabled = false;
    LifetimeCurve size;
};

} // namespace engine
