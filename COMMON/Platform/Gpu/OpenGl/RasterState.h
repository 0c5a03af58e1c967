#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

#include <epoxy/gl.h>

/// The state that OpenGL still has switches for, in its terms. What has no effect keeps its initial value.
class cRasterState
{
public:
    /// Draws reach every pixel of the rectangle untested, unblended and unculled.
    explicit cRasterState(const cPixelRect& target);
    /// A reversed depth is kept as 1 minus the device's: nearer is greater.
    cRasterState(const cGpuState& state, const cPixelRect& clip, bool reversedDepth);

    bool operator==(const cRasterState&) const = default;

    /// Sets what differs from the former state; without one, everything.
    void Apply(const cRasterState* former) const;

private:
    struct cArea
    {
        cViewport m_Viewport;
        cPixelRect m_Clip;
        bool m_ReversedDepth = false;

        void Apply() const;
        bool operator==(const cArea&) const = default;
    };

    struct cFaces
    {
        GLenum m_Culled = GL_NONE;
        GLenum m_Fill = GL_FILL;

        void Apply() const;
        bool operator==(const cFaces&) const = default;
    };

    struct cBlend
    {
        bool m_Enabled = false;
        GLenum m_Source = GL_ONE;
        GLenum m_Destination = GL_ZERO;
        GLenum m_Equation = GL_FUNC_ADD;
        uint32_t m_Channels = COLOR_WRITE_ALL;

        void Apply() const;
        bool operator==(const cBlend&) const = default;
    };

    struct cDepth
    {
        bool m_Enabled = false;
        bool m_Writes = true;
        GLenum m_Compare = GL_ALWAYS;

        void Apply() const;
        bool operator==(const cDepth&) const = default;
    };

    struct cStencil
    {
        bool m_Enabled = false;
        GLenum m_Compare = GL_ALWAYS;
        uint8_t m_Reference = 0;
        uint8_t m_ReadMask = 0xFF;
        uint8_t m_WriteMask = 0xFF;
        GLenum m_OnFail = GL_KEEP;
        GLenum m_OnDepthFail = GL_KEEP;
        GLenum m_OnPass = GL_KEEP;

        void Apply() const;
        bool operator==(const cStencil&) const = default;
    };

    void TakeBlend(const cGpuState& state);
    void TakeStencil(const cGpuState& state);

    cArea m_Area;
    cFaces m_Faces;
    cBlend m_Blend;
    cDepth m_Depth;
    cStencil m_Stencil;
};

/// The table's entry for an enumerator that counts from 1, or the fallback for any other number.
template <size_t N> GLenum ToGl(const GLenum (&table)[N], uint32_t value, GLenum fallback)
{
    return value >= 1 && value <= N ? table[value - 1] : fallback;
}
