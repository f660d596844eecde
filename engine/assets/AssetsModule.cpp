/*
 * Bundles a name with a callback that adds three JSON codecs and then registers the Template
 * class; nothing is registered until that callback runs.
 */
#include "engine/assets/AssetsModule.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/LazyAssetRef.h"
#include "engine/assets/ResponseList.h"
#include "engine/assets/Template.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

void RegisterAssetTypes() {
    AddAssetFileCodec();
    AddLazyAssetRefCodec();
    AddResponseListCodec();
    RegisterType<Template>("Template");
}

} // namespace

Module AssetsModule() {
    return {"assets", &RegisterAssetTypes, {}};
}

} // namespace engine
