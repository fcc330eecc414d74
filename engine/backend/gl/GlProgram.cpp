/*
 * Compiles a vertex and a fragment source, links them and keeps the program's GL name. Build runs
 * both stages through Compile, so one failed call can log the errors of both, and it deletes
 * whatever was made before reporting failure. The calls need a current GL context.
 */
#include "engine/backend/gl/GlProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* source, const std::string& defines) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants the version line first, so the prefix leads and the defines follow.
    const char* parts[3] = {POPBOARD_GLSL_PREFIX, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length includes the closing zero; keeping at least one zeroed byte makes text.data()
        // a valid string even for an empty log.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error(std::string("Shader '") + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") did not compile; it is not drawn: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error(std::string("Shader '") + name + "' did not link; it is not drawn: " + text.data());
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a good link, so IsValid stays false when a first Build fails.
    _program = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) const { return _program ? glGetUniformLocation(_program, name) : -1; }

}  // namespace Engine
