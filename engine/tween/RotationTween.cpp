#include "engine/tween/RotationTween.h"

namespace engine {

RotationTween::RotationTween(Getter getter, Setter setter, const Vector3& endEuler, float seconds,
                             RotateMode mode)
    : getter(std::move(getter)), setter(std::move(setter)), endEuler(endEuler), mode(mode) {
    duration = seconds;
}

void RotationTween::Prepare() {
    if (endAtStart) {
        endEuler = endAtStart(startRotation);
    }
    endRotation = Math::FromEuler(endEuler);
}

bool RotationTween::MakeFrom() {
    startRotation = getter();
    startEuler = Math::ToEuler(startRotation);
    startKnown = true;
    reversed = true;
    Prepare();
    setter(ValueAt(1.0f));
    return true;
}

bool RotationTween::MakeFrom(const std::any& value) {
    const Vector3* euler = std::any_cast<Vector3>(&value);
    if (euler == nullptr) {
        return false;
    }
    startEuler = *euler;
    startRotation = Math::FromEuler(*euler);
    startKnown = true;
    Prepare();
    setter(startRotation);
    return true;
}

void RotationTween::Startup() {
    if (!startKnown) {
        startRotation = getter();
        startEuler = Math::ToEuler(startRotation);
        Prepare();
    }
}

Quaternion RotationTween::ValueAt(float fraction) const {
    switch (mode) {
    case RotateMode::FastBeyond360:
        return Math::FromEuler(startEuler + (endEuler - startEuler) * fraction);
    case RotateMode::WorldAxisAdd:
        return glm::normalize(Math::FromEuler(endEuler * fraction) * startRotation);
    case RotateMode::LocalAxisAdd:
        return glm::normalize(startRotation * Math::FromEuler(endEuler * fraction));
    case RotateMode::Fast:
    default:
        return glm::normalize(glm::slerp(startRotation, endRotation, fraction));
    }
}

void RotationTween::Apply(double, double to, bool) {
    const float fraction = LoopFraction(At(to));
    if (loopType == LoopType::Incremental && mode != RotateMode::Fast) {
        const LoopPoint point = At(to);
        setter(ValueAt(reversed ? 1.0f - fraction : fraction + static_cast<float>(point.loop)));
        return;
    }
    setter(ValueAt(reversed ? 1.0f - fraction : fraction));
}

} // namespace engine
