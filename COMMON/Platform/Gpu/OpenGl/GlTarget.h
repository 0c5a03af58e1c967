#pragma once

#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Platform/Window/Letterbox.h"

#include <epoxy/gl.h>

/// A picture to draw into and to read as a texture. Making one binds it, also to the active texture unit.
class cGlTarget
{
public:
    cGlTarget(cPixelSize size, bool withDepthAndStencil);
    ~cGlTarget();

    cGlTarget(const cGlTarget&) = delete;
    cGlTarget& operator=(const cGlTarget&) = delete;

    /// False if the driver could not make it.
    bool IsComplete() const { return m_Complete; }

    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer); }

    /// With the texture's own linear filter in place of any sampler.
    void BindAsTexture(GLuint unit) const;

    GLuint ColorTexture() const { return m_Color; }

    /// Bits of depth in a pixel, in fixed point: depth comes in equal steps from 0 to 1.
    static constexpr int DEPTH_BITS = 24;
    cPixelSize Size() const { return m_Size; }
    cPixelRect Rect() const { return {0, 0, m_Size.m_Width, m_Size.m_Height}; }

private:
    cPixelSize m_Size;
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_DepthAndStencil = 0;
    bool m_Complete = false;
};

/// Makes and binds a texture that is filtered linearly, clamped, and has no mip levels.
GLuint CreatePlainTexture();
void BindPlainTexture(GLuint unit, GLuint texture);
