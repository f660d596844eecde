#pragma once

#include <cstdint>

namespace engine::gl {

// What one frame cost the GPU side: draw calls issued and triangles drawn.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    void Count(std::int64_t trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
};

} // namespace engine::gl
