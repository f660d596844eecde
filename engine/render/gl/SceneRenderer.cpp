/*
 * Draws one frame's surfaces with instanced calls. BuildBatches sorts the frame's list, fills one
 * instance array and cuts it into runs kept as indices, Draw uploads that array once, and both the
 * shadow pass and the colour pass then replay the runs through DrawBatch. The runs, the two split
 * indices and the uploaded buffer belong together, so they must be rebuilt and streamed before a
 * pass uses them. GL state set by one step carries over to the next, which is why several steps
 * put depth settings back when they finish.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/render/gl/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace engine::gl {
namespace {

// Locations 2 to 6 advance per instance and must match the layout DrawBatch sets up: four model
// columns, then the colour. Normals go through the inverse transpose so that they stay
// perpendicular under uneven scale.
constexpr const char* SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(model))) * aNormal;
    vColor = aColor;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// A non-zero uLook takes the water or glass branch whatever uLit says, and that branch does its
// own lighting. Points outside the shadow map count as fully lit. With uShadowTaps 3, first is -1,
// so the offsets are -1, 0 and 1 texels and the sum is divided by 9. Ripples apply only where the
// normal points mostly up, so the sides of a water mesh stay still. Fog is linear: a range of 10
// to 50 gives 0.5 at distance 30, and an end not beyond the start turns it off. Fog changes the
// colour but not the alpha.
constexpr const char* SurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightSpace;
uniform int uLit;
// 0 a plain surface, 1 water, 2 glass.
uniform int uLook;
uniform float uTime;
uniform int uShadows;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uShadowTexel;
uniform int uShadowTaps;
uniform sampler2DShadow uShadowMap;
out vec4 outColor;

float Lightness(vec3 normal, float facing) {
    if (uShadows == 0) {
        return 1.0;
    }
    vec3 position = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (position.z > 1.0 || any(lessThan(position.xy, vec2(0.0))) || any(greaterThan(position.xy, vec2(1.0)))) {
        return 1.0;
    }
    // Surfaces turned away from the light need more bias against acne.
    float bias = mix(0.004, 0.0008, facing);
    // uShadowTaps per axis, centred on the point: 1 reads it alone, 2 the four texels around it, 3 nine.
    float lit = 0.0;
    float first = -0.5 * float(uShadowTaps - 1);
    for (int x = 0; x < uShadowTaps; ++x) {
        for (int y = 0; y < uShadowTaps; ++y) {
            vec2 offset = (vec2(float(x), float(y)) + first) * uShadowTexel;
            lit += texture(uShadowMap, vec3(position.xy + offset, position.z - bias));
        }
    }
    return lit / float(uShadowTaps * uShadowTaps);
}

// Water's normal tilted by three travelling ripples, so the surface moves and its glints wander.
vec3 Ripple(vec3 normal) {
    vec2 p = vWorld.xz;
    float dx = 0.09 * cos(p.x * 2.3 + uTime * 1.9) + 0.06 * cos((p.x + p.y) * 3.7 - uTime * 2.6);
    float dz = 0.09 * cos(p.y * 2.9 - uTime * 1.5) + 0.05 * cos((p.x - p.y) * 4.1 + uTime * 3.1);
    return normalize(normal + vec3(dx, 0.0, dz));
}

void main() {
    vec3 color = vColor.rgb;
    float alpha = vColor.a;
    if (uLook != 0) {
        vec3 normal = normalize(vNormal);
        if (uLook == 1 && normal.y > 0.5) {
            normal = Ripple(normal);
        }
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float facing = max(dot(normal, -uLightDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        color *= ambient + uLightColor * facing * Lightness(normal, facing);
        float glint = pow(max(dot(reflect(uLightDirection, normal), toEye), 0.0), uLook == 1 ? 48.0 : 96.0);
        // Seen at a slant both reflect more and let less through.
        float slant = pow(1.0 - abs(dot(normal, toEye)), 3.0);
        if (uLook == 1) {
            float crest = smoothstep(0.55, 1.0, sin(vWorld.x * 1.7 + vWorld.z * 1.1 + uTime * 1.2) *
                                                    sin(vWorld.z * 2.3 - uTime * 0.8));
            color += vec3(0.18, 0.22, 0.25) * crest + uLightColor * glint * 0.9;
            alpha = mix(alpha, 1.0, slant * 0.6);
        } else {
            float along = vWorld.x + vWorld.z + vWorld.y * 0.8;
            float streaks = smoothstep(0.9, 1.0, sin(along * 2.2)) * 0.35 + smoothstep(0.96, 1.0, sin(along * 2.2 + 1.3)) * 0.25;
            color += uLightColor * (glint + streaks) + vec3(slant * 0.3);
            alpha = clamp(alpha + streaks * 0.4 + glint + slant * 0.35, 0.0, 1.0);
        }
    } else if (uLit == 1) {
        vec3 normal = normalize(vNormal);
        float facing = max(dot(normal, -uLightDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        color *= ambient + uLightColor * facing * Lightness(normal, facing);
    }
    if (uFogRange.y > uFogRange.x) {
        float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    outColor = vec4(color, alpha);
}
)";

// Uses the same attribute locations as the surface shader and leaves out normal and colour, so
// DrawBatch can feed either program unchanged.
constexpr const char* DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because only the depth written by rasterisation is wanted.
constexpr const char* DepthFragment = R"(
void main() {
}
)";

// Decides which half of the sorted list a surface lands in, and with it blending, depth writes and
// whether it can cast a shadow.
bool IsTransparent(SurfaceKind kind) {
    return kind == SurfaceKind::Transparent || kind == SurfaceKind::TransparentUnlit || kind == SurfaceKind::Water ||
           kind == SurfaceKind::Glass;
}

// The numbers are those the fragment shader tests in uLook; change both together.
int LookOf(SurfaceKind kind) {
    return kind == SurfaceKind::Water ? 1 : kind == SurfaceKind::Glass ? 2 : 0;
}

bool SeenThrough(const SurfaceDraw& draw) {
    return draw.seeThrough.a > 0.0f;
}

// Measured at the model's origin, the translation column, so large or intersecting transparent
// surfaces are ordered by their origins and not by their nearest points.
float ViewDepth(const SceneFrame& frame, const SurfaceDraw& surface) {
    return (frame.view * surface.model[3]).z;
}

} // namespace

// The shadow map's size is read from the shadows member, which works because that member is
// declared, and so initialised, before shadowMap.
SceneRenderer::SceneRenderer(GlslDialect dialect)
    : surface(dialect, "surface", SurfaceVertex, SurfaceFragment),
      depth(dialect, "shadow depth", DepthVertex, DepthFragment), shadowMap(std::make_unique<ShadowMap>(shadows.side)),
      effects(dialect),
      instanceBuffer(MakeBuffer()) {}

void SceneRenderer::SetShadowQuality(const ShadowQuality& quality) {
    // Only a new side needs new storage; a change of tap count alone just reaches the shader as a
    // uniform in the next DrawSurfaces.
    if (quality.side != shadowMap->Side()) {
        shadowMap = std::make_unique<ShadowMap>(quality.side);
    }
    shadows = quality;
}

void SceneRenderer::BuildBatches(SceneFrame& frame) {
    std::vector<SurfaceDraw>& list = frame.surfaces;
    // DrawBatch dereferences the mesh without a check, so surfaces without one have to go before
    // batching.
    std::erase_if(list, [](const SurfaceDraw& draw) { return draw.mesh == nullptr; });
    const auto transparentBegin = std::stable_partition(
        list.begin(), list.end(), [](const SurfaceDraw& draw) { return !IsTransparent(draw.kind); });
    // Opaque: grouped so that equal meshes and materials sit next to each other, and those seen
    // through what hides them last, so that their outline meets only the others' depth.
    std::sort(list.begin(), transparentBegin, [](const SurfaceDraw& a, const SurfaceDraw& b) {
        // The keys ahead of order are the ones a batch must share, so equal surfaces become
        // neighbours. The order key settles ties, which keeps instances in a repeatable sequence
        // within a group.
        return std::tuple(SeenThrough(a), a.kind, a.mesh, a.material, !a.castsShadows, a.order) <
               std::tuple(SeenThrough(b), b.kind, b.mesh, b.material, !b.castsShadows, b.order);
    });
    // Transparent: far to near (larger view depth is farther in a left-handed view).
    std::sort(transparentBegin, list.end(), [&](const SurfaceDraw& a, const SurfaceDraw& b) {
        const float depthA = ViewDepth(frame, a);
        const float depthB = ViewDepth(frame, b);
        return depthA != depthB ? depthA > depthB : a.order < b.order;
    });
    instances.clear();
    batches.clear();
    for (const SurfaceDraw& draw : list) {
        // Only neighbours can join, so transparent surfaces keep their far-to-near order: meshes
        // A, A, B, A that otherwise match give three batches, not two.
        const bool joins = !batches.empty() && batches.back().mesh == draw.mesh &&
                           batches.back().material == draw.material && batches.back().kind == draw.kind &&
                           batches.back().castsShadows == draw.castsShadows &&
                           batches.back().seenThrough == SeenThrough(draw);
        if (!joins) {
            // The batch starts at the current end of the instance array with a count of 0; the
            // push below adds its first member.
            batches.push_back(
                {draw.mesh, draw.material, draw.kind, draw.castsShadows, SeenThrough(draw), instances.size(), 0});
        }
        instances.push_back({draw.model, draw.color});
        ++batches.back().count;
    }
    // The outlines: the same meshes again, flat in their see-through colour.
    outlines.clear();
    for (const SurfaceDraw& draw : list) {
        if (!SeenThrough(draw)) {
            continue;
        }
        // Mesh alone decides here, since outlines ignore material and kind. Skipped draws push no
        // instance, so each run stays contiguous even when others lie between its members in the
        // list.
        if (outlines.empty() || outlines.back().mesh != draw.mesh) {
            outlines.push_back({draw.mesh, nullptr, SurfaceKind::TransparentUnlit, false, true, instances.size(), 0});
        }
        instances.push_back({draw.model, draw.seeThrough});
        ++outlines.back().count;
    }
    // With no match this index equals the number of batches, which the drawing loop never reaches.
    // The same holds for firstTransparent below, where it means that all batches are opaque.
    firstSeenThrough = static_cast<std::size_t>(
        std::find_if(batches.begin(), batches.end(), [](const Batch& batch) { return batch.seenThrough; }) -
        batches.begin());
    firstTransparent =
        static_cast<std::size_t>(std::find_if(batches.begin(), batches.end(),
                                              [](const Batch& batch) { return IsTransparent(batch.kind); }) -
                                 batches.begin());
}

// Expects the wanted program in use and the instance buffer already streamed for this frame.
void SceneRenderer::DrawBatch(const Batch& batch, RenderStats& stats) {
    batch.mesh->Bind();
    // glVertexAttribPointer records whichever buffer is bound here, so this must come before the
    // loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    // ES 3.0 has no base instance: the per-instance attributes are pointed at the batch instead.
    const std::size_t base = batch.first * sizeof(Instance);
    // Four matrix columns and the colour, 16 bytes each, make an 80-byte instance: for a batch
    // whose first is 3, the base is 240 and the colour is read from byte 304.
    for (GLuint column = 0; column < 5; ++column) {
        const GLuint attribute = 2 + column;
        glEnableVertexAttribArray(attribute);
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + column * sizeof(Vector4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    stats.Count(batch.mesh->Triangles() * static_cast<std::int64_t>(batch.count));
}

void SceneRenderer::DrawOutlines(RenderStats& stats) {
    // Where something nearer already stands: the see-through surfaces are not drawn yet, so they hide
    // none of their own outline.
    glDepthFunc(GL_GREATER);
    // Writing depth here would replace the nearer surface's depth with the farther outline's, and
    // the surfaces drawn next would then cover what should hide them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that the target accumulates coverage: 0.5 over 0.5
    // gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With both at zero the shader outputs the instance colour unlit, with only fog applied.
    surface.Set("uLit", 0);
    surface.Set("uLook", 0);
    for (const Batch& outline : outlines) {
        DrawBatch(outline, stats);
    }
    // The surfaces that follow need the ordinary test again, and the batch loop does not set it.
    glDepthFunc(GL_LESS);
}

void SceneRenderer::DrawShadows(const Matrix4& lightViewProjection, RenderStats& stats) {
    shadowMap->Begin();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Slope-scaled offset keeps surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth.Use();
    depth.Set("uLightViewProjection", lightViewProjection);
    // Batches before firstTransparent are the opaque ones, including those with an outline;
    // transparent surfaces cast no shadow whatever their castsShadows says.
    for (std::size_t i = 0; i < firstTransparent; ++i) {
        if (batches[i].castsShadows) {
            DrawBatch(batches[i], stats);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap->End();
}

void SceneRenderer::DrawSurfaces(const SceneFrame& frame, const Matrix4& lightViewProjection,
                                 RenderStats& stats) {
    surface.Use();
    surface.Set("uViewProjection", frame.projection * frame.view);
    surface.Set("uLightViewProjection", lightViewProjection);
    surface.Set("uShadows", frame.shadows ? 1 : 0);
    surface.Set("uLightDirection", glm::normalize(frame.lightDirection));
    surface.Set("uLightColor", frame.lightColor);
    surface.Set("uAmbientSky", frame.ambientSky);
    surface.Set("uAmbientGround", frame.ambientGround);
    surface.Set("uCameraPosition", frame.cameraPosition);
    surface.Set("uFogColor", frame.fogColor);
    surface.Set("uFogRange", Vector2{frame.fogStart, frame.fogEnd});
    surface.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap->Side()));
    surface.Set("uShadowTaps", shadows.tapsPerAxis);
    // This is the texture unit number and must match GL_TEXTURE1 below.
    surface.Set("uShadowMap", 1);
    surface.Set("uTime", frame.time);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap->Depth().Get());
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch& batch = batches[i];
        // By now the opaque surfaces without an outline have written their depth, which is what
        // the outlines are tested against. The state DrawOutlines changes is set again below for
        // the current batch.
        if (i == firstSeenThrough && !outlines.empty()) {
            DrawOutlines(stats);
        }
        const bool transparent = i >= firstTransparent;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still tested against opaque depth but write none, so they
            // cannot cut out others drawn later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // Water and glass get 0 here because their uLook branch lights them anyway.
        surface.Set("uLit", batch.kind == SurfaceKind::Lit || batch.kind == SurfaceKind::Transparent ? 1 : 0);
        surface.Set("uLook", LookOf(batch.kind));
        DrawBatch(batch, stats);
    }
    // Depth clears obey this mask, so leaving it off after a transparent batch would stop the next
    // clear of the shadow map from working.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(SceneFrame& frame, RenderStats& stats) {
    BuildBatches(frame);
    // Has to follow BuildBatches, which also appends the outline instances, so one upload serves
    // the shadow, outline and surface draws.
    Stream(GL_ARRAY_BUFFER, instanceBuffer, instances.data(), instances.size() * sizeof(Instance),
           instanceCapacity);
    const Matrix4 lightViewProjection = ShadowMap::Fit(frame);
    if (frame.shadows) {
        DrawShadows(lightViewProjection, stats);
    }
    DrawSurfaces(frame, lightViewProjection, stats);
    effects.Draw(frame, stats);
    glBindVertexArray(0);
}

} // namespace engine::gl
