/*
 * Registers the core types first, then adds Template to the registry under its name.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void RegisterAssetTypes() {
    RegisterCoreTypes();
    RegisterType<Template>("Template");
}

} // namespace engine
