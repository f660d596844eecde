#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {
namespace {

// A float quaternion built for X = 90 lands up to about 1e-7 off the pole;
// anything this close counts as on it, so such rotations read back with Z = 0.
constexpr double PoleCosine = 1e-6;

// Folds an angle in degrees into [0, 360); rounding to float may land on 360 itself.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

bool IsNearlyZero(const Vector3& v) {
    return glm::dot(v, v) < 1e-12f;
}

} // namespace

Quaternion FromEuler(const Vector3& degrees) {
    // Y * X * Z of the three turns about their axes, multiplied out: every
    // animated bone of every frame comes through here.
    const Vector3 half = glm::radians(degrees) * 0.5f;
    const float sx = std::sin(half.x), cx = std::cos(half.x);
    const float sy = std::sin(half.y), cy = std::cos(half.y);
    const float sz = std::sin(half.z), cz = std::cos(half.z);
    return {cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
            cx * cy * sz - sx * sy * cz};
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    // The matrix of Y * X * Z has -sin(X) in row 1, column 2; the rest of that
    // row and column hold the sines and cosines of Z and Y, scaled by cos(X).
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    const double x = std::atan2(-r12, cosX);
    if (cosX < PoleCosine) {
        // Y and Z turn about the same axis here; with Z at 0 the whole turn is Y.
        return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(std::atan2(-r20, r00))), 0.0f};
    }
    const double y = std::atan2(r02, r22);
    const double z = std::atan2(r10, r11);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    if (IsNearlyZero(axis)) {
        return Identity();
    }
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (IsNearlyZero(forward)) {
        return Identity();
    }
    const Vector3 f = glm::normalize(forward);
    Vector3 right = IsNearlyZero(up) ? Vector3(0.0f) : glm::cross(glm::normalize(up), f);
    if (IsNearlyZero(right)) {
        // No usable up hint: take the up that the shortest turn from +Z to `f`
        // would give, which is world up unless `f` is vertical itself.
        const Vector3 reference = IsNearlyZero(glm::cross(Up(), f)) ? Vector3(0.0f, 0.0f, -f.y) : Up();
        right = glm::cross(reference, f);
    }
    right = glm::normalize(right);
    const Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    // glm's slerp flips `to` when that makes the arc shorter.
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Vector3 Lerp(const Vector3& from, const Vector3& to, float t) {
    return glm::mix(from, to, Clamp01(t));
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 offset = target - current;
    const float distance = glm::length(offset);
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + offset / distance * maxDistanceDelta;
}

bool Approximately(const Vector3& a, const Vector3& b) {
    const Vector3 offset = a - b;
    return glm::dot(offset, offset) < 1e-10f;
}

float Angle(const Vector3& from, const Vector3& to) {
    if (IsNearlyZero(from) || IsNearlyZero(to)) {
        return 0.0f;
    }
    // atan2 of sine and cosine keeps precision near 0 and 180 where acos loses it.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace engine::Math
