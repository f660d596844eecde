/*
 * Draws a character as rigid meshes, each placed by its own bone rather than by the renderer's
 * object. Bounds and draws both walk the same part list and skip a part that lacks a bone or a
 * mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

void SkinnedPart::Describe(TypeBuilder<SkinnedPart>& type) {
    type.Field("bone", &SkinnedPart::bone);
    type.Field("mesh", &SkinnedPart::mesh);
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Field("parts", &SkinnedMeshRenderer::parts);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds total;
    for (const SkinnedPart& part : parts) {
        if (!part.bone || !part.mesh) {
            continue;
        }
        const Bounds world = part.mesh->GetBounds().Transformed(part.bone->LocalToWorldMatrix());
        if (!world.IsEmpty()) {
            // Two opposite corners are enough to enclose an axis-aligned box.
            total.Encapsulate(world.Min());
            total.Encapsulate(world.Max());
        }
    }
    return total;
}

void SkinnedMeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    for (const SkinnedPart& part : parts) {
        if (!part.bone || !part.mesh || part.mesh->SubMeshCount() == 0) {
            continue;
        }
        const Matrix4 world = part.bone->LocalToWorldMatrix();
        // The slots repeat for each part: three drawable parts and two materials give six items. A
        // part with fewer submeshes than slots repeats its last one.
        for (int slot = 0; slot < std::max(MaterialCount(), 1); ++slot) {
            DrawItem item = MakeDraw(slot);
            item.mesh = part.mesh.get();
            item.submesh = std::min(slot, part.mesh->SubMeshCount() - 1);
            item.localToWorld = world;
            out.push_back(item);
        }
    }
}

} // namespace engine
