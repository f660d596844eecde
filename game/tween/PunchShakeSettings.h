#pragma once

#include "game/tween/TweenEnums.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace Tarvel::DOTween {

// What the moving presets (mover, rotator, scaler, anchor mover) share: the
// kind of tween they play, the shape of a punch or shake, and whether they
// play from the target back to where the target stands.
struct PunchShakeSettings {
    DOType Type = DOType::Default;
    // Vibrato, Elasticity, Randomness and Fadeout shape punches and shakes only.
    int Vibrato = 10;
    int Elasticity = 1;
    float Randomness = 90.0f;
    bool Fadeout = true;
    bool From = false;

    // Declares Type, Vibrato, Elasticity, Randomness and Fadeout on a preset
    // class, in the order its stored assets list them.
    template <typename T> static void DescribeShape(engine::TypeBuilder<T>& type) {
        type.Field("Type", &PunchShakeSettings::Type);
        type.Field("Vibrato", &PunchShakeSettings::Vibrato);
        type.Field("Elasticity", &PunchShakeSettings::Elasticity);
        type.Field("Randomness", &PunchShakeSettings::Randomness);
        type.Field("Fadeout", &PunchShakeSettings::Fadeout);
    }
    template <typename T> static void DescribeFrom(engine::TypeBuilder<T>& type) {
        type.Field("From", &PunchShakeSettings::From);
    }
};

} // namespace Tarvel::DOTween
