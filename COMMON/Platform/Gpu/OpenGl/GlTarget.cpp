#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"

cGlTarget::cGlTarget(cPixelSize size, bool withDepthAndStencil) : m_Size(size), m_Color(CreatePlainTexture())
{
    // Unsized, so that the driver keeps the pixels in the order in which the device reads and writes them (blue,
    // green, red, alpha): a software driver then copies the picture to the window by its fast path and reads it back
    // without turning each pixel round.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.m_Width, size.m_Height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_Framebuffer);
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Color, 0);

    if (withDepthAndStencil)
    {
        // Four bytes a pixel, which a software driver clears and tests in half the time of a float's eight.
        static_assert(DEPTH_BITS == 24);
        glGenRenderbuffers(1, &m_DepthAndStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthAndStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.m_Width, size.m_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthAndStencil);
    }
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

cGlTarget::~cGlTarget()
{
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_DepthAndStencil);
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
