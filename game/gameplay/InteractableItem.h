#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

// Marks an object that magnet force fields may move. Gameplay code destroys
// the marker when the object should no longer be pulled (a thrown or dead enemy).
class InteractableItem : public engine::Component {
public:
    using Reflected = engine::ReflectedClass<InteractableItem, engine::Component>;
    static void Describe(engine::TypeBuilder<InteractableItem>&) {}
};
