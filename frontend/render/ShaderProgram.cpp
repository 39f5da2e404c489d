/*
 * Turns a vertex and a fragment source into one linked GL program and feeds it uniforms. Build
 * compiles both stages, fixes the attribute slots, links, and swaps the new program in only once
 * it linked, so a failed rebuild leaves the earlier one usable. Each Set finds its uniform through
 * Location, which keeps answers until the next successful Build. Uniform calls write to whichever
 * program is current, so Use has to come before Set.
 */
#include "frontend/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"
#include "frontend/render/GpuMesh.h"

namespace frontend {
namespace {

// Returns 0 on failure, a name GL never gives a shader, with the failed shader already deleted. On
// success the caller owns the shader.
unsigned Compile(std::string_view name, GLenum type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer valid and terminated even when the driver reports a log of
    // length 0.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    engine::Log::Error("Shader " + std::string(name) +
                       (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " failed to compile: " + text.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource,
                          const char* fragmentSource, const std::vector<std::string>& attributes) {
    const unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Tested only after both compiles, so one run logs the errors of both stages.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bound locations take effect at the next link, so this must stay ahead of glLinkProgram.
    if (attributes.empty()) {
        glBindAttribLocation(program, GpuMesh::kPosition, "aPosition");
        glBindAttribLocation(program, GpuMesh::kNormal, "aNormal");
        glBindAttribLocation(program, GpuMesh::kColor, "aColor");
    }
    for (size_t i = 0; i < attributes.size(); ++i) {
        glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
    }
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof(text) - 1, nullptr, text);
        engine::Log::Error("Shader " + std::string(name) + " failed to link: " + text);
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so the old answers would point at wrong uniforms.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::AttribLocation(const char* attribute) const {
    return glGetAttribLocation(program_, attribute);
}

// A name the program lacks is remembered as -1, which the glUniform calls silently ignore.
int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, const engine::Vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const engine::Vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const engine::Vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const engine::Mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace frontend
