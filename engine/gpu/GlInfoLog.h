// Engine-internal: the compile and link logs of GL shader objects and programs as text.
// Included only by engine .cpp files that talk to GL (render and gpu).
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace engine::gpu {

inline std::string ShaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

inline std::string ProgramInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

}  // namespace engine::gpu
