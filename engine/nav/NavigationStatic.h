#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Marks an object whose colliders the navigation bake takes as level
// geometry even when they are triggers or move with a body (a platform
// that never moves in play, say). It does nothing at run time.
class NavigationStatic : public Component {
public:
    using Reflected = ReflectedClass<NavigationStatic, Component>;
    static void Describe(TypeBuilder<NavigationStatic>&) {}
};

} // namespace engine
