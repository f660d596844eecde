/*
 * Builds GL programs from sources that carry no version line and caches their uniform locations by
 * name. The constructor puts the dialect's preamble before both sources, compiles and links them,
 * and logs the driver's message on failure. Setters act on the program in use, so Use must be
 * called before Set.
 */
#include "engine/render/gl/ShaderProgram.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine::gl {
namespace {

// The caller owns the returned shader and must delete it.
GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed character, so the message is a valid empty string even when the
        // driver reports no log.
        std::vector<char> message(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Error("shader {} ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
        ENGINE_ASSERT(false, "a built-in shader does not compile");
    }
    return shader;
}

} // namespace

// The version directive has to precede all other code. ES fragment shaders have no default float
// precision, and shadow samplers have none in either stage, so both are declared here.
std::string ShaderProgram::Preamble(GlslDialect dialect) {
    if (dialect == GlslDialect::Essl300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
               "sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(GlslDialect dialect, std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name(name) {
    const std::string preamble = Preamble(dialect);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, preamble + std::string(vertexSource), name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, preamble + std::string(fragmentSource), name);
    program = ProgramName(glCreateProgram());
    glAttachShader(program.Get(), vertex);
    glAttachShader(program.Get(), fragment);
    glLinkProgram(program.Get());
    // An attached shader is merely marked for deletion and goes away once the program no longer
    // holds it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::vector<char> message(1024);
        glGetProgramInfoLog(program.Get(), static_cast<GLsizei>(message.size()), nullptr, message.data());
        Log::Error("shader {} does not link: {}", name, message.data());
        ENGINE_ASSERT(false, "a built-in shader does not link");
    }
}

GLint ShaderProgram::Location(const char* uniform) {
    const auto found = locations.find(uniform);
    if (found != locations.end()) {
        return found->second;
    }
    // A name the linker dropped or never saw yields -1. That is cached as well, and GL ignores
    // values set at -1.
    const GLint location = glGetUniformLocation(program.Get(), uniform);
    locations.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, const Matrix4& value) {
    // No transpose, because glm stores matrices by column as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine::gl
