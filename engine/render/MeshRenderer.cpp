/*
 * Turns one mesh and the material slots held by the base class into draw items, one per slot, all
 * sharing the object's world matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix()) : Bounds{};
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!mesh || mesh->SubMeshCount() == 0) {
        return;
    }
    const Matrix4 world = GetTransform().LocalToWorldMatrix();
    // Without materials the loop still runs once, so the mesh is drawn with a null material.
    for (int slot = 0; slot < std::max(MaterialCount(), 1); ++slot) {
        DrawItem item = MakeDraw(slot);
        item.mesh = mesh.get();
        item.submesh = std::min(slot, mesh->SubMeshCount() - 1);
        item.localToWorld = world;
        out.push_back(item);
    }
}

} // namespace engine
