/*
 * Registers four core classes by name for reflection, Component ahead of Behaviour, which names it
 * as base.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void RegisterCoreTypes() {
    RegisterType<Component>("Component");
    RegisterType<Transform>("Transform");
    RegisterType<Behaviour>("Behaviour");
    RegisterType<DataAsset>("DataAsset");
}

} // namespace engine
