#pragma once
// The one shader program of the GLES backend: textured, vertex-coloured triangles in target pixels.

#include <GLES2/gl2.h>

#include <string>

namespace engine {

struct GlesShaderSources {
    const char* vertex;
    const char* fragment;
};

// GLSL ES 1.00, as ES 2.0 and WebGL 1 take it.
extern const GlesShaderSources kGlesSpriteShaders;

struct GlesProgram {
    GLuint program = 0;
    GLint position = -1, texCoord = -1, color = -1; // attributes
    GLint toClip = -1, texture = -1;                // uniforms
};

// Compiles and links in the current context; false with `error` set to what failed and the
// driver's message.
bool buildGlesProgram(const GlesShaderSources& sources, GlesProgram& out, std::string& error);

} // namespace engine
