#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"

#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"

#include <utility>

namespace
{
// Copies depth from texture unit 0, pixel for pixel.
constexpr const char* COVER_TARGET = R"(
void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0); })";
constexpr const char* COPY_DEPTH = R"(
uniform sampler2D u_Depth;
void main() { gl_FragDepth = texelFetch(u_Depth, ivec2(gl_FragCoord.xy), 0).r; })";

GLuint CreateDepthTexture(cPixelSize size, GLenum format, GLenum pixelFormat, GLenum type)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.m_Width, size.m_Height, 0, pixelFormat, type, nullptr);
    return texture;
}

bool Covers(const cPixelRect& later, const cPixelRect& earlier)
{
    return later.Left <= earlier.Left && later.Top <= earlier.Top && later.Right >= earlier.Right &&
           later.Bottom >= earlier.Bottom;
}
} // namespace

cGlTarget::cGlTarget(cPixelSize size, eDepthStore depth)
    : m_Size(size), m_Color(CreatePlainTexture()), m_DepthStore(depth)
{
    // Unsized, so that the driver keeps the pixels in the order in which the device reads and writes them (blue,
    // green, red, alpha): a software driver then copies the picture to the window by its fast path and reads it back
    // without turning each pixel round.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.m_Width, size.m_Height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_Framebuffer);
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Color, 0);

    if (depth == eDepthStore::FixedPoint)
    {
        // Four bytes a pixel, which a software driver clears and tests in half the time of a float's eight.
        static_assert(DEPTH_BITS == 24);
        glGenRenderbuffers(1, &m_DepthAndStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthAndStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.m_Width, size.m_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthAndStencil);
        m_HasStencil = true;
    }
    else if (depth == eDepthStore::ReversedFloat)
    {
        m_DepthAndStencil = CreateDepthTexture(size, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_DepthAndStencil, 0);
        glBindTexture(GL_TEXTURE_2D, m_Color);
    }
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool cGlTarget::NoteStencilClear(const cPixelRect& rect, uint8_t value)
{
    if (m_HasStencil || m_DepthStore != eDepthStore::ReversedFloat)
        return true;
    std::erase_if(m_StencilClears, [&](const cStencilClear& earlier) { return Covers(rect, earlier.m_Rect); });
    if (m_StencilClears.size() >= MAX_STENCIL_CLEARS)
        return false;
    m_StencilClears.push_back({rect, value});
    return true;
}

void cGlTarget::FillStencil() const
{
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& [rect, value] : m_StencilClears)
    {
        glScissor(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
        glClearStencil(value);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void cGlTarget::AddStencil()
{
    if (m_HasStencil || m_DepthStore != eDepthStore::ReversedFloat)
        return;
    const GLuint depth =
        std::exchange(m_DepthAndStencil, CreateDepthTexture(m_Size, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL,
                                                            GL_FLOAT_32_UNSIGNED_INT_24_8_REV));
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_DepthAndStencil, 0);
    m_HasStencil = true;
    FillStencil();
    m_StencilClears.clear();

    const GLuint program = LinkProgram(COVER_TARGET, COPY_DEPTH);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_Depth"), 0);
    BindPlainTexture(0, depth);
    glViewport(0, 0, m_Size.m_Width, m_Size.m_Height);
    glDepthRange(0, 1);
    glColorMask(false, false, false, false);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CLIP_DISTANCE0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(true);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDeleteProgram(program);
    glDeleteTextures(1, &depth);
}

cGlTarget::~cGlTarget()
{
    glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_DepthStore == eDepthStore::FixedPoint)
        glDeleteRenderbuffers(1, &m_DepthAndStencil);
    else
        glDeleteTextures(1, &m_DepthAndStencil);
    glDeleteTextures(1, &m_Color);
}

void cGlTarget::BindAsTexture(GLuint unit) const
{
    BindPlainTexture(unit, m_Color);
}

GLuint CreatePlainTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void BindPlainTexture(GLuint unit, GLuint texture)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(unit, 0);
}
