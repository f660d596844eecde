/*
 * Bundles the render types' registration and the RenderSystem provider into one Module value.
 */
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

void RegisterRenderTypes() {
    AddMaterialCodecs();
    AddMeshCodec();
    RegisterType<Mesh>("Mesh");
    RegisterType<Material>("Material");
    RegisterType<SkinnedPart>("SkinnedPart");
    // Registered ahead of MeshRenderer, which names it as its reflected base.
    RegisterType<Renderer>("Renderer");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterType<Camera>("Camera");
    RegisterType<Light>("Light");
}

} // namespace

// Passes the registration function by address, so building the Module registers nothing; that
// happens when the function is called.
Module RenderModule() {
    return {"render", &RegisterRenderTypes, {Provide<RenderSystem>(SystemSlot::Render)}};
}

} // namespace engine
