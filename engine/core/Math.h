#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Vectors, rotations and colours with the game's conventions: left-handed,
// Y up, +Z forward, +X right. Euler angles are in degrees and applied in the
// order Z, then X, then Y (so yaw is applied last, in world space).
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Red, green, blue and alpha, each in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Math {

inline constexpr float Epsilon = 1e-6f;

inline Vector3 Forward() {
    return {0.0f, 0.0f, 1.0f};
}
inline Vector3 Up() {
    return {0.0f, 1.0f, 0.0f};
}
inline Vector3 Right() {
    return {1.0f, 0.0f, 0.0f};
}
inline Quaternion Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

// The rotation for Euler angles in degrees: Z first, then X, then Y.
Quaternion FromEuler(const Vector3& degrees);

// The Euler angles in degrees of a rotation, each in [0, 360), such that
// FromEuler(ToEuler(q)) is q (or -q). At the poles (X = 90 or 270) Z reads 0.
Vector3 ToEuler(const Quaternion& rotation);

// A rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The rotation whose forward axis points along `forward` and whose up axis is
// as close to `up` as possible. A zero `forward` gives identity; a `forward`
// parallel to `up` keeps the rotation's up in the plane perpendicular to it.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

// Linear interpolation; t is clamped to [0, 1].
Vector3 Lerp(const Vector3& from, const Vector3& to, float t);
float Lerp(float from, float to, float t);

// Moves `current` towards `target` by at most `maxDistanceDelta`, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

// Vector equality as the game compares positions: squared distance below 1e-10.
bool Approximately(const Vector3& a, const Vector3& b);

// The angle in degrees between two directions, in [0, 180]; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);

float Clamp01(float value);

} // namespace Math
} // namespace engine
