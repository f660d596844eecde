#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "engine/ui/RectTransform.h"

// Fits a panel into the screen's safe area when asked (for instance from a
// panel's OnShowing list); it never applies it by itself.
class SafeAreaHelper : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<SafeAreaHelper, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<SafeAreaHelper>& type);

    // Takes the rectangle transform of its own object as `panel`.
    void Start() override;
    // `panel`'s anchors := the safe area as fractions of the screen size.
    void ApplySafeArea();

    engine::Ref<engine::RectTransform> panel;
};
