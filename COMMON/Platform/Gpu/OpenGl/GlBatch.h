#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"
#include "COMMON/Platform/Gpu/OpenGl/GlVertexArray.h"

#include <deque>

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

    /// Fences the draws of the frame that has been presented, so that their part of the store can be written again
    /// once they are done, with no wait in the middle of a frame.
    void EndFrame();

private:
    void AppendCorners(const cDrawCall& call, uint32_t firstVertex);
    void FitLine(size_t startCorner, bool withLastPixel);
    tVec2<float> PlaceOf(size_t corner) const;
    void MoveCorner(size_t corner, const tVec2<float>& place);
    size_t Stream(std::span<const std::byte> bytes, size_t alignment);
    void Reserve(size_t bytes);
    void AwaitFramesBefore(uint64_t position);

    GLenum m_Mode = GL_TRIANGLES;
    cVertexLayout m_Layout;
    uint32_t m_Stride = 0;
    std::vector<std::byte> m_Vertices;
    std::vector<uint32_t> m_Indices;

    /// Filled from start to end, and then from the start again, so that the driver keeps one store. Only a batch
    /// that is larger than all gets a new one.
    GLuint m_Buffer = 0;
    size_t m_Capacity = 0;
    size_t m_Used = 0;

    /// Positions count the bytes streamed into the store, those skipped at the end of each round included.
    struct cFrame
    {
        GLsync m_Fence;
        uint64_t m_Start; ///< Where the frame began to write.
    };
    std::deque<cFrame> m_Frames; ///< Oldest first: those that may still be drawing.
    uint64_t m_Position = 0;
    uint64_t m_FrameStart = 0;
};
