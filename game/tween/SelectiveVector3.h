#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflected.h"
#include "game/tween/ToType.h"

namespace Tarvel::General {

// A 3-vector of which some axes can be left to the target: an axis whose
// flag is set takes the given default (the target's current value), the
// others the stored number. The flag excludes the stored value.
struct SelectiveVector3 {
    static void Describe(engine::TypeBuilder<SelectiveVector3>& type);

    General::ToType ToType = General::ToType::None;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool HasToX() const { return HasFlag(ToType, General::ToType::ToX); }
    bool HasToY() const { return HasFlag(ToType, General::ToType::ToY); }
    bool HasToZ() const { return HasFlag(ToType, General::ToType::ToZ); }

    engine::Vector3 GetValue(const engine::Vector3& defaultVector) const;
};

} // namespace Tarvel::General
