#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Gpu/OpenGl/ShaderSource.h"

namespace
{
void ThrowUnless(GLuint name, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint succeeded = GL_FALSE;
    getStatus(name, status, &succeeded);
    if (succeeded)
        return;

    char log[2048] = "";
    getLog(name, sizeof(log), nullptr, log);
    throw cException(CString("The graphics driver refused a shader: ") + log);
}

/// The shader goes as soon as the program lets go of it.
GLuint AttachShader(GLuint program, GLenum kind, std::string_view source)
{
    const char* texts[] = {"#version 330 core\n", source.data()};
    const GLint lengths[] = {-1, static_cast<GLint>(source.size())};

    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    ThrowUnless(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    return shader;
}
} // namespace

GLuint LinkProgram(std::string_view vertexSource, std::string_view fragmentSource)
{
    const GLuint program = glCreateProgram();
    const GLuint shaders[] = {AttachShader(program, GL_VERTEX_SHADER, vertexSource),
                              AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource)};
    glLinkProgram(program);
    // A linked program needs its shaders no more, while the driver keeps what it compiled of each for as long as
    // they are attached, in case the program is linked again; none is.
    for (const GLuint shader : shaders)
        glDetachShader(program, shader);
    ThrowUnless(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);

    glUseProgram(program);
    for (GLint unit = 0; unit < static_cast<GLint>(TEXTURE_STAGE_COUNT); ++unit)
        glUniform1i(glGetUniformLocation(program, ("u_Texture" + std::to_string(unit)).c_str()), unit);
    return program;
}

cGlProgram::cGlProgram(const cProgramKey& key) : m_Name(LinkProgram(VertexShaderSource(key), FragmentShaderSource(key)))
{
    for (size_t array = 0; array < cUniforms::ARRAY_COUNT; ++array)
        if (const GLint location = glGetUniformLocation(m_Name, cUniforms::NameOf(array)); location >= 0)
            m_Uniforms.push_back({array, location});
}
