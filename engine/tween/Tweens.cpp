/*
 * Builds tweens from getter and setter functions and hands them to a TweenSystem, which owns them;
 * callers get only a handle. The To overloads differ in value type and share Make, which always
 * uses the current world's system. Colours have no tween kind of their own here: ToColor runs as a
 * Vector4 and ToAlpha as a float, with lambdas converting at each read and write. Sequences are
 * added the same way, but can also be placed in a given world.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine::Tweens {

namespace {

template <typename T>
Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float seconds) {
    return TweenSystem::Current().Add(
        std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, seconds));
}

Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}
Color ToColorValue(const Vector4& value) {
    return {value.x, value.y, value.z, value.w};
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
    // The end colour is converted once, now, while the getter and setter are wrapped and convert
    // on each call. Both are moved into their lambdas, so the tween keeps them after this function
    // returns.
    return Make<Vector4>([getter = std::move(getter)] { return ToVector(getter()); },
                         [setter = std::move(setter)](const Vector4& value) { setter(ToColorValue(value)); },
                         ToVector(end), seconds);
}

Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float end,
              float seconds) {
    // The getter is copied into both lambdas because each needs it; moving it into one could leave
    // the other with an empty function.
    return Make<float>([getter] { return getter().a; },
                       [getter, setter = std::move(setter)](const float& alpha) {
                           // Reads the colour afresh on each write, so that only alpha is driven.
                           // If other code turns (1, 0, 0, 1) into (0, 1, 0, 1) while this plays,
                           // an alpha of 0.25 gives (0, 1, 0, 0.25).
                           Color color = getter();
                           color.a = alpha;
                           setter(color);
                       },
                       end, seconds);
}

Tween MakeSequence() {
    return TweenSystem::Current().Add(std::make_unique<SequenceCore>());
}

// For callers whose objects live in a world other than the current one.
Tween MakeSequence(World& world) {
    return TweenSystem::Of(world).Add(std::make_unique<SequenceCore>());
}

} // namespace engine::Tweens
