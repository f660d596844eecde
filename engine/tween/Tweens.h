#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class World;

// Making tweens of values read through a getter and written through a
// setter. Each starts by itself on the next update of the world's tween
// system (the current world unless one is given); the start value is read then.
namespace Tweens {

Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float seconds);
Tween To(std::function<int()> getter, std::function<void(const int&)> setter, int end, float seconds);
Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 end,
         float seconds);
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
         float seconds);
Tween To(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter, Vector4 end,
         float seconds);
Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end,
              float seconds);
// Only the alpha of a colour changes.
Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float end,
              float seconds);

// An empty sequence to fill with Append, Join, Insert and the callbacks.
Tween MakeSequence();
Tween MakeSequence(World& world);

} // namespace Tweens

} // namespace engine
