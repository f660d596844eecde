/*
 * Holds two numbers and the flags that choose, for each axis, between the stored number and one
 * supplied by the caller.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflected.h"
#include "game/tween/ToType.h"

namespace Tarvel::General {

// The 2-vector form of SelectiveVector3 (x and y only).
struct SelectiveVector2 {
    static void Describe(engine::TypeBuilder<SelectiveVector2>& type);

    General::ToType ToType = General::ToType::None;
    float x = 0.0f;
    float y = 0.0f;

    bool HasToX() const { return HasFlag(ToType, General::ToType::ToX); }
    bool HasToY() const { return HasFlag(ToType, General::ToType::ToY); }

    // The axes are chosen independently; ToZ has no effect here, and with None defaultVector is
    // ignored.
    engine::Vector2 GetValue(const engine::Vector2& defaultVector) const;
};

} // namespace Tarvel::General
