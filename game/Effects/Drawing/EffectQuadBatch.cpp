#include "game/Effects/Drawing/EffectQuadBatch.h"

void cEffectQuadBatch::Render(const cEffectView& view)
{
    constexpr size_t VERTICES_PER_QUAD = 6;
    m_vertices.clear();
    m_vertices.reserve(VERTICES_PER_QUAD * m_segments.GetCapacity());

    tVec3<float> middleSum;
    for (const cEffectQuadSegment& segment : m_segments)
    {
        const auto stretch = See(view.m_Camera, {segment.startColor, segment.start, segment.startWidth, segment.startU},
                                 {segment.endColor, segment.end, segment.endWidth, segment.endU});
        const auto across = stretch ? Across(-stretch->m_OnScreen) : std::nullopt;
        if (!across)
            continue;

        const auto start = MakeEdges(stretch->m_Start, *across * (stretch->m_Start.width / 2));
        const auto end = MakeEdges(stretch->m_End, *across * (stretch->m_End.width / 2));
        m_vertices.insert(m_vertices.end(), {start[0], start[1], end[0], start[1], end[1], end[0]});
        middleSum += (stretch->m_Start.pos + stretch->m_End.pos) / 2;
    }

    if (const size_t quadCount = m_vertices.size() / VERTICES_PER_QUAD; quadCount > 0)
    {
        const tVec3<float> centroid = middleSum / static_cast<float>(quadCount);
        view.QueueInViewSpace(m_pass, ePrimitive::TriangleList, m_vertices, centroid.Length());
    }
}
