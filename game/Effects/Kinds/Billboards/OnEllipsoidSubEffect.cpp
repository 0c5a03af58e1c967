#include "game/Effects/Kinds/Billboards/OnEllipsoidSubEffect.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Drawing/EffectShape.h"
#include "game/Effects/Kinds/Placement.h"

#include <algorithm>

namespace
{
enum eAnchorInput
{
    HIT_INPUT,
    CENTRE_INPUT,
    ANCHOR_INPUT_COUNT
};

enum eVectorInput
{
    DIRECTION_INPUT,
    X_AXIS_INPUT,
    Y_AXIS_INPUT,
    Z_AXIS_INPUT,
    RADII_INPUT,
    VECTOR_INPUT_COUNT
};

constexpr size_t INDICES_PER_CELL = 6;

/// The grid is at its finest up to this many radii away, times the distance of the near plane.
constexpr float FULL_DETAIL_RADII = 1.5f;

/// A rectangle in space or in a texture.
template <class Vector> struct tRectangle
{
    /// Both from 0 to 1.
    Vector At(float across, float down) const { return m_Middle + m_Across * (across - 0.5f) + m_Down * (down - 0.5f); }

    Vector m_Middle;
    Vector m_Across;
    Vector m_Down;
};

tRectangle<tVec3<float>> LayAcross(const tVec3<float>& direction, const tVec3<float>& middle,
                                   const cOnEllipsoidFrameValues& values)
{
    const tVec3<float> level = cCrossAxes::Around(direction).m_Side;
    const tVec3<float> across = Mat4x4FromQuat(QuatFromAxAng(direction, values.Roll)).TransformDirection(level);
    return {middle, across * values.Size.x, Cross(across, direction).Normalized() * values.Size.y};
}

tRectangle<tVec2<float>> GetTextureWindow(const cTextureCell& cell, const cOnEllipsoidFrameValues& values)
{
    const float cosine = Cos(values.UVRoll);
    const float sine = Sin(values.UVRoll);
    const tVec2<float> size = cell.m_Size * values.UVWindow;
    return {cell.m_TopLeft + cell.m_Size * values.UVCenter, tVec2(cosine, sine) * size.x,
            tVec2(-sine, cosine) * size.y};
}

size_t GetSectionCount(const Effect::cVarInt& fewest, const Effect::cVarInt& most, float detail)
{
    return std::max(FloatToInt<int>(Lerp(static_cast<float>(fewest.Get()), static_cast<float>(most.Get()), detail)), 1);
}
} // namespace

void cOnEllipsoidSubEffect::Init()
{
    m_Pass = m_def.m_Skin.CopyFirstPass();
    const cGrid finest = GetGrid(1);
    m_Vertices.reserve(finest.GetPointCount());
    m_Indices.reserve(finest.m_Columns * finest.m_Rows * INDICES_PER_CELL);
}

void cOnEllipsoidSubEffect::Activate(bool start)
{
    if (start)
        m_Hit.reset();
}

void cOnEllipsoidSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "OnEllipsoidSubEffect");
    if (!BeginFrame(t))
        return;
    if (!m_Hit || m_def.m_EnableParamRefresh.Get())
        PrepareEllipsoid();

    const auto view = GetView();
    if (!m_Hit || !m_Pass || !view || !view->Sees(m_Hit->m_centre, m_Hit->m_ellipsoid.GetBoundingRadius()))
        return;

    const cOnEllipsoidFrameValues values = m_def.SampleFrame(t);
    const auto cell = SelectTexture(values.Texture);
    if (!cell)
        return;

    const cGrid grid = GetGrid(GetDetail(*view));
    BuildVertices(grid, values, *cell);
    if (grid != m_IndexedGrid)
        BuildIndices(grid);
    view->QueueTriangles(*m_Pass, m_Vertices, m_Indices, view->DistanceTo(m_Hit->m_centre));
}

