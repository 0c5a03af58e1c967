#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"

#include <cstring>

/// A draw as the null device saw it.
struct cRecordedDraw
{
    ePrimitive m_Primitive;
    uint32_t m_PrimitiveCount;
    bool m_FromMemory;
    cGpuState m_State;

    std::vector<std::byte> m_VertexBytes; ///< All that were handed over, or the whole of stream 0.
    uint32_t m_Stride;
    std::vector<uint32_t> m_Corners; ///< The number of the vertex at each corner, indexed or not.

    /// The vertices, or the start of each, as a T.
    template <class T> std::vector<T> Vertices() const
    {
        std::vector<T> vertices(sizeof(T) <= m_Stride ? m_VertexBytes.size() / m_Stride : 0);
        for (size_t i = 0; i < vertices.size(); ++i)
            std::memcpy(static_cast<void*>(&vertices[i]), &m_VertexBytes[i * m_Stride], sizeof(T));
        return vertices;
    }
};

struct cRecordedClear
{
    cPixelRect m_Rect;
    uint32_t m_Flags;
    argb m_Color;
    float m_Z;
    uint32_t m_Stencil;
};

/// The device that needs no display. It keeps states, buffers and textures and checks draws like any
/// other, but paints nothing: its back buffer holds only what was written to it.
class cNullDevice : public cGpuDevice
{
public:
    void SetGammaRamp(const cGammaRamp& ramp) override { m_GammaRamp = ramp; }
    void FinishMarkerQuery(cMarkerQuery&) override {}

    /// While this is set, draws and clears are kept below. Without it a frame allocates nothing.
    bool m_Recording = false;
    std::vector<cRecordedDraw> m_Draws;
    std::vector<cRecordedClear> m_Clears;

    size_t m_DrawCount = 0;
    size_t m_PresentCount = 0;
    cGammaRamp m_GammaRamp{};

    /// The answer for every marker that lies inside the back buffer.
    bool m_MarkersFound = true;

private:
    void Draw(const cDrawCall& call) override;
    void ShowBackBuffer() override { ++m_PresentCount; }
    void ReadPixels(std::span<argb> pixels) override;
    void WritePixels(std::span<const argb> pixels) override;
    void LookUnderMarkers(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance) override;
    bool CopyOut(cKeptPixels& kept) override;
    void CopyIn(cKeptPixels& kept) override;
    void ClearRect(const cPixelRect& rect, uint32_t flags, argb color, float z, uint32_t stencil) override;
    bool ResizeBackBuffer(int width, int height) override;
    bool ParkBackBuffer(int width, int height) override;
    void UnparkBackBuffer() override;

    /// The pixel's place in m_Picture, which is made to hold the whole back buffer.
    argb& PixelAt(int x, int y);

    std::vector<argb> m_Picture; ///< Empty until it is written.
    std::vector<argb> m_ParkedPicture;
};
