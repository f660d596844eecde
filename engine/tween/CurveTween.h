#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

#include <functional>

namespace engine {

// A tween whose value is a curve of the eased fraction relative to the value
// the target had when the tween started (punches, shakes, jumps). It has no
// from form: the curve fixes where it begins. Its change, which incremental
// loops add, is where the curve ends less where it begins (none for punches
// and shakes, which end where they began).
template <typename T> class CurveTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // The value at `fraction` of the way, given the value at the start.
    using Curve = std::function<T(const T& origin, float fraction)>;

    CurveTween(Getter getter, Setter setter, Curve curve, float seconds)
        : getter(std::move(getter)), setter(std::move(setter)), curve(std::move(curve)) {
        duration = seconds;
    }

    bool snapping = false;

protected:
    void Startup() override { origin = getter(); }
    // The curve keeps its shape; it is moved to start where the target is.
    void ReadStartAgain() override { shift = getter() - curve(origin, 0.0f); }
    void Apply(double, double to, bool) override {
        const LoopPoint point = At(to);
        T value = curve(origin, LoopFraction(point)) + shift;
        if (const int increments = IncrementsAt(point); increments != 0) {
            value = value + (curve(origin, 1.0f) - curve(origin, 0.0f)) * static_cast<float>(increments);
        }
        setter(snapping ? tween_values::Snap(value) : value);
    }

private:
    Getter getter;
    Setter setter;
    Curve curve;
    T origin{};
    T shift{};
};

} // namespace engine
