#pragma once
// The OpenGL entry points: desktop OpenGL 3.3 core (the GLVND library exports every core
// function, so no loader is needed) or WebGL2 through Emscripten's OpenGL ES 3.0 headers.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define POPBOARD_GLSL_PREFIX "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#define POPBOARD_GLSL_PREFIX "#version 330 core\n"
#endif
