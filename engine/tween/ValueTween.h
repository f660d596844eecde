#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

// Interpolation of the value kinds a ValueTween drives.
namespace tween_values {

// What the change of a value is kept in: the change between two 32-bit
// integers needs 33 bits.
template <typename T> struct ChangeOf { using Type = T; };
template <> struct ChangeOf<int> { using Type = std::int64_t; };

// `start` plus `loops` whole changes and `fraction` of one more.
template <typename T> T Blend(const T& start, const T& change, int loops, float fraction) {
    return start + change * (static_cast<float>(loops) + fraction);
}
// Integers beyond the type's range (an overshooting ease) stop at its ends.
inline int Blend(int start, std::int64_t change, int loops, float fraction) {
    const double value = static_cast<double>(start) + static_cast<double>(change) * loops +
                         std::round(static_cast<double>(change) * fraction);
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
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
    ValueTween(Access access, const T& end, float seconds) : access(std::move(access)), change(Change(end)) {
        duration = seconds;
        runAdvancer = &AdvanceRun<ValueTween>;
    }

    bool MakeFrom() override {
        const T current = access.Get();
        startValue = static_cast<T>(change);
        change = Change(current);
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
        endValue = static_cast<T>(change);
        change = change - Change(startValue);
    }
    void ReadStartAgain() override {
        startValue = access.Get();
        endValue = static_cast<T>(Change(startValue) + change);
    }
    void Apply(double, double to, bool) override { SetAt(At(to)); }

private:
    friend class TweenCore;
    using Change = typename tween_values::ChangeOf<T>::Type;

    // Sets the value at `point` (incremental loops build on the earlier ones).
    void SetAt(const LoopPoint& point) {
        const int increments = IncrementsAt(point);
        const float fraction = LoopFraction(point);
        // The start plus the change can land a float step beside the end,
        // and a tween that stops at its end has to show the end itself.
        T value = fraction == 1.0f && increments == 0
                      ? endValue
                      : tween_values::Blend(startValue, change, increments, fraction);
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
    // Until the start, the end value.
    Change change{};
    // Kept from the start on, as given (not rebuilt from start and change).
    T endValue{};

public:
    // Rounds every written value to whole numbers.
    bool snapping = false;

private:
    bool startKnown = false;
};

} // namespace engine
