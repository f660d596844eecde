#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

// The shading language a context speaks. Shader sources are written once in
// the common subset of GLSL 3.30 and GLSL ES 3.00; only the version line
// (and ES's precision statements) differ, chosen when the program is built.
enum class GlslDialect { Glsl330, Essl300 };

// A linked vertex + fragment program with its uniform locations looked up once each.
class ShaderProgram {
public:
    // Compiles and links; a compile or link error is a programmer error
    // (the sources are ours) and is logged with `name` and the driver's message, then asserted.
    ShaderProgram(GlslDialect dialect, std::string_view name, std::string_view vertexSource,
                  std::string_view fragmentSource);

    // The first lines both stages start with in `dialect`.
    static std::string Preamble(GlslDialect dialect);

    void Use() const { glUseProgram(program.Get()); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const Vector2& value) { glUniform2f(Location(uniform), value.x, value.y); }
    void Set(const char* uniform, const Vector3& value) {
        glUniform3f(Location(uniform), value.x, value.y, value.z);
    }
    void Set(const char* uniform, const Vector4& value) {
        glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
    }
    void Set(const char* uniform, const Matrix4& value);

private:
    ProgramName program;
    std::string name;
    std::unordered_map<std::string, GLint> locations;
};

} // namespace engine::gl
