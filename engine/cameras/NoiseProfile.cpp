#include "engine/cameras/NoiseProfile.h"

#include "engine/cameras/SmoothNoise.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace engine {
namespace {

// Sums the octaves; each axis of each octave follows its own curve (channel).
Vector3 Sum(const std::vector<NoiseOctave>& octaves, std::uint32_t seed, std::uint32_t firstChannel,
            double time) {
    Vector3 total{0.0f};
    for (std::size_t octave = 0; octave < octaves.size(); ++octave) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::uint32_t channel = firstChannel + static_cast<std::uint32_t>(octave * 3 + axis);
            // Wrapping the phase keeps float precision over long runs (1e6 cells is far apart enough).
            const double phase = std::fmod(time * octaves[octave].frequency[axis], 1.0e6);
            total[axis] += octaves[octave].amplitude[axis] *
                           SmoothNoise::Sample(seed, channel, static_cast<float>(phase));
        }
    }
    return total;
}

} // namespace

void NoiseOctave::Describe(TypeBuilder<NoiseOctave>& type) {
    type.Field("frequency", &NoiseOctave::frequency);
    type.Field("amplitude", &NoiseOctave::amplitude);
}

void NoiseProfile::Describe(TypeBuilder<NoiseProfile>& type) {
    type.Field("position", &NoiseProfile::position);
    type.Field("rotation", &NoiseProfile::rotation);
    type.Field("seed", &NoiseProfile::seed);
}

Vector3 NoiseProfile::PositionAt(double time) const {
    return Sum(position, static_cast<std::uint32_t>(seed), 0u, time);
}

Vector3 NoiseProfile::RotationAt(double time) const {
    // Rotation curves use channels of their own, far from the position ones.
    return Sum(rotation, static_cast<std::uint32_t>(seed), 1u << 16, time);
}

} // namespace engine
