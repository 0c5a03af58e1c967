#pragma once

#include "COMMON/Platform/Gpu/OpenGl/ProgramKey.h"
#include "COMMON/Platform/Gpu/OpenGl/Uniforms.h"

#include <epoxy/gl.h>

#include <string_view>

/// Builds a program from GLSL 3.30 without its version line. A sampler named u_Texture<n> reads unit n.
/// The program is left in use. Throws a cException with the compiler's words.
GLuint LinkProgram(std::string_view vertexSource, std::string_view fragmentSource);

/// The program for one key, and how far its uniforms are up to date. It lives as long as the context.
struct cGlProgram
{
    explicit cGlProgram(const cProgramKey& key);

    struct cUniformSlot
    {
        size_t m_Array;
        GLint m_Location;
        uint64_t m_Revision = 0;
    };

    GLuint m_Name;
    std::vector<cUniformSlot> m_Uniforms; ///< Only those that it reads.
};
