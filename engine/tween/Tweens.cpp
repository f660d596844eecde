/*
 * Builds tweens from a getter, a setter, an end value and a duration, and hands them to a world's
 * tween system. The To overloads differ only in the value type and meet in Make, which packs the
 * two functions into an access object for MakeWith. Colours skip Make and bring their own access
 * types, so a ValueTween of Vector4 or float can drive them. Sequences take the same way into the
 * system as empty cores.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine::Tweens {

namespace {

// A colour's getter and setter, read and written as the tweened value (all four channels, or the
// alpha alone), so that no wrapping function holds them: fades start in the middle of frames.
struct ColorAccess {
    std::function<Color()> getter;
    std::function<void(const Color&)> setter;
    Vector4 Get() const {
        const Color color = getter();
        return {color.r, color.g, color.b, color.a};
    }
    void Set(const Vector4& value) const { setter(Color{value.x, value.y, value.z, value.w}); }
};
struct AlphaAccess {
    std::function<Color()> getter;
    std::function<void(const Color&)> setter;
    float Get() const { return getter().a; }
    // The colour is read afresh for each write, so red, green and blue changed by other code
    // during a fade are kept. With a colour of (1, 0.5, 0, 1) and an alpha of 0.25, the setter
    // gets (1, 0.5, 0, 0.25).
    void Set(const float& alpha) const {
        Color color = getter();
        color.a = alpha;
        setter(color);
    }
};

// The system takes ownership of the new tween through the unique_ptr, and the caller gets the
// Tween that Add returns.
template <typename T, typename Access>
Tween MakeWith(Access access, const T& end, float seconds) {
    return TweenSystem::Current().Add(std::make_unique<ValueTween<T, Access>>(std::move(access), end, seconds));
}

template <typename T>
Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float seconds) {
    // FunctionAccess declares its setter before its getter, so the braces list them in that order,
    // the reverse of the parameters.
    return MakeWith<T>(FunctionAccess<T>{std::move(setter), std::move(getter)}, end, seconds);
}

} // namespace

Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float seconds) {
    return Make<float>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<int()> getter, std::function<void(const int&)> setter, int end, float seconds) {
    return Make<int>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 end,
         float seconds) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
         float seconds) {
    return Make<Vector3>(std::move(getter), std::move(setter), end, seconds);
}

Tween To(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter, Vector4 end,
         float seconds) {
    return Make<Vector4>(std::move(getter), std::move(setter), end, seconds);
}

Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end,
              float seconds) {
    // The end is laid out in the channel order of ColorAccess::Get, because start and end are
    // blended component by component.
    return MakeWith<Vector4>(ColorAccess{std::move(getter), std::move(setter)}, Vector4{end.r, end.g, end.b, end.a},
                             seconds);
}

Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float end,
              float seconds) {
    return MakeWith<float>(AlphaAccess{std::move(getter), std::move(setter)}, end, seconds);
}

Tween MakeSequence() {
    return TweenSystem::Current().Add(std::make_unique<SequenceCore>());
}

Tween MakeSequence(World& world) {
    // Adds to the given world's system, whichever world is current.
    return TweenSystem::Of(world).Add(std::make_unique<SequenceCore>());
}

} // namespace engine::Tweens
