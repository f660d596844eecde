#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

// One layer of shake per axis: swings per second and the largest swing.
struct NoiseOctave {
    static void Describe(TypeBuilder<NoiseOctave>& type);
    // Hertz, per axis.
    Vector3 frequency{1.0f};
    // Metres for position octaves, degrees for rotation octaves, per axis.
    Vector3 amplitude{0.0f};
};

// A camera-shake description (asset type "NoiseProfile"): octaves of smooth
// noise summed on the camera's position (in its own frame: x right, y up, z
// ahead) and on its rotation (pitch about x, yaw about y, roll about z), the
// curves fixed by `seed`. File:
//   {"type": "NoiseProfile", "seed": 7,
//    "position": [{"frequency": [1, 1, 1], "amplitude": [0.1, 0.1, 0]}],
//    "rotation": [{"frequency": [3, 3, 0], "amplitude": [1, 1, 0]}]}
class NoiseProfile : public DataAsset {
public:
    using Reflected = engine::ReflectedClass<NoiseProfile, DataAsset>;
    static void Describe(TypeBuilder<NoiseProfile>& type);

    std::vector<NoiseOctave> position;
    std::vector<NoiseOctave> rotation;
    int seed = 0;

    // The offsets at `time` seconds of noise time: position in metres,
    // rotation in degrees, both in the camera's frame, before any gain.
    Vector3 PositionAt(double time) const;
    Vector3 RotationAt(double time) const;
};

} // namespace engine
