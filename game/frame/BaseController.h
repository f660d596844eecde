#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

// Base of every controller the hub finds, registers and initialises. Lower
// `priority` values are initialised first.
class BaseController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<BaseController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<BaseController>& type) {
        type.Field("priority", &BaseController::priority);
    }

    // The controller's initialisation step, called exactly once by the hub.
    // Controllers with a lower priority are registered and initialised already.
    virtual void Init() {}

    int priority = 0;
};
