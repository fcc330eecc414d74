#pragma once
#include <string>

#include "engine/backend/gl/GlApi.h"

namespace Engine {

// One linked shader program built from shared GLSL sources with the platform's version line in
// front. A source that fails to compile logs the driver's message once and leaves the program
// invalid (drawing with it is skipped), so a driver quirk never takes the game down.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` (lines of "#define NAME VALUE") go between the version line and both sources.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines = {});
    bool IsValid() const { return _program != 0; }
    GLuint Id() const { return _program; }
    // -1 for a uniform the program does not use (setting it is then a no-op in GL).
    GLint Uniform(const char* name) const;

private:
    GLuint _program = 0;
};

}  // namespace Engine
