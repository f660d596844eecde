#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Two layers whose colliders never meet (neither contacts nor triggers).
struct LayerPair {
    int a = 0;
    int b = 0;
    static void Describe(TypeBuilder<LayerPair>& type);
};

// The project's physics settings: layer names, which layer pairs meet,
// whether queries see triggers, gravity and the thresholds for sleeping.
// Layers 0 to 31 all meet each other unless a pair is listed as ignored.
class PhysicsSettings : public DataAsset {
public:
    using Reflected = ReflectedClass<PhysicsSettings, DataAsset>;
    static constexpr int LayerCount = 32;
    PhysicsSettings();
    static void Describe(TypeBuilder<PhysicsSettings>& type);

    // Whether colliders on layers `a` and `b` meet.
    bool LayersMeet(int a, int b) const { return (MaskOf(a) >> b & 1u) != 0; }
    // Edits `ignoredPairs`; takes effect for colliders at the next physics step.
    void SetLayersMeet(int a, int b, bool meet);
    // The layers that `layer` meets, one bit per layer.
    std::uint32_t MaskOf(int layer) const;
    // The layer named `name`, or -1.
    int NameToLayer(const std::string& name) const;

    // Names of layers 0-31 (an empty name is an unused layer).
    std::vector<std::string> layerNames;
    // What each layer is for and why it meets the layers it meets, for the
    // designers who read the settings; the simulation never reads them.
    std::vector<std::string> layerDescriptions;
    std::vector<LayerPair> ignoredPairs;
    // Whether sphere overlaps and ray casts report trigger colliders.
    bool queriesHitTriggers = true;
    // Metres per second squared.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // A body falls asleep once its kinetic energy per unit mass (joules per
    // kilogram, linear and rotational each) stays below this for sleepTimeSeconds.
    float sleepThreshold = 0.005f;
    float sleepTimeSeconds = 0.2f;
    // Iterations of Bullet's constraint solver per step.
    int solverIterations = 10;
};

} // namespace engine
