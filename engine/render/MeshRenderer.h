#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform: material slot i draws submesh i
// (the last submesh again for slots beyond the mesh's; submeshes without a
// slot are not drawn).
class MeshRenderer : public Renderer {
public:
    using Reflected = engine::ReflectedClass<MeshRenderer, Renderer>;
    static void Describe(TypeBuilder<MeshRenderer>& type);

    AssetRef<Mesh> mesh;

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds WorldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
};

} // namespace engine
