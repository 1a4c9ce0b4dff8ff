/*
 * Holds the sprite shaders and builds a program from a pair of sources. buildGlesProgram compiles
 * both shaders, links them and looks up the locations the renderer needs. Each failing step writes
 * its reason to `error` and deletes the GL objects made so far, so the caller has nothing to free
 * after a false return.
 */
#include "engine/render/gles/GlesProgram.h"

#include <vector>

namespace engine {

// u_toClip carries the scale in xy and the offset in zw. For a target 800 wide the scale is 2 /
// 800 = 0.0025 and the offset -1, so x = 400 lands at 0, the middle of clip space.
const GlesShaderSources kGlesSpriteShaders{
    R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_toClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)",
    // Texture coordinates of large pictures need more than mediump's 10 bits where there is more.
    R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)"};

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing NUL, so 1 is an empty message as well.
    if (length <= 1) return "(the driver gives no message)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string message(text.data());
    // Drivers often end the log with a newline, which would break up the caller's log line.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    if (shader == 0) {
        error = "cannot create a shader";
        return 0;
    }
    // A null length array tells GL that the source ends at its NUL.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        error = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool buildGlesProgram(const GlesShaderSources& sources, GlesProgram& out, std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, sources.vertex, error);
    if (vertex == 0) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, sources.fragment, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex); // flagged; they go with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the shader program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // `out` is first written here, so a failed compile or link leaves it as it was.
    out.program = program;
    out.position = glGetAttribLocation(program, "a_position");
    out.texCoord = glGetAttribLocation(program, "a_texCoord");
    out.color = glGetAttribLocation(program, "a_color");
    out.toClip = glGetUniformLocation(program, "u_toClip");
    out.texture = glGetUniformLocation(program, "u_texture");
    // A location is -1 when the linked program has no such active name. The sampler's is not
    // tested, since glUniform1i ignores location -1.
    if (out.position < 0 || out.texCoord < 0 || out.color < 0 || out.toClip < 0) {
        error = "the shader program lacks the attributes or uniforms the renderer sets";
        glDeleteProgram(program);
        // Otherwise `out` would keep the name of a deleted program.
        out = {};
        return false;
    }
    return true;
}

} // namespace engine
