/*
 * Turns keyed values into a value at any time, and reads and writes curves as JSON. Reading checks
 * the keys and ends in Prepare, which derives the slopes and the held pose that sampling relies
 * on. Sample interpolates the raw numbers, and SamplePose converts them to pose form or returns
 * the held pose directly. Changing the keys or the property calls for another Prepare, as both
 * feed the derived data.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/assets/FieldJson.h"

#include <algorithm>

namespace engine {

// Declared ahead of AddAnimationCurveCodec because a specialization must be known before its first
// use.
template <> struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& curve, const Json& json, const ReadContext& context);
    static Json Write(const AnimationCurve& curve);
};

void AddAnimationCurveCodec() {
    AddJsonCodec<AnimationCurve>();
}

// Read and Write both take the width of a key from here, so a new property needs its own case; the
// 0 at the end would allow keys with a time and no values.
int ValueCount(ClipProperty property) {
    switch (property) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalRotation:
    case ClipProperty::LocalScale:
        return 3;
    case ClipProperty::AnchoredPosition:
    case ClipProperty::SizeDelta:
        return 2;
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Alpha:
    case ClipProperty::Active:
        return 1;
    }
    return 0;
}

Vector4 PoseValue(ClipProperty property, const Vector4& sampled) {
    if (property != ClipProperty::LocalRotation) {
        return sampled;
    }
    // Conversion comes after interpolation, so the three angles are blended separately and a turn
    // from 0 to 360 degrees passes through 180.
    const Quaternion rotation = Math::FromEuler(Vector3(sampled));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void AnimationCurve::Prepare(bool wraps) {
    const std::size_t count = keys.size();
    const bool held = count > 0 && std::ranges::all_of(keys, [&](const Keyframe& key) {
                          return key.value == keys.front().value;
                      });
    // Equal keys also have zero slopes, so every interpolation would give this same value.
    heldPose = held ? std::optional(PoseValue(property, keys.front().value)) : std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        // Inside, the slope of the line through the two neighbours (a
        // Catmull-Rom spline that copes with uneven spacing); flat at both
        // ends, or across the seam of a loop.
        if (i == 0 || i + 1 == count) {
            keys[i].slope = Vector4(0.0f);
            // With two keys the neighbours across the seam would be the end keys themselves, so
            // the slopes stay flat.
            if (wraps && count > 2) {
                const float span =
                    (keys[1].time - keys[0].time) + (keys[count - 1].time - keys[count - 2].time);
                // Both end keys get the same slope. Times 0, 1, 3, 4 with values 0, 2, -2, 0 give
                // a span of 1 + 1 = 2 and a slope of (2 - -2) / 2 = 2.
                keys[i].slope = (keys[1].value - keys[count - 2].value) / span;
            }
            continue;
        }
        const float span = keys[i + 1].time - keys[i - 1].time;
        // Read refuses keys at equal times, but keys set in code may have them, and the check
        // avoids dividing by 0.
        keys[i].slope = span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : Vector4(0.0f);
    }
}

Vector4 AnimationCurve::Sample(float seconds) const {
    if (keys.empty()) {
        return Vector4(0.0f);
    }
    if (seconds <= keys.front().time) {
        return keys.front().value;
    }
    if (seconds >= keys.back().time) {
        return keys.back().value;
    }
    // The two returns above leave a time strictly between the first and last key, so `after` is
    // neither begin nor end and the key before it exists. A time exactly on a key picks that key
    // as `a`, with u = 0.
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    const float u = (seconds - a.time) / span;
    if (interpolation == Interpolation::Constant || property == ClipProperty::Active) {
        return a.value;
    }
    if (interpolation == Interpolation::Linear) {
        return a.value + (b.value - a.value) * u;
    }
    // Cubic Hermite basis.
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // Slopes are per second while u runs from 0 to 1, hence the factor `span`. At u = 0 only h00
    // is 1 and the result is a.value; at u = 1 only h01 is, giving b.value. Halfway the weights
    // are 0.5, 0.125, 0.5 and -0.125, so equal slopes cancel out.
    return a.value * h00 + a.slope * (h10 * span) + b.value * h01 + b.slope * (h11 * span);
}

Vector4 AnimationCurve::SamplePose(float seconds) const {
    return heldPose ? *heldPose : PoseValue(property, Sample(seconds));
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& curve, const Json& json, const ReadContext& context) {
    if (!json.is_object()) {
        context.Fail("expected a curve {\"path\", \"property\", \"keys\"}, found " + DescribeJsonType(json));
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "path" && key != "property" && key != "interpolation" && key != "keys") {
            context.Child(key).Fail("unknown field \"" + key +
                                    "\" of a curve (expected path, property, interpolation, keys)");
        }
    }
    if (!json.contains("property") || !json.contains("keys")) {
        context.Fail("a curve needs a \"property\" and its \"keys\"");
    }
    // Starts from defaults, so optional fields left out of the JSON don't keep what the curve held
    // before.
    curve = AnimationCurve{};
    if (json.contains("path")) {
        ReadContext at = context.Child("path");
        FieldCodec<std::string>::Read(curve.path, json["path"], at);
    }
    ReadContext propertyAt = context.Child("property");
    FieldCodec<ClipProperty>::Read(curve.property, json["property"], propertyAt);
    if (json.contains("interpolation")) {
        ReadContext at = context.Child("interpolation");
        FieldCodec<Interpolation>::Read(curve.interpolation, json["interpolation"], at);
    }
    const ReadContext keysAt = context.Child("keys");
    const Json& keys = json["keys"];
    if (!keys.is_array() || keys.empty()) {
        keysAt.Fail("expected a non-empty array of keys [time, values...]");
    }
    // The property has to be read by now, since it decides the key's size: LocalPosition takes 4
    // numbers, Alpha 2.
    const int count = ValueCount(curve.property);
    const std::string shape = "expected a key [time, " + std::to_string(count) + " value" +
                              (count == 1 ? "" : "s") + "] for " + EnumName(curve.property);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ReadContext at = keysAt.Child(std::to_string(i));
        const Json& entry = keys[i];
        if (!entry.is_array() || static_cast<int>(entry.size()) != count + 1 ||
            !std::ranges::all_of(entry, [](const Json& number) { return number.is_number(); })) {
            at.Fail(shape + ", found " + entry.dump());
        }
        Keyframe frame;
        frame.time = entry[0].get<float>();
        for (int v = 0; v < count; ++v) {
            frame.value[v] = entry[v + 1].get<float>();
        }
        // Strictly rising times let Sample search by halves and keep the span between two keys
        // above 0.
        if (frame.time < 0.0f || (!curve.keys.empty() && frame.time <= curve.keys.back().time)) {
            at.Fail("key times must be 0 or more and rise from key to key");
        }
        curve.keys.push_back(frame);
    }
    // A curve doesn't know whether its clip loops, so the ends are flat until
    // AnimationClip::Prepare runs this again with the answer.
    curve.Prepare();
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json keys = Json::array();
    const int count = ValueCount(curve.property);
    for (const Keyframe& frame : curve.keys) {
        Json entry = Json::array({frame.time});
        for (int v = 0; v < count; ++v) {
            // Only the components in use are written; slopes and the held pose are left out
            // because Read derives them again.
            entry.push_back(frame.value[v]);
        }
        keys.push_back(std::move(entry));
    }
    return Json{{"path", curve.path},
                {"property", FieldCodec<ClipProperty>::Write(curve.property)},
                {"interpolation", FieldCodec<Interpolation>::Write(curve.interpolation)},
                {"keys", std::move(keys)}};
}

} // namespace engine