void cOnEllipsoidSubEffect::PrepareEllipsoid()
{
    // One list may be short, for its last entry then stands in for the rest.
    const int anchors = m_effect.GetPositionCount();
    const int vectors = m_effect.GetVectors().GetCount();
    if (anchors == 0 || vectors == 0 || (anchors < ANCHOR_INPUT_COUNT && vectors < VECTOR_INPUT_COUNT))
        return;

    const mat4x4 axes = mat4x4::FromAxes(GetVector(X_AXIS_INPUT), GetVector(Y_AXIS_INPUT), GetVector(Z_AXIS_INPUT));
    const tVec3<float> centre = GetPosition(CENTRE_INPUT);
    m_Hit = cHit{{axes, GetVector(RADII_INPUT)}, centre, GetPosition(HIT_INPUT) - centre, GetVector(DIRECTION_INPUT)};
}

float cOnEllipsoidSubEffect::GetDetail(const cEffectView& view) const
{
    const float fullDetailDistance = view.m_Camera.m_Near * FULL_DETAIL_RADII * m_Hit->m_ellipsoid.GetBoundingRadius();
    const float distance = view.DistanceTo(m_Hit->m_centre);
    return distance > fullDetailDistance ? fullDetailDistance / distance : 1;
}

cOnEllipsoidSubEffect::cGrid cOnEllipsoidSubEffect::GetGrid(float detail) const
{
    cGrid grid{GetSectionCount(m_def.m_MinHorizontalSection, m_def.m_MaxHorizontalSection, detail),
               GetSectionCount(m_def.m_MinVerticalSection, m_def.m_MaxVerticalSection, detail)};
    while (grid.GetPointCount() > MAX_EFFECT_VERTICES)
        (grid.m_Columns > grid.m_Rows ? grid.m_Columns : grid.m_Rows) /= 2;
    return grid;
}

std::optional<cTextureCell> cOnEllipsoidSubEffect::SelectTexture(float position)
{
    // An atlas is a single texture, which is the frame at every position.
    cTexture* texture = m_def.m_Skin.GetFrame(position);
    SetPassTexture(*m_Pass, texture);
    if (!m_def.m_EnableTextureMtx.Get())
        return cTextureCell();
    return texture ? std::optional(m_def.m_Atlas.GetCell(*texture, position)) : std::nullopt;
}

void cOnEllipsoidSubEffect::BuildVertices(const cGrid& grid, const cOnEllipsoidFrameValues& values,
                                          const cTextureCell& cell)
{
    const auto patch = LayAcross(m_Hit->m_direction, m_Hit->m_hitOffset, values);
    const auto window = GetTextureWindow(cell, values);
    const argb color = m_def.m_AlphaPreMul.Pack(values.Color);

    m_Vertices.clear();
    for (size_t row = 0; row <= grid.m_Rows; ++row)
    {
        const float down = static_cast<float>(row) / static_cast<float>(grid.m_Rows);
        for (size_t column = 0; column <= grid.m_Columns; ++column)
        {
            const float across = static_cast<float>(column) / static_cast<float>(grid.m_Columns);
            const tVec3<float> offset = m_Hit->m_ellipsoid.PullOntoSurface(patch.At(across, down));
            const tVec2<float> uv = window.At(across, down);
            m_Vertices.push_back({m_Hit->m_centre + offset, color, uv.x, uv.y});
        }
    }
}

void cOnEllipsoidSubEffect::BuildIndices(const cGrid& grid)
{
    m_IndexedGrid = grid;
    m_Indices.clear();
    for (size_t row = 0; row < grid.m_Rows; ++row)
    {
        for (size_t column = 0; column < grid.m_Columns; ++column)
        {
            const size_t above = row * (grid.m_Columns + 1) + column;
            const size_t below = above + grid.m_Columns + 1;
            for (const size_t corner : {above, above + 1, below, above + 1, below + 1, below})
                m_Indices.push_back(static_cast<uint16_t>(corner));
        }
    }
}
