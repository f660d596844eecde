#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>

namespace engine {

// A rotation tween towards Euler angles in degrees, read and written as a
// rotation. Fast turns the shortest way; FastBeyond360 runs through the
// literal angles (whole turns kept); the add modes turn by the angles about
// the world axes or the target's own axes.
class RotationTween final : public TweenCore {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(const Quaternion&)>;

    RotationTween(Getter getter, Setter setter, const Vector3& endEuler, float seconds, RotateMode mode);

    // Computes the end angles from the start rotation when the tween starts
    // (look-at tweens), instead of the fixed ones.
    std::function<Vector3(const Quaternion& start)> endAtStart;

    bool MakeFrom() override;
    bool MakeFrom(const std::any& value) override;

protected:
    void Startup() override;
    void Apply(double from, double to, bool fire) override;

private:
    void Prepare();
    Quaternion ValueAt(float fraction) const;

    Getter getter;
    Setter setter;
    Vector3 endEuler;
    RotateMode mode;
    Quaternion startRotation = Math::Identity();
    Vector3 startEuler{0.0f};
    Quaternion endRotation = Math::Identity();
    bool startKnown = false;
    // From(): runs from the end back to the start.
    bool reversed = false;
};

} // namespace engine
