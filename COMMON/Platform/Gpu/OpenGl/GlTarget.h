#pragma once

#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Platform/Window/Letterbox.h"

#include <epoxy/gl.h>

#include <vector>

/// How a target keeps depth.
enum class eDepthStore : uint8_t
{
    None,
    /// 24 bits of fixed point, with stencil. A distance along the view axis comes from each pixel's own w.
    FixedPoint,
    /// A float that falls from 1 at the near plane towards 0 far off: its steps grow with the distance, no faster, and
    /// it is the interpolated depth, which the driver tests before it shades a pixel. Without stencil, until a draw
    /// asks for it: the two together take eight bytes a pixel, where this takes four.
    ReversedFloat
};

/// A picture to draw into and to read as a texture. Making one binds it, also to the active texture unit.
class cGlTarget
{
public:
    cGlTarget(cPixelSize size, eDepthStore depth);
    ~cGlTarget();

    cGlTarget(const cGlTarget&) = delete;
    cGlTarget& operator=(const cGlTarget&) = delete;

    /// False if the driver could not make it.
    bool IsComplete() const { return m_Complete; }

    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer); }

    /// With the texture's own linear filter in place of any sampler.
    void BindAsTexture(GLuint unit) const;

    GLuint ColorTexture() const { return m_Color; }

    bool HasStencil() const { return m_HasStencil; }

    /// Notes a clear of the stencil, over a part of the target or all of it, for AddStencil to fill a stencil yet to
    /// come with; it takes the place of the earlier clears that it covers, so that a part cleared in every frame is
    /// noted once. False, and nothing noted, where so many clears of parts wait that the stencil had better come now
    /// than the list grow.
    bool NoteStencilClear(const cPixelRect& rect, uint8_t value);

    /// Gives a target that lacks it a stencil that holds what each clear noted since it was made left where it
    /// cleared, and 0 where none did, as one kept from the start would; keeps its depth. Leaves OpenGL's state to be
    /// set again.
    void AddStencil();

    /// Bits of depth in a pixel, in fixed point: depth comes in equal steps from 0 to 1.
    static constexpr int DEPTH_BITS = 24;
    cPixelSize Size() const { return m_Size; }
    cPixelRect Rect() const { return {0, 0, m_Size.m_Width, m_Size.m_Height}; }

private:
    struct cStencilClear
    {
        cPixelRect m_Rect;
        uint8_t m_Value;
    };
    static constexpr size_t MAX_STENCIL_CLEARS = 64;

    void FillStencil() const;

    cPixelSize m_Size;
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_DepthAndStencil = 0; ///< A renderbuffer in fixed point, else a texture.
    eDepthStore m_DepthStore;
    bool m_HasStencil = false;
    std::vector<cStencilClear> m_StencilClears; ///< In order; none covers an earlier one.
    bool m_Complete = false;
};

/// Makes and binds a texture that is filtered linearly, clamped, and has no mip levels.
GLuint CreatePlainTexture();
void BindPlainTexture(GLuint unit, GLuint texture);
