#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

class GpuMesh;

// How a surface is shaded and blended.
enum class SurfaceKind {
    // Directional light, ambient and the shadow map; opaque.
    Lit,
    // Its colour as it is; opaque.
    Unlit,
    // Lit and blended over what is behind it, drawn after the opaque surfaces, far to near.
    Transparent,
    // Unlit and blended.
    TransparentUnlit,
    // Blended, lit, with a rippling surface that moves with time and glints in the light.
    Water,
    // Blended, lit, clearer face-on than at a slant, with a glint and two bright streaks.
    Glass
};

// One renderer's mesh drawn with one material. Surfaces with the same mesh,
// material and kind are drawn in one instanced call; the colour (material
// colour times the renderer's override) travels per instance.
struct SurfaceDraw {
    const GpuMesh* mesh = nullptr;
    // Identifies the material (its address); surfaces of different materials never share a call.
    const void* material = nullptr;
    SurfaceKind kind = SurfaceKind::Lit;
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
    bool castsShadows = true;
    // The object's id, so that equal keys draw in a stable order.
    std::uint64_t order = 0;
    // Drawn flat in this colour where something else hides it; alpha 0 for none.
    Vector4 seeThrough{0.0f};
};

// A camera-facing square of a particle system; `size` is its side in metres.
struct ParticleQuad {
    Vector3 position{0.0f};
    float size = 0.1f;
    Vector4 color{1.0f};
};

// A trail as a ribbon through its points (oldest first), facing the camera.
struct Ribbon {
    std::vector<Vector3> points;
    // Per point: full width in metres, and colour.
    std::vector<float> widths;
    std::vector<Vector4> colors;
    // Distance of its bounds' centre along the camera's forward axis (metres): ribbons blend far to near.
    float viewDepth = 0.0f;
};

// Everything the scene pass draws in one frame, in the engine's left-handed, y-up world.
struct SceneFrame {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0.0f};

    // The direction the light travels (its forward axis), unit length.
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColor{0.8f};
    bool shadows = true;
    Vector3 ambientSky{0.36f, 0.4f, 0.48f};
    Vector3 ambientGround{0.2f, 0.18f, 0.16f};

    // Linear fog between two distances from the camera, in metres; off when the end is not beyond the start.
    Vector3 fogColor{0.8f, 0.87f, 0.95f};
    // Seconds of game time, for surfaces that move (water).
    float time = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    std::vector<SurfaceDraw> surfaces;
    std::vector<ParticleQuad> particles;
    std::vector<Ribbon> ribbons;
};

} // namespace engine::gl
