#include "game/Effects/Kinds/Fields/ShockWaveSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Drawing/EffectShape.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
using cRing = cBaseShockWaveSubEffect::cRing;
using cEdges = std::array<cRing, 3>;

/// On the wave's extent as it shows on the near plane.
constexpr float DETAIL_FACTOR = 1.5f;

/// Where there are too many vertices, the rings give way down to this count, and then the sections.
constexpr int RINGS_ALWAYS_GRANTED = 256;

void PutInOrder(Effect::cVarInt& least, Effect::cVarInt& most)
{
    if (most.Get() < least.Get())
        std::swap(least.m_Value, most.m_Value);
}

int CountAt(const Effect::cVarInt& least, const Effect::cVarInt& most, float detail)
{
    return least.m_Range.Clamp(least.Get() + FloatToInt(static_cast<float>(most.Get() - least.Get()) * detail));
}

/// From the centre to the farthest edge.
float GetExtent(const cEdges& edges)
{
    float largest = 0;
    for (const cRing& edge : edges)
        largest = std::max(largest, Square(edge.m_Radius) + Square(edge.m_Depth));
    return std::sqrt(largest);
}

/// The smooth curve through what the three edges have of a quantity, from 0 at the inner edge to 1 at the outer.
template <class Quantity> tVec4 AcrossBand(const cEdges& edges, float share, Quantity quantity)
{
    const tTrackKey<tVec4> inner{0, quantity(edges[0])};
    const tTrackKey<tVec4> middle{0.5f, quantity(edges[1])};
    const tTrackKey<tVec4> outer{1, quantity(edges[2])};
    return share < middle.time ? InterpolateVec4Keys(nullptr, &inner, &middle, &outer, share)
                               : InterpolateVec4Keys(&inner, &middle, &outer, nullptr, share);
}

/// Unlike a beam, a wave keeps its shape around z.
cCrossAxes GetBandAxes(const tVec3<float>& axis)
{
    const cCrossAxes axes = cCrossAxes::Around(axis);
    return axes.m_Side == Vec3Zero ? cCrossAxes{Vec3UnitX, Cross(Vec3UnitX, axis).Normalized()} : axes;
}
} // namespace

void cBaseShockWaveSubEffect::LoadResources()
{
    PutInOrder(m_MinSectionNum, m_MaxSectionNum);
    PutInOrder(m_MinRingNum, m_MaxRingNum);
    m_Skin.Load(m_EnableTextureSeq.Get());
}

cBaseShockWaveSubEffect::cValues cBaseShockWaveSubEffect::SampleTracks(float t) const
{
    const auto edge = [t](const Effect::cVarKeyFloat& radius, const Effect::cVarKeyFloat& depth,
                          const Effect::cVarKeyARGB& color) {
        return cRing{std::max(0.0f, radius.Sample(t)), depth.Sample(t), color.Sample(t)};
    };
    return {.m_Edges = {edge(m_InnerRadius, m_InnerDepth, m_InnerColor),
                        edge(m_CenterRadius, m_CenterDepth, m_CenterColor),
                        edge(m_OuterRadius, m_OuterDepth, m_OuterColor)},
            .m_Texture = m_Texture.SampleLinear(t),
            .m_Roll = SampleAngle(m_Roll, t),
            .m_RelPos = m_RelPos.Sample(t),
            .m_Vibration = m_Vibration.Sample(t)};
}

void cShockWaveSubEffect::Init()
{
    const cMaterialPass* pass = m_def.m_Skin.GetMaterial().GetPass(0);
    m_Pass = pass ? std::optional(*pass) : std::nullopt;

    const cGrid finest = ChooseGrid(1);
    m_Rings.reserve(finest.m_Rings);
    m_Vertices.reserve(finest.VertexCount());
    m_Indices.reserve(finest.IndexCount());
}

void cShockWaveSubEffect::Activate(bool start)
{
    if (start)
        m_Pose.reset();
}

void cShockWaveSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "ShockWaveSubEffect");
    if (!BeginFrame(t))
        return;

    CapturePose();
    const auto view = GetView();
    if (!view || !m_Pose || !m_Pass)
        return;

    const cValues values = m_def.SampleTracks(t);
    const tVec3<float> center = m_Pose->m_Center + TurnWithEffect(m_effect, values.m_RelPos);
    const float extent = GetExtent(values.m_Edges);
    if (!view->Sees(center, extent / 2))
        return;

    const float distance = view->DistanceTo(m_Pose->m_Center);
    const float size = view->m_Camera.m_Near * DETAIL_FACTOR * extent;
    SetGrid(ChooseGrid(size < distance ? size / distance : 1));
    BuildRings(values);
    BuildVertices(center, values.m_Roll);

    SetPassTexture(*m_Pass, m_def.m_Skin.GetFrame(values.m_Texture));
    view->QueueTriangles(*m_Pass, m_Vertices, m_Indices, view->DistanceTo(center));
}

void cShockWaveSubEffect::CapturePose()
{
    const bool isWanted = !m_Pose || m_def.m_EnableParamRefresh.Get();
    if (isWanted && m_effect.GetPositionCount() > 0 && !m_effect.GetVectors().IsEmpty())
        m_Pose = {GetPosition(0), GetVector(0).Normalized()};
}

cShockWaveSubEffect::cGrid cShockWaveSubEffect::ChooseGrid(float detail) const
{
    const int sections = CountAt(m_def.m_MinSectionNum, m_def.m_MaxSectionNum, detail);
    const int rings = std::min(CountAt(m_def.m_MinRingNum, m_def.m_MaxRingNum, detail),
                               std::max(RINGS_ALWAYS_GRANTED, MAX_EFFECT_VERTICES / (sections + 1)));
    return {std::min(sections, MAX_EFFECT_VERTICES / rings - 1), rings};
}

void cShockWaveSubEffect::SetGrid(const cGrid& grid)
{
    if (std::exchange(m_Grid, grid) == grid)
        return;

    m_Indices.clear();
    for (int section = 0; section < grid.m_Sections; ++section)
    {
        for (int ring = 0; ring < grid.m_Rings - 1; ++ring)
        {
            const int here = grid.m_Rings * section + ring;
            const int next = here + grid.m_Rings;
            for (const int index : {here + 1, next + 1, here, next + 1, next, here})
                m_Indices.push_back(static_cast<uint16_t>(index));
        }
    }
}

void cShockWaveSubEffect::BuildRings(const cValues& values)
{
    const auto shapeOf = [](const cRing& edge) { return tVec4(edge.m_Radius, edge.m_Depth, 0, 0); };
    const auto colorOf = [](const cRing& edge) { return edge.m_Color.ToVec4(); };

    m_Rings.clear();
    for (int ring = 0; ring < m_Grid.m_Rings; ++ring)
    {
        const float share = static_cast<float>(ring) / static_cast<float>(m_Grid.m_Rings - 1);
        const tVec4 shape = AcrossBand(values.m_Edges, share, shapeOf);
        const frgba color = frgba(AcrossBand(values.m_Edges, share, colorOf)) + values.m_Vibration;
        m_Rings.push_back({shape.x, shape.y, share, m_def.m_AlphaPreMul.Pack(Saturate(color))});
    }
}

void cShockWaveSubEffect::BuildVertices(const tVec3<float>& center, float roll)
{
    const cCrossAxes axes = GetBandAxes(m_Pose->m_Axis);

    m_Vertices.clear();
    for (int section = 0; section <= m_Grid.m_Sections; ++section)
    {
        // The closing column lies exactly on the first, and differs from it only in u.
        const float share = static_cast<float>(section) / static_cast<float>(m_Grid.m_Sections);
        const tVec3<float> outwards = axes.At(section == m_Grid.m_Sections ? roll : roll + TwoPi * share);
        for (const cPackedRing& ring : m_Rings)
            m_Vertices.push_back({center + outwards * ring.m_Radius + m_Pose->m_Axis * ring.m_Depth, ring.m_Color,
                                  m_def.m_UVWindow.Get() * share, ring.m_V});
    }
}
