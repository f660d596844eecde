#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a curve of a clip drives on the object its path names.
enum class ClipProperty {
    LocalPosition,    // Transform, 3 values
    LocalRotation,    // Transform, 3 Euler angles in degrees, interpolated one by one
    LocalScale,       // Transform (a RectTransform's scale too), 3 values
    AnchoredPosition, // RectTransform, 2 values in canvas units
    SizeDelta,        // RectTransform, 2 values in canvas units
    Color,            // Graphic, 4 values r, g, b, a
    Alpha,            // Graphic, 1 value
    Active,           // the scene object's active flag, 1 value (above 0.5 means active)
};

template <> struct EnumNames<ClipProperty> {
    static constexpr std::array<std::pair<ClipProperty, const char*>, 8> names{{
        {ClipProperty::LocalPosition, "LocalPosition"},
        {ClipProperty::LocalRotation, "LocalRotation"},
        {ClipProperty::LocalScale, "LocalScale"},
        {ClipProperty::AnchoredPosition, "AnchoredPosition"},
        {ClipProperty::SizeDelta, "SizeDelta"},
        {ClipProperty::Color, "Color"},
        {ClipProperty::Alpha, "Alpha"},
        {ClipProperty::Active, "Active"},
    }};
};

// The name an enum value is written with in asset files, for messages.
template <typename E> const char* EnumName(E value) {
    for (const auto& [candidate, name] : EnumNames<E>::names) {
        if (candidate == value) {
            return name;
        }
    }
    return "?";
}

// How many numbers one key of the property holds.
int ValueCount(ClipProperty property);

// The value a pose holds for a sampled one: a rotation's Euler angles as a
// quaternion (x, y, z, w), everything else as it stands.
Vector4 PoseValue(ClipProperty property, const Vector4& sampled);

// How values between two keys are found: straight lines, a smooth cubic
// through the neighbouring keys (flat at the first and last key unless the
// clip loops), or held at
// the earlier key until the next one. The active flag always steps.
enum class Interpolation { Linear, Smooth, Constant };

template <> struct EnumNames<Interpolation> {
    static constexpr std::array<std::pair<Interpolation, const char*>, 3> names{{
        {Interpolation::Linear, "Linear"},
        {Interpolation::Smooth, "Smooth"},
        {Interpolation::Constant, "Constant"},
    }};
};

// One key: a time in seconds and up to four values (unused ones are 0).
struct Keyframe {
    float time = 0.0f;
    Vector4 value{0.0f};
    // Slope per second at the key, for smooth curves; made by Prepare.
    Vector4 slope{0.0f};
};

// The keyed values of one property of one object below the animator.
// In JSON: {"path": "Armature/Hips", "property": "LocalRotation",
// "interpolation": "Smooth", "keys": [[time, v0, v1, ...], ...]} with keys
// in rising time order; an empty path means the animator's own object.
class AnimationCurve {
public:
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;

    // Computes the slopes of smooth curves and notes whether every key holds
    // the same value; call once after the keys change.
    // With `wraps` (a looping clip) the first and last keys take their slope
    // from the keys around the seam, so a loop runs on without a hitch.
    void Prepare(bool wraps = false);
    // The value at `seconds`, held at the first and last key outside them.
    Vector4 Sample(float seconds) const;
    // PoseValue of Sample. Many curves of a character's clips hold a bone still,
    // and their pose, worked out once, spares every frame's Euler conversion.
    Vector4 SamplePose(float seconds) const;
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::optional<Vector4> heldPose;
};

// Adds the JSON codec of curves, {"path", "property", "interpolation", "keys"}.
void AddAnimationCurveCodec();

} // namespace engine
