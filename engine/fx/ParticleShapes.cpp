/*
 * Picks a random start point and leaving direction for one particle in the shape's local frame.
 * The result begins as the sample's defaults, the origin and +Z, and each case overwrites what its
 * shape needs, so a disabled shape keeps both and a box keeps the direction.
 */
#include "engine/fx/ParticleShapes.h"

#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// A fraction of the radius: the rim for thickness 0, spread evenly over the
// whole area or volume for 1 (`unit` is the root of a uniform draw that evens it out).
float RadialFraction(const ShapeModule& shape, float unit) {
    // Thickness 0.25 with a unit of 0.5 gives 0.75 + 0.125 = 0.875, inside the outer quarter of
    // the radius.
    const float thickness = Math::Clamp01(shape.radiusThickness);
    return 1.0f - thickness + thickness * unit;
}

} // namespace

ShapeSample ParticleShapes::Sample(const ShapeModule& shape) {
    ShapeSample sample;
    if (!shape.enabled) {
        return sample;
    }
    switch (shape.shapeType) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
        // An even draw of z spreads points evenly over the surface, since bands of equal height on
        // a sphere have equal area; an even draw of the polar angle would crowd the poles.
        const float z =
            shape.shapeType == ShapeType::Sphere ? Random::Range(-1.0f, 1.0f) : Random::Range(0.0f, 1.0f);
        const float around = Random::Range(0.0f, twoPi);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        sample.direction = {ring * std::cos(around), ring * std::sin(around), z};
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at
        // half the radius.
        sample.position =
            sample.direction * (shape.radius * RadialFraction(shape, std::cbrt(Random::Value())));
        break;
    }
    case ShapeType::Cone: {
        const float around = Random::Range(0.0f, twoPi);
        const float fraction = RadialFraction(shape, std::sqrt(Random::Value()));
        // The tilt uses the same fraction as the position, so the centre shoots straight and the
        // rim leans most: at 25 degrees, a fraction of 0.5 leans 12.5.
        const float tilt = glm::radians(shape.angle) * fraction;
        sample.position = Vector3{std::cos(around), std::sin(around), 0.0f} * (shape.radius * fraction);
        sample.direction = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt),
                            std::cos(tilt)};
        break;
    }
    case ShapeType::Box: {
        const float x = Random::Range(-0.5f, 0.5f);
        const float y = Random::Range(-0.5f, 0.5f);
        const float z = Random::Range(-0.5f, 0.5f);
        sample.position = Vector3{x, y, z} * shape.boxSize;
        break;
    }
    case ShapeType::Circle: {
        const float around = Random::Range(0.0f, twoPi);
        sample.direction = {std::cos(around), std::sin(around), 0.0f};
        sample.position =
            sample.direction * (shape.radius * RadialFraction(shape, std::sqrt(Random::Value())));
        break;
    }
    }
    return sample;
}

} // namespace engine
