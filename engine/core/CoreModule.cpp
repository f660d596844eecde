/*
 * Pairs the function that registers the core's reflected classes with the Input provider; building
 * the module stores that function's address without calling it.
 */
#include "engine/core/CoreModule.h"
#include "engine/core/Input.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

void RegisterCoreTypes() {
    RegisterType<Component>("Component");
    RegisterType<Transform>("Transform");
    RegisterType<Behaviour>("Behaviour");
    RegisterType<DataAsset>("DataAsset");
}

} // namespace

Module CoreModule() {
    return {"core", &RegisterCoreTypes, {Provide<Input>(SystemSlot::Input)}};
}

} // namespace engine
