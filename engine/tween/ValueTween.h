#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <type_traits>

namespace engine {

// Interpolation of the value kinds a ValueTween drives.
namespace tween_values {

template <typename T> T Blend(const T& start, const T& change, float fraction) {
    return start + change * fraction;
}
inline int Blend(int start, int change, float fraction) {
    return start + static_cast<int>(std::lround(static_cast<double>(change) * fraction));
}
inline float Snap(float value) {
    return std::round(value);
}
inline int Snap(int value) {
    return value;
}
template <int N> glm::vec<N, float> Snap(const glm::vec<N, float>& value) {
    return glm::round(value);
}

} // namespace tween_values

// Reads and writes a tweened value through a getter and a setter.
template <typename T> struct FunctionAccess {
    std::function<void(const T&)> setter;
    std::function<T()> getter;
    T Get() const { return getter(); }
    void Set(const T& value) const { setter(value); }
};

// A tween of one value: float, int and 2-, 3- or 4-component vectors
// (colours go through Vector4), read and written through `Access` (a
// getter and a setter unless the value's home is known, like a transform's
// position). The start value is read when the tween starts, after its delay.
template <typename T, typename Access = FunctionAccess<T>> class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float seconds)
        : ValueTween(Access{std::move(setter), std::move(getter)}, end, seconds) {}
    ValueTween(Access access, const T& end, float seconds) : access(std::move(access)), change(end) {
        duration = seconds;
        runAdvancer = &AdvanceRun<ValueTween>;
    }

    // Until the start, `change` holds the end value.
    bool MakeFrom() override {
        const T current = access.Get();
        startValue = change;
        change = current;
        return PlaceStart();
    }
    bool MakeFrom(const std::any& value) override {
        const T* given = std::any_cast<T>(&value);
        if (given == nullptr) {
            return false;
        }
        startValue = *given;
        return PlaceStart();
    }

protected:
    void Startup() override {
        if (!startKnown) {
            startValue = access.Get();
        }
        change = change - startValue;
    }
    void Apply(double, double to, bool) override {
        const LoopPoint point = At(to);
        SetAt(LoopFraction(point), point.loop);
    }

private:
    friend class TweenCore;
    // Sets the value `fraction` of the change into loop `loop` (incremental loops build on the earlier ones).
    void SetAt(float fraction, int loop) {
        T base = startValue;
        if (loop != 0 && loopType == LoopType::Incremental) {
            base = base + change * static_cast<std::conditional_t<std::is_same_v<T, int>, int, float>>(loop);
        }
        T value = tween_values::Blend(base, change, fraction);
        if (snapping) {
            value = tween_values::Snap(value);
        }
        access.Set(value);
    }
    bool PlaceStart() {
        startKnown = true;
        access.Set(snapping ? tween_values::Snap(startValue) : startValue);
        return true;
    }

    // Read on every update, so kept together right after the shared state.
    Access access;
    T startValue{};
    T change{};

public:
    // Rounds every written value to whole numbers.
    bool snapping = false;

private:
    bool startKnown = false;
};

} // namespace engine
