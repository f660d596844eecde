#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Renderer;

// One draw call as a backend issues it: what RenderSystem::CollectDraws
// hands out per camera, already culled by layer and in drawing order.
struct DrawItem {
    // The source; its Kind() says where the geometry is. For Particles the
    // backend reads ParticleSystemRenderer's system, for Trail the trail's points.
    const Renderer* renderer = nullptr;
    // Mesh and Skinned kinds: the mesh and which of its submeshes. Null otherwise.
    const Mesh* mesh = nullptr;
    int submesh = 0;
    // The renderer's material slot this draw uses.
    int slot = 0;
    // Mesh space to world (for particles simulated in local space, the
    // system's matrix; identity for world-space particles and trails).
    Matrix4 localToWorld{1.0f};
    // The slot's material (its own copy if made); null draws lit opaque white.
    const Material* material = nullptr;
    // The slot's override block, or null; its values win over the material's.
    const MaterialPropertyBlock* overrides = nullptr;
    // "_Color" as drawn (override, else material, else white).
    Color color{};
    int layer = 0;
    int queue = 2000;
    // Distance of the bounds' centre along the camera's forward axis (metres).
    float viewDepth = 0.0f;
    // Stable order among draws of one queue (per-world creation order of the renderer).
    std::uint64_t order = 0;
};

} // namespace engine
