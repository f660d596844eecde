/*
 * Draws a frame's translucent effects, camera-facing particles and trail ribbons, with one draw
 * call for each kind. The constructor builds both programs and ties each vertex array to its
 * buffer. Each Draw then sorts the data far to near on the CPU, streams it into those buffers and
 * issues the calls, ribbons first. Both passes reuse the depthOrder scratch list, so each clears
 * it before filling it.
 */
#include "engine/render/gl/EffectRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>

namespace engine::gl {
namespace {

// Linear fog by distance from the camera: with a range of 10 to 50, a point 20 away gets (20 - 10)
// / 40 = 0.25 of the fog colour. A range whose end is not past its start turns fog off, which also
// avoids dividing by zero.
constexpr const char* FogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
vec3 Fogged(vec3 color, vec3 world) {
    if (uFogRange.y <= uFogRange.x) {
        return color;
    }
    float fog = clamp((distance(world, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(color, uFogColor, fog);
}
)";

// The corners come from gl_VertexID, not from a buffer: 0 to 3 give (-1, -1), (1, -1), (-1, 1) and
// (1, 1), the order a triangle strip needs. aCentre.w is the full edge length, so a value of 2
// puts each edge 1 unit from the centre.
constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec4 aCentre;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = aCentre.xyz + (uCameraRight * vCorner.x + uCameraUp * vCorner.y) * (0.5 * aCentre.w);
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Turns the square into a soft disc: full alpha up to 0.55 of the way from the centre to an edge,
// fading to nothing at 1. The square's corners lie at about 1.41 and are discarded.
constexpr const char* ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 outColor;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (edge <= 0.0) {
        discard;
    }
    outColor = vec4(Fogged(vColor.rgb, vWorld), vColor.a * edge);
}
)";

constexpr const char* RibbonVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAcross;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vAcross = aAcross;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The fade stays close to the rims: halfway from the middle to a side, at 0.75 across, the alpha
// factor is still 1 - 0.5^4 = 0.9375.
constexpr const char* RibbonFragment = R"(
in vec4 vColor;
in float vAcross;
in vec3 vWorld;
out vec4 outColor;
void main() {
    // Soft edges along both sides of the ribbon.
    float edge = 1.0 - pow(abs(vAcross * 2.0 - 1.0), 4.0);
    outColor = vec4(Fogged(vColor.rgb, vWorld), vColor.a * edge);
}
)";

bool FartherFirst(const EffectRenderer::DepthKey& a, const EffectRenderer::DepthKey& b) {
    return a.depth > b.depth;
}

// The function goes in front because GLSL needs it declared before main calls it.
std::string WithFog(const char* source) {
    return std::string(FogFunction) + source;
}

} // namespace

EffectRenderer::EffectRenderer(GlslDialect dialect)
    : particleProgram(dialect, "particles", ParticleVertex, WithFog(ParticleFragment)),
      ribbonProgram(dialect, "trails", RibbonVertexSource, WithFog(RibbonFragment)),
      particleArray(MakeVertexArray()), particleBuffer(MakeBuffer()), ribbonArray(MakeVertexArray()),
      ribbonBuffer(MakeBuffer()) {
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // each array must be bound together with its own buffer here. Drawing later needs just the
    // array.
    glBindVertexArray(particleArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer.Get());
    for (GLuint attribute = 0; attribute < 2; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Advances once per instance, so all four corners read the same particle.
        glVertexAttribDivisor(attribute, 1);
        // Both attributes read four floats. The first starts at the position, so the float stored
        // right after its three components reaches the shader as aCentre.w, the size; reordering
        // the struct would break this.
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                              reinterpret_cast<const void*>(attribute == 0 ? offsetof(ParticleQuad, position)
                                                                           : offsetof(ParticleQuad, color)));
    }
    glBindVertexArray(ribbonArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, across)));
    glBindVertexArray(0);
}

void EffectRenderer::SetFog(ShaderProgram& program, const SceneFrame& frame) {
    program.Set("uViewProjection", frame.projection * frame.view);
    program.Set("uCameraPosition", frame.cameraPosition);
    program.Set("uFogColor", frame.fogColor);
    program.Set("uFogRange", Vector2{frame.fogStart, frame.fogEnd});
}

