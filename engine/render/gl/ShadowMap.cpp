/*
 * Owns the light's depth texture and the framebuffer that renders into it. Fit computes the
 * light's matrix from the casters and touches no GL state; Begin and End bracket the depth pass.
 * The state to restore is kept in members, so these pairs cannot be nested.
 */
#include "engine/render/gl/ShadowMap.h"

#include "engine/render/gl/GpuMesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

ShadowMap::ShadowMap(int side) : side(side), depth(MakeTexture()), framebuffer(MakeFramebuffer()) {
    glBindTexture(GL_TEXTURE_2D, depth.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns a comparison result instead of a depth: 1 where the reference is no farther
    // than the stored depth. Linear filtering then blends neighbouring results, which softens
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.Get(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reads are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

Matrix4 ShadowMap::Fit(const SceneFrame& frame) {
    Vector3 low{std::numeric_limits<float>::max()};
    Vector3 high{std::numeric_limits<float>::lowest()};
    for (const SurfaceDraw& surface : frame.surfaces) {
        if (!surface.castsShadows || surface.mesh == nullptr) {
            continue;
        }
        const Vector3 centre{surface.model[3]};
        // The longest axis keeps the sphere large enough under uneven scale: scale (1, 3, 2) with
        // radius 0.5 reaches 1.5.
        const float scale =
            std::max({glm::length(Vector3{surface.model[0]}), glm::length(Vector3{surface.model[1]}),
                      glm::length(Vector3{surface.model[2]})});
        const float reach = surface.mesh->Radius() * scale;
        low = glm::min(low, centre - reach);
        high = glm::max(high, centre + reach);
    }
    // The bounds start inverted and stay so without casters; the box then shrinks to the camera's
    // position and the radius to 1.
    if (low.x > high.x) {
        low = high = frame.cameraPosition;
    }
    const Vector3 middle = (low + high) * 0.5f;
    // Half the diagonal, so the sphere holds the box from any light direction. A 6 by 8 by 0 box
    // gives 5.
    const float radius = std::clamp(glm::length(high - low) * 0.5f, 1.0f, MaximumRadius);
    const Vector3 direction = glm::normalize(frame.lightDirection);
    // Any up that is not along the light will do.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
    // The eye sits two radii back, so the sphere spans one to three radii of a depth range of
    // four.
    const Matrix4 view = glm::lookAtLH(middle - direction * radius * 2.0f, middle, up);
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f) * view;
}

void ShadowMap::Begin() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    glViewport(0, 0, side, side);
    // With depth writes off, the clear below would do nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}

} // namespace engine::gl
