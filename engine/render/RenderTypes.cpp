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
    RegisterType<Mesh, DataAsset>("Mesh");
    RegisterType<Material, DataAsset>("Material");
    RegisterType<SkinnedPart>("SkinnedPart");
    RegisterType<Renderer, Behaviour>("Renderer");
    RegisterType<MeshRenderer, Renderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    RegisterType<Camera, Behaviour>("Camera");
    RegisterType<Light, Behaviour>("Light");
}

} // namespace engine
