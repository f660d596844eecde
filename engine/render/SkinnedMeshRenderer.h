#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// One rigid part of a character: a mesh carried by one of its transforms.
struct SkinnedPart {
    static void Describe(TypeBuilder<SkinnedPart>& type);
    Ref<Transform> bone;
    AssetRef<Mesh> mesh;
};

// Draws a character built from parts: each part's mesh at its bone's world
// transform, every part with this renderer's materials (slot i draws submesh
// i of each part). One material for the whole character, so changing the
// material, or its "_Color", or an override block changes every part at
// once. Parts whose bone is gone are skipped.
class SkinnedMeshRenderer : public Renderer {
public:
    using Reflected = engine::ReflectedClass<SkinnedMeshRenderer, Renderer>;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    std::vector<SkinnedPart> parts;

    RendererKind Kind() const override { return RendererKind::Skinned; }
    Bounds WorldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
};

} // namespace engine
