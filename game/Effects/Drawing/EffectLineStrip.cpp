#include "game/Effects/Drawing/EffectLineStrip.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
/// The strip that is being built.
struct cRun
{
    size_t m_FirstVertex = 0;
    tVec2<float> m_LastDirection{};
    tVec3<float> m_PointSum{};
};
} // namespace

void cEffectLineStrip::Render(const cEffectView& view)
{
    if (m_points.GetCount() < 2)
        return;

    // The vertices must not move under the strips that are queued, and each pair of points may be a run of its own.
    constexpr size_t MOST_VERTICES_PER_PAIR = 4;
    m_vertices.clear();
    m_vertices.reserve(MOST_VERTICES_PER_PAIR * (m_points.GetCapacity() - 1));

    cRun run;
    const auto append = [&](const cEffectStripPoint& point, const tVec3<float>& offset) {
        std::ranges::copy(MakeEdges(point, offset), std::back_inserter(m_vertices));
        run.m_PointSum += point.pos;
    };

    for (int next = 1; next < m_points.GetCount(); ++next)
    {
        const auto stretch = See(view.m_Camera, m_points[next - 1], m_points[next]);
        if (!stretch)
            continue;

        const tVec2<float> joint = stretch->m_OnScreen + std::exchange(run.m_LastDirection, stretch->m_OnScreen);
        const tVec3<float> across = Across(joint).value_or(Vec3Zero);
        append(stretch->m_Start, across * (stretch->m_Start.width / 2));
        if (!stretch->m_EndWasCut && next < m_points.GetCount() - 1)
            continue;

        append(stretch->m_End, across * (stretch->m_End.width / 2));
        const auto strip = std::span(m_vertices).subspan(run.m_FirstVertex);
        const tVec3<float> centroid = run.m_PointSum / static_cast<float>(strip.size() / 2);
        view.QueueInViewSpace(m_pass, ePrimitive::TriangleStrip, strip, centroid.Length());
        run = {m_vertices.size()};
    }
}
