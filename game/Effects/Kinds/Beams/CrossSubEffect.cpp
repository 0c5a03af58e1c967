#include "game/Effects/Kinds/Beams/CrossSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Drawing/EffectShape.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
constexpr int POINT_COUNT = cBeamProfile::POINT_COUNT;
constexpr int MAX_FINS = MAX_EFFECT_VERTICES / POINT_COUNT - 1;

int EdgeVertex(int fin, int point)
{
    return (fin + 1) * POINT_COUNT + point;
}
} // namespace

void cCrossSubEffect::Init()
{
    m_Pass = m_def.m_Surface.m_Skin.CopyFirstPass();
    m_FinCount = std::clamp(m_def.m_Section.Get(), 0, MAX_FINS);
    m_Vertices.resize(EdgeVertex(m_FinCount, 0));

    m_Indices.clear();
    for (int fin = 0; fin < m_FinCount; ++fin)
    {
        for (int axis = 0; axis < POINT_COUNT - 1; ++axis)
        {
            const int edge = EdgeVertex(fin, axis);
            for (const int index : {edge, edge + 1, axis, edge + 1, axis + 1, axis})
                m_Indices.push_back(static_cast<uint16_t>(index));
        }
    }
}

void cCrossSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "CrossSubEffect");
    const auto view = GetView();
    if (!view || !m_Pass || !BeginFrame(t) || m_effect.GetPositionCount() < 2)
        return;

    const tVec3<float> start = GetPosition(0);
    const tVec3<float> end = GetPosition(1);
    const tVec3<float> middle = (start + end) * 0.5f;
    if (!view->Sees(middle, Distance(start, end) * 0.5f))
        return;

    BuildFins(m_def.m_Profile.Sample(t, m_def.m_Surface, start, end), SampleAngle(m_def.m_Roll, t));
    SetPassTexture(*m_Pass, m_def.m_Surface.GetFrame(t));
    view->QueueTriangles(*m_Pass, m_Vertices, m_Indices, view->DistanceTo(middle));
}

void cCrossSubEffect::BuildFins(const cBeamProfile::cPoints& points, float roll)
{
    for (int index = 0; index < POINT_COUNT; ++index)
    {
        const cBeamPoint& point = points[index];
        m_Vertices[index] = {point.m_Position, m_def.m_AlphaPreMul.Pack(Saturate(point.m_Color)), point.m_U, 0};
    }

    const cCrossAxes axes = cCrossAxes::Around(points.back().m_Position - points.front().m_Position);
    for (int fin = 0; fin < m_FinCount; ++fin)
    {
        const tVec3<float> outwards = axes.At(roll + TwoPi * fin / m_FinCount);
        for (int index = 0; index < POINT_COUNT; ++index)
        {
            const cTexturedVertex& axis = m_Vertices[index];
            m_Vertices[EdgeVertex(fin, index)] = {axis.position + outwards * points[index].m_Width, axis.color, axis.tu,
                                                  1};
        }
    }
}
