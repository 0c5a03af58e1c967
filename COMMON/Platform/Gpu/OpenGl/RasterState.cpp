#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"

namespace
{
constexpr GLenum COMPARES[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum REVERSED_COMPARES[] = {GL_NEVER, GL_GREATER,  GL_EQUAL,  GL_GEQUAL,
                                        GL_LESS,  GL_NOTEQUAL, GL_LEQUAL, GL_ALWAYS};
constexpr GLenum FILLS[] = {GL_POINT, GL_LINE, GL_FILL};
constexpr GLenum EQUATIONS[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
constexpr GLenum STENCIL_OPS[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

/// The picture is drawn upside down, so what turns clockwise on the screen is OpenGL's front.
constexpr GLenum CULLED_FACES[] = {GL_NONE, GL_FRONT, GL_BACK};

/// The back buffer has no alpha: factors that read it take it as 1.
constexpr GLenum FACTORS[] = {GL_ZERO,
                              GL_ONE,
                              GL_SRC_COLOR,
                              GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA,
                              GL_ONE,
                              GL_ZERO,
                              GL_DST_COLOR,
                              GL_ONE_MINUS_DST_COLOR,
                              GL_ZERO,
                              GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA};

void Switch(GLenum feature, bool on)
{
    on ? glEnable(feature) : glDisable(feature);
}
} // namespace

cRasterState::cRasterState(const cPixelRect& target)
    : m_Area{{target.Left, target.Top, target.Right - target.Left, target.Bottom - target.Top}, target}
{
}

cRasterState::cRasterState(const cGpuState& state, const cPixelRect& clip, bool reversedDepth)
    : m_Area{state.m_Viewport, clip, reversedDepth},
      m_Faces{ToGl(CULLED_FACES, state.Get(eRenderState::CullMode), GL_NONE),
              ToGl(FILLS, state.Get(eRenderState::FillMode), GL_FILL)}
{
    if (state.Get<eDepthMode>(eRenderState::ZEnable) != eDepthMode::Off)
    {
        const bool writes = state.Get<bool>(eRenderState::ZWriteEnable);
        const GLenum compare =
            ToGl(reversedDepth ? REVERSED_COMPARES : COMPARES, state.Get(eRenderState::ZFunc), GL_ALWAYS);
        if (writes || compare != GL_ALWAYS)
            m_Depth = {true, writes, compare};
    }
    TakeBlend(state);
    TakeStencil(state);
}

void cRasterState::TakeBlend(const cGpuState& state)
{
    // Alpha is never read, and a driver is fastest with all four channels.
    m_Blend.m_Channels = (state.Get(eRenderState::ColorWriteEnable) & COLOR_WRITE_ALL) | COLOR_WRITE_ALPHA;
    m_Blend.m_Enabled = state.Get<bool>(eRenderState::AlphaBlendEnable);
    if (!m_Blend.m_Enabled)
        return;

    m_Blend.m_Equation = ToGl(EQUATIONS, state.Get(eRenderState::BlendOp), GL_FUNC_ADD);
    m_Blend.m_Source = ToGl(FACTORS, state.Get(eRenderState::SrcBlend), GL_ONE);
    m_Blend.m_Destination = ToGl(FACTORS, state.Get(eRenderState::DestBlend), GL_ZERO);

    const auto source = state.Get<eBlend>(eRenderState::SrcBlend);
    if (source == eBlend::BothSrcAlpha || source == eBlend::BothInvSrcAlpha)
        m_Blend.m_Destination = source == eBlend::BothSrcAlpha ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
}

void cRasterState::TakeStencil(const cGpuState& state)
{
    using enum eRenderState;
    if (state.Get<bool>(StencilEnable))
        m_Stencil = {true,
                     ToGl(COMPARES, state.Get(StencilFunc), GL_ALWAYS),
                     state.Get<uint8_t>(StencilRef),
                     state.Get<uint8_t>(StencilMask),
                     state.Get<uint8_t>(StencilWriteMask),
                     ToGl(STENCIL_OPS, state.Get(StencilFail), GL_KEEP),
                     ToGl(STENCIL_OPS, state.Get(StencilZFail), GL_KEEP),
                     ToGl(STENCIL_OPS, state.Get(StencilPass), GL_KEEP)};
}

void cRasterState::Apply(const cRasterState* former) const
{
    const auto apply = [&](auto cRasterState::*part) {
        if (!former || former->*part != this->*part)
            (this->*part).Apply();
    };
    apply(&cRasterState::m_Area);
    apply(&cRasterState::m_Faces);
    apply(&cRasterState::m_Blend);
    apply(&cRasterState::m_Depth);
    apply(&cRasterState::m_Stencil);
}

void cRasterState::cArea::Apply() const
{
    glViewport(m_Viewport.X, m_Viewport.Y, m_Viewport.Width, m_Viewport.Height);
    if (m_ReversedDepth)
        glDepthRange(1 - m_Viewport.MaxZ, 1 - m_Viewport.MinZ);
    else
        glDepthRange(m_Viewport.MinZ, m_Viewport.MaxZ);
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_Clip.Left, m_Clip.Top, m_Clip.Right - m_Clip.Left, m_Clip.Bottom - m_Clip.Top);
}

void cRasterState::cFaces::Apply() const
{
    Switch(GL_CULL_FACE, m_Culled != GL_NONE);
    if (m_Culled != GL_NONE)
        glCullFace(m_Culled);
    glPolygonMode(GL_FRONT_AND_BACK, m_Fill);
}

void cRasterState::cBlend::Apply() const
{
    Switch(GL_BLEND, m_Enabled);
    glBlendFunc(m_Source, m_Destination);
    glBlendEquation(m_Equation);
    glColorMask((m_Channels & COLOR_WRITE_RED) != 0, (m_Channels & COLOR_WRITE_GREEN) != 0,
                (m_Channels & COLOR_WRITE_BLUE) != 0, (m_Channels & COLOR_WRITE_ALPHA) != 0);
}

void cRasterState::cDepth::Apply() const
{
    Switch(GL_DEPTH_TEST, m_Enabled);
    glDepthMask(m_Writes);
    glDepthFunc(m_Compare);
}

void cRasterState::cStencil::Apply() const
{
    Switch(GL_STENCIL_TEST, m_Enabled);
    glStencilFunc(m_Compare, m_Reference, m_ReadMask);
    glStencilMask(m_WriteMask);
    glStencilOp(m_OnFail, m_OnDepthFail, m_OnPass);
}
