#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>

namespace engine {

// A rotation tween towards Euler angles in degrees, read and written as a
// rotation. Fast turns the shortest way; FastBeyond360 runs through the
// literal angles (whole turns kept); the add modes turn by the angles about
// the world axes or the target's own axes. Its change, which incremental
// loops add, is that turn; the passes of an enclosing incremental sequence
// add it too, counted from where the tween began.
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
    void ReadStartAgain() override { ++continuedPasses; }
    void Apply(double from, double to, bool fire) override;

private:
    void Prepare();
    // The rotation `along` turns from the start (beyond 1: further on by whole turns).
    Quaternion ValueAt(float along) const;

    Getter getter;
    Setter setter;
    Vector3 endEuler;
    RotateMode mode;
    Quaternion startRotation = Math::Identity();
    Vector3 startEuler{0.0f};
    // Fast: the shortest turn from the start to the end, in radians about a unit axis.
    float turnRadians = 0.0f;
    Vector3 turnAxis{0.0f, 1.0f, 0.0f};
    int continuedPasses = 0;
    bool startKnown = false;
    // From(): runs from the end back to the start.
    bool reversed = false;
};

} // namespace engine