void EffectRenderer::Draw(const SceneFrame& frame, RenderStats& stats) {
    if (frame.particles.empty() && frame.ribbons.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Effects are tested against the depth already drawn but write none, so they blend with each
    // other instead of hiding what lies behind. Culling is off because a ribbon's winding is not
    // fixed.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one for the source, so the target's alpha builds up as coverage
    // instead of being multiplied by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRibbons(frame, stats);
    DrawParticles(frame, stats);
    // Depth writes must come back on, since a masked depth buffer also ignores glClear. Blending
    // stays enabled and culling disabled on return.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void EffectRenderer::DrawParticles(const SceneFrame& frame, RenderStats& stats) {
    if (frame.particles.empty()) {
        return;
    }
    const Matrix4& view = frame.view;
    // Blending needs far to near; the depth along the view is worked out once per particle, not per
    // comparison.
    const Vector3 forward{view[0][2], view[1][2], view[2][2]};
    // The depths leave out the view's translation, which would shift them all by the same amount
    // and not change the order.
    depthOrder.clear();
    for (std::size_t i = 0; i < frame.particles.size(); ++i) {
        depthOrder.push_back({glm::dot(forward, frame.particles[i].position), static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(depthOrder.begin(), depthOrder.end(), FartherFirst);
    sortedParticles.clear();
    for (const DepthKey& key : depthOrder) {
        sortedParticles.push_back(frame.particles[key.index]);
    }
    Stream(GL_ARRAY_BUFFER, particleBuffer, sortedParticles.data(),
           sortedParticles.size() * sizeof(ParticleQuad), particleCapacity);
    particleProgram.Use();
    SetFog(particleProgram, frame);
    // The view's rows are the camera's axes in world space.
    particleProgram.Set("uCameraRight", Vector3{view[0][0], view[1][0], view[2][0]});
    particleProgram.Set("uCameraUp", Vector3{view[0][1], view[1][1], view[2][1]});
    glBindVertexArray(particleArray.Get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
    // Each particle is a strip of two triangles.
    stats.Count(static_cast<std::int64_t>(frame.particles.size()) * 2);
}

// Appends one ribbon to ribbonVertices as a strip turned towards the camera. Lists of unequal
// length are cut to the shortest, and fewer than two points leave nothing to draw.
void EffectRenderer::AddRibbon(const Ribbon& ribbon, const Vector3& camera) {
    const std::size_t count = std::min({ribbon.points.size(), ribbon.widths.size(), ribbon.colors.size()});
    if (count < 2) {
        return;
    }
    std::vector<RibbonVertex> edge;
    edge.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The direction runs from the previous point to the next, which smooths bends; at either
        // end the point itself stands in for the missing neighbour.
        const Vector3 along = ribbon.points[std::min(i + 1, count - 1)] - ribbon.points[i > 0 ? i - 1 : 0];
        // The cross product is perpendicular to both the ribbon and the line to the camera. It
        // vanishes when the ribbon points straight at the camera or the neighbours coincide; the
        // width then drops to zero instead of dividing by zero.
        const Vector3 side = glm::cross(along, camera - ribbon.points[i]);
        const float length = glm::length(side);
        const Vector3 half = length > 1e-6f ? side / length * (0.5f * ribbon.widths[i]) : Vector3{0.0f};
        edge.push_back({ribbon.points[i] - half, ribbon.colors[i], 0.0f});
        edge.push_back({ribbon.points[i] + half, ribbon.colors[i], 1.0f});
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const RibbonVertex* a = &edge[i * 2];
        const RibbonVertex* b = &edge[(i + 1) * 2];
        // Separate triangles let many ribbons share one draw call without being joined. Four
        // points give three segments and 18 vertices.
        ribbonVertices.insert(ribbonVertices.end(), {a[0], a[1], b[0], a[1], b[1], b[0]});
    }
}

void EffectRenderer::DrawRibbons(const SceneFrame& frame, RenderStats& stats) {
    ribbonVertices.clear();
    depthOrder.clear();
    for (std::size_t i = 0; i < frame.ribbons.size(); ++i) {
        depthOrder.push_back({frame.ribbons[i].viewDepth, static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(depthOrder.begin(), depthOrder.end(), FartherFirst);
    // Triangles in one call blend in buffer order, so appending the farthest ribbon first is what
    // makes the sort take effect.
    for (const DepthKey& key : depthOrder) {
        AddRibbon(frame.ribbons[key.index], frame.cameraPosition);
    }
    // Still possible with ribbons in the frame, when each has fewer than two usable points.
    if (ribbonVertices.empty()) {
        return;
    }
    Stream(GL_ARRAY_BUFFER, ribbonBuffer, ribbonVertices.data(), ribbonVertices.size() * sizeof(RibbonVertex),
           ribbonCapacity);
    ribbonProgram.Use();
    SetFog(ribbonProgram, frame);
    glBindVertexArray(ribbonArray.Get());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices.size()));
    stats.Count(static_cast<std::int64_t>(ribbonVertices.size()) / 3);
}

} // namespace engine::gl
