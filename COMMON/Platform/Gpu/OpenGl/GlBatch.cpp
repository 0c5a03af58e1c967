#include "COMMON/Platform/Gpu/OpenGl/GlBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr size_t USUAL_CAPACITY = 1 << 20;

GLenum ListModeOf(ePrimitive primitive)
{
    return primitive == ePrimitive::PointList   ? GL_POINTS
           : primitive <= ePrimitive::LineStrip ? GL_LINES
                                                : GL_TRIANGLES;
}
} // namespace

cGlBatch::cGlBatch()
{
    glGenBuffers(1, &m_Buffer);
}

bool cGlBatch::Accepts(const cDrawCall& call, const cVertexLayout& layout) const
{
    return m_Mode == ListModeOf(call.m_Primitive) && m_Stride == call.m_Stride && m_Layout == layout &&
           m_Vertices.size() < USUAL_CAPACITY / 2;
}

void cGlBatch::Append(const cDrawCall& call, const cVertexLayout& layout, bool withLastPixel)
{
    m_Mode = ListModeOf(call.m_Primitive);
    m_Layout = layout;
    m_Stride = call.m_Stride;

    const size_t firstCorner = m_Indices.size();
    AppendCorners(call, static_cast<uint32_t>(m_Vertices.size() / m_Stride));
    m_Vertices.insert(m_Vertices.end(), call.m_Vertices.begin(), call.m_Vertices.end());

    if (m_Mode != GL_LINES || !layout.m_Projected)
        return;

    // Inside a strip, the next line draws a line's last pixel.
    for (size_t start = firstCorner; start < m_Indices.size(); start += 2)
        FitLine(start, withLastPixel && (call.m_Primitive == ePrimitive::LineList || start + 2 == m_Indices.size()));
}

/// Each primitive keeps its turning direction, and the corner whose colour it has when shaded flat comes first.
void cGlBatch::AppendCorners(const cDrawCall& call, uint32_t firstVertex)
{
    const auto append = [&](auto... corners) { (m_Indices.push_back(firstVertex + call.VertexAt(corners)), ...); };
    for (uint32_t i = 0; i < call.m_PrimitiveCount; ++i)
        switch (call.m_Primitive)
        {
        case ePrimitive::PointList:
            append(i);
            break;
        case ePrimitive::LineList:
            append(2 * i, 2 * i + 1);
            break;
        case ePrimitive::LineStrip:
            append(i, i + 1);
            break;
        case ePrimitive::TriangleList:
            append(3 * i, 3 * i + 1, 3 * i + 2);
            break;
        case ePrimitive::TriangleStrip:
            append(i, i + 1 + i % 2, i + 2 - i % 2);
            break;
        case ePrimitive::TriangleFan:
            append(i + 1, i + 2, 0u);
            break;
        }
}

/// OpenGL leaves a line's last pixel out, and drivers disagree about an end that lies exactly on a pixel's
/// centre. So the line is moved back a little, and for its last pixel made one longer.
void cGlBatch::FitLine(size_t startCorner, bool withLastPixel)
{
    constexpr float NUDGE = 0.125f;

    const tVec2<float> start = PlaceOf(startCorner), end = PlaceOf(startCorner + 1);
    const float pixels = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
    const tVec2<float> step = pixels > 0 ? (end - start) / pixels : tVec2<float>(1, 0);
    MoveCorner(startCorner, start - step * NUDGE);
    MoveCorner(startCorner + 1, end + step * (withLastPixel ? 1 - NUDGE : -NUDGE));
}

tVec2<float> cGlBatch::PlaceOf(size_t corner) const
{
    float place[2];
    std::memcpy(place, &m_Vertices[size_t{m_Indices[corner]} * m_Stride], sizeof(place));
    return {place[0], place[1]};
}

/// The corner gets a vertex of its own, for others may share the one it has.
void cGlBatch::MoveCorner(size_t corner, const tVec2<float>& place)
{
    const size_t copy = m_Vertices.size();
    m_Vertices.resize(copy + m_Stride);
    std::memcpy(&m_Vertices[copy], &m_Vertices[size_t{m_Indices[corner]} * m_Stride], m_Stride);
    std::memcpy(&m_Vertices[copy], &place, sizeof(place));
    m_Indices[corner] = static_cast<uint32_t>(copy / m_Stride);
}

