#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Keeps its rectangle on the screen's safe area, whatever the window's size
// and orientation: its anchors are the safe area as fractions of the screen
// and its offsets are zero, so what it holds stays clear of cut-outs and
// rounded corners. Fitted when enabled and again each frame, before drawing.
class SafeAreaFitter : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<SafeAreaFitter, Behaviour>;
    static void Describe(TypeBuilder<SafeAreaFitter>&) {}

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

} // namespace engine
