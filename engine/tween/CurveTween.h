#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

#include <functional>

namespace engine {

// A tween whose value is a curve of the eased fraction relative to the value
// the target had when the tween started (punches, shakes, jumps). It has no
// from form: the curve fixes where it begins.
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
    void Apply(double, double to, bool) override {
        T value = curve(origin, LoopFraction(At(to)));
        setter(snapping ? tween_values::Snap(value) : value);
    }

private:
    Getter getter;
    Setter setter;
    Curve curve;
    T origin{};
};

} // namespace engine
