/*
 * Ties the lifetime of GL objects to C++ objects. Each alias pairs the owning wrapper with its own
 * delete function, so a buffer and a texture are different types though both hold a GLuint. The
 * Make functions get a name from GL and pass it straight to an owner. Destruction, Reset and move
 * assignment can all delete a name, so the context it belongs to must be current then.
 */
#pragma once

#include "engine/render/gl/GlApi.h"
#include <utility>

namespace engine::gl {

// An owned GL object name, deleted with `Delete` when it goes. Movable, not copyable.
template <void (*Delete)(GLuint)> class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name(name) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        // Without this test, moving an object into itself would delete its name and leave it
        // holding 0.
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint Get() const { return name; }
    explicit operator bool() const { return name != 0; }
    void Reset() {
        if (name != 0) {
            Delete(name);
            // Zero means owning nothing, so a second Reset, or the destructor after one, deletes
            // nothing.
            name = 0;
        }
    }

private:
    GLuint name = 0;
};

namespace detail {
// GL deletes buffers by count and array; this adapts the call to the one-name function that GlName
// takes as its template argument.
inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
} // namespace detail

using Buffer = GlName<detail::DeleteBuffer>;
using VertexArray = GlName<detail::DeleteVertexArray>;
using Texture = GlName<detail::DeleteTexture>;
using Framebuffer = GlName<detail::DeleteFramebuffer>;
using ProgramName = GlName<detail::DeleteProgram>;

inline Buffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}
inline VertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}
inline Texture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return Texture(name);
}
inline Framebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Framebuffer(name);
}

// Uploads `bytes` into `buffer` (bound to `target`), growing its storage
// only when the data no longer fits; streamed per frame.
void Stream(GLenum target, const Buffer& buffer, const void* data, std::size_t bytes, std::size_t& capacity);

} // namespace engine::gl
