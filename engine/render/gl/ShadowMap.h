#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/SceneFrame.h"

namespace engine::gl {

// The directional light's depth map: an orthographic view along the light
// that encloses every shadow-casting surface of the frame (up to a radius,
// so one far-off object does not blur every shadow).
class ShadowMap {
public:
    explicit ShadowMap(int side = 2048);

    // The light's view-projection for this frame's casters.
    static Matrix4 Fit(const SceneFrame& frame);

    // Binds the depth target (clearing it) until End, which restores the framebuffer bound before.
    void Begin();
    void End();

    const Texture& Depth() const { return depth; }
    int Side() const { return side; }
    // Casters are enclosed up to this far from their middle, in metres.
    static constexpr float MaximumRadius = 60.0f;

private:
    int side;
    Texture depth;
    Framebuffer framebuffer;
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
};

} // namespace engine::gl
