#include "engine/render/gl/GlObjects.h"

#include <algorithm>

namespace engine::gl {

void Stream(GLenum target, const Buffer& buffer, const void* data, std::size_t bytes, std::size_t& capacity) {
    glBindBuffer(target, buffer.Get());
    if (bytes > capacity) {
        // Doubling keeps a growing scene from reallocating every frame.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

} // namespace engine::gl