void cGlBatch::Submit(cGlVertexArray& vertexArray)
{
    const std::span<const std::byte> indices = std::as_bytes(std::span(m_Indices));
    const size_t needed = m_Vertices.size() + m_Stride + indices.size() + sizeof(uint32_t);

    glBindBuffer(GL_COPY_WRITE_BUFFER, m_Buffer);
    Reserve(needed);
    const size_t vertexOffset = Stream(m_Vertices, m_Stride);
    const size_t indexOffset = Stream(indices, sizeof(uint32_t));

    cAttributeSources sources;
    for (size_t i = 0; i < VERTEX_REGISTER_COUNT; ++i)
        if (const cVertexElement& element = m_Layout.m_Elements[i]; element.m_Present)
            sources[i] = {m_Buffer, m_Stride, element.m_Offset, element.m_Type};
    vertexArray.Point(sources, m_Buffer);

    glDrawElementsBaseVertex(m_Mode, m_Indices.size(), GL_UNSIGNED_INT, BufferOffset(indexOffset),
                             vertexOffset / m_Stride);
    m_Vertices.clear();
    m_Indices.clear();
}

/// Makes room for the next batch at m_Used. What it writes over must have been drawn.
void cGlBatch::Reserve(size_t bytes)
{
    if (bytes > m_Capacity)
    {
        // The driver keeps the old store for the draws that still read it.
        for (const cFrame& frame : m_Frames)
            glDeleteSync(frame.m_Fence);
        m_Frames.clear();
        m_Capacity = std::max(USUAL_CAPACITY, bytes);
        m_Used = 0;
        m_Position = m_FrameStart = 0;
        glBufferData(GL_COPY_WRITE_BUFFER, m_Capacity, nullptr, GL_STREAM_DRAW);
        return;
    }

    if (m_Used + bytes > m_Capacity)
    {
        m_Position += m_Capacity - m_Used;
        m_Used = 0;
    }
    if (m_Position + bytes > m_Capacity)
        AwaitFramesBefore(m_Position + bytes - m_Capacity);
}

/// A frame that filled the whole store is cut short here, for its first draws must be done before it goes on.
void cGlBatch::AwaitFramesBefore(uint64_t position)
{
    if (m_FrameStart < position)
    {
        m_Frames.push_back({glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_FrameStart});
        m_FrameStart = m_Position;
    }

    constexpr GLuint64 PATIENCE = 1'000'000'000; // Nanoseconds, before asking again.
    while (!m_Frames.empty() && m_Frames.front().m_Start < position)
    {
        GLenum result;
        do
            result = glClientWaitSync(m_Frames.front().m_Fence, GL_SYNC_FLUSH_COMMANDS_BIT, PATIENCE);
        while (result == GL_TIMEOUT_EXPIRED);
        glDeleteSync(m_Frames.front().m_Fence);
        m_Frames.pop_front();
    }
}

void cGlBatch::EndFrame()
{
    // Frames that are done are forgotten, so that a frame that streams little leaves no long queue.
    while (!m_Frames.empty() && glClientWaitSync(m_Frames.front().m_Fence, 0, 0) != GL_TIMEOUT_EXPIRED)
    {
        glDeleteSync(m_Frames.front().m_Fence);
        m_Frames.pop_front();
    }
    if (m_Position == m_FrameStart)
        return;
    m_Frames.push_back({glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_FrameStart});
    m_FrameStart = m_Position;
}

/// The part that is written was awaited, so there is nothing more to wait for.
size_t cGlBatch::Stream(std::span<const std::byte> bytes, size_t alignment)
{
    const size_t offset = (m_Used + alignment - 1) / alignment * alignment;
    m_Position += offset + bytes.size() - m_Used;
    m_Used = offset + bytes.size();

    constexpr GLbitfield ACCESS = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (void* target = glMapBufferRange(GL_COPY_WRITE_BUFFER, offset, bytes.size(), ACCESS))
    {
        std::memcpy(target, bytes.data(), bytes.size());
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    return offset;
}
