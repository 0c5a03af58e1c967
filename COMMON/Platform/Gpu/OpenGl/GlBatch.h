#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"
#include "COMMON/Platform/Gpu/OpenGl/GlVertexArray.h"

#include <array>

/// Gathers draws from memory, as lists and in their order, so that many go to OpenGL as one.
class cGlBatch
{
public:
    cGlBatch();

    bool IsEmpty() const { return m_Indices.empty(); }

    /// Whether the draw can join those that wait.
    bool Accepts(const cDrawCall& call, const cVertexLayout& layout) const;
    void Append(const cDrawCall& call, const cVertexLayout& layout, bool withLastPixel);

    /// Draws what waits, with the state that OpenGL has.
    void Submit(cGlVertexArray& vertexArray);

private:
    void AppendCorners(const cDrawCall& call, uint32_t firstVertex);
    void FitLine(size_t startCorner, bool withLastPixel);
    tVec2<float> PlaceOf(size_t corner) const;
    void MoveCorner(size_t corner, const tVec2<float>& place);
    size_t Stream(std::span<const std::byte> bytes, size_t alignment);
    void Reserve(size_t bytes);
    void FenceSegments(size_t first, size_t end);
    void AwaitSegments(size_t first, size_t last);
    size_t SegmentOf(size_t offset) const { return offset / (m_Capacity / SEGMENT_COUNT); }

    GLenum m_Mode = GL_TRIANGLES;
    cVertexLayout m_Layout;
    uint32_t m_Stride = 0;
    std::vector<std::byte> m_Vertices;
    std::vector<uint32_t> m_Indices;

    /// Filled from start to end, and then from the start again, for the driver to keep one store. Only a batch that
    /// is larger than all gets a new one.
    GLuint m_Buffer = 0;
    size_t m_Capacity = 0;
    size_t m_Used = 0;

    /// A segment that is written again waits until the draws of the last round that read it are done.
    static constexpr size_t SEGMENT_COUNT = 4;
    std::array<GLsync, SEGMENT_COUNT> m_Fences{};
    size_t m_OpenSegment = 0; ///< The first segment that has no fence yet.
};
