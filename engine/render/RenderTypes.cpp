/*
 * Registers the render data's reflected types after the asset types they build on. Renderer comes
 * before the two classes derived from it, and SkinnedPart before the class that holds a list of
 * it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterAssetTypes();
    RegisterType<Mesh>("Mesh");
    RegisterType<Material>("Material");
    RegisterType<SkinnedPart>("SkinnedPart");
    RegisterType<Renderer>("Renderer");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterType<Camera>("Camera");
    RegisterType<Light>("Light");
}

} // namespace engine
