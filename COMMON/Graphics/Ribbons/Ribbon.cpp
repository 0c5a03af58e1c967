#include "COMMON/Graphics/Ribbons/Ribbon.h"

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

using cGfxApi::BatchBendThreshold;
using cGfxApi::BatchNearZ;

namespace
{
/// Each point has its centre and two edges. Four triangles, fanned from the centre, join it to the next.
constexpr uint32_t VERTICES_PER_POINT = 3;
constexpr uint32_t TRIANGLES_PER_SEGMENT = 4;
constexpr uint16_t SEGMENT_INDICES[] = {0, 1, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2};
constexpr uint32_t MAX_SEGMENTS_PER_DRAW = UINT16_MAX / VERTICES_PER_POINT - 1;

constexpr float MIN_PROJECTED_HALF_WIDTH = 0.0025f;
constexpr float U_TURN_LENGTH_SQ = 0.0001f;
constexpr float MIN_JOINT_SINE = 0.5f; ///< A joint is at most twice as wide as the ribbon.

argb LerpColor(argb from, argb toward, float t)
{
    const auto mix = [t](uint8_t a, uint8_t b) { return FloatToInt(Lerp(a / 255.0f, b / 255.0f, t) * 255); };
    return {mix(from.Alpha(), toward.Alpha()), mix(from.Red(), toward.Red()), mix(from.Green(), toward.Green()),
            mix(from.Blue(), toward.Blue())};
}

cBatchPoint ClipToNearPlane(const cBatchPoint& behind, const cBatchPoint& front)
{
    const float t = (BatchNearZ - behind.position.z) / (front.position.z - behind.position.z);
    return {Lerp(behind.position, front.position, t), LerpColor(behind.color, front.color, t),
            Lerp(behind.halfWidth, front.halfWidth, t), Lerp(behind.u, front.u, t)};
}

tVec2<float> Perpendicular(const tVec2<float>& direction)
{
    return tVec2<float>(direction.y, -direction.x).Normalized();
}

float KeepVisible(float halfWidth, float depth, const mat4x4& projection)
{
    const tVec4 projected = projection.Transform({halfWidth, 0, depth, 1});
    const float onScreen = std::abs(projected.x / projected.w);
    const bool tooThin = halfWidth > 0 && onScreen > 0 && onScreen < MIN_PROJECTED_HALF_WIDTH;
    return tooThin ? halfWidth * MIN_PROJECTED_HALF_WIDTH / onScreen : halfWidth;
}

/// The way from a point's centre to an edge, where the line arrives and leaves in these unit directions.
/// Both axes of the screen run against those of camera space, so a perpendicular of one serves in the other.
tVec2<float> MitredSide(const cBatchPoint& point, const tVec2<float>& arriving, const tVec2<float>& leaving,
                        const mat4x4& projection)
{
    if (leaving.LengthSq() == 0)
        return {};

    const tVec2<float> middle = arriving + leaving;
    const tVec2<float> side = middle.LengthSq() <= U_TURN_LENGTH_SQ ? arriving : Perpendicular(middle);
    const float sineSq = 1 - Square(Dot(arriving, side));
    const float sine = sineSq <= 0 ? 1 : std::max(std::sqrt(sineSq), MIN_JOINT_SINE);
    return side * KeepVisible(point.halfWidth / sine, point.position.z, projection);
}

/// Keeps its lists from ribbon to ribbon, so that they soon stop growing.
class cRibbonBuilder : public tSingleton<cRibbonBuilder>
{
public:
    /// False if there is nothing to see.
    bool Build(std::span<const cBatchPoint> ring, int startIndex, const cCameraView& camera, float uOffset)
    {
        Clip(ring, startIndex, camera.m_View);
        if (m_Strip.size() < 2)
            return false;

        Thin(camera);
        const bool beyondOneEdge = std::has_single_bit(m_SharedOutCode);
        if (beyondOneEdge || DirectionAfter(0).LengthSq() == 0)
            return false;

        BuildVertices(camera.m_Projection, uOffset);
        return true;
    }

    void Draw()
    {
        PROFILE_SCOPE("GfxAPI", "b5");
        const auto segmentCount = static_cast<uint32_t>(m_Kept.size() - 1);
        for (uint32_t first = 0; first < segmentCount; first += MAX_SEGMENTS_PER_DRAW)
        {
            const uint32_t count = std::min(segmentCount - first, MAX_SEGMENTS_PER_DRAW);
            ExtendIndices(count);
            cGfxApi::DrawIndexedPrimitiveUP(ePrimitive::TriangleList, 0, (count + 1) * VERTICES_PER_POINT,
                                            count * TRIANGLES_PER_SEGMENT, m_BatchIndices.data(), eIndexFormat::Index16,
                                            &m_BatchVertices[first * VERTICES_PER_POINT], sizeof(cTexturedVertex));
        }
    }

private:
    struct cProjectedPoint
    {
        const cBatchPoint* m_Point;
        tVec2<float> m_Screen;
        unsigned m_OutCode;
    };

    /// Fills m_Strip with the part of the ring that lies before the near plane, in camera space.
    void Clip(std::span<const cBatchPoint> ring, int startIndex, const mat4x4& view)
    {
        PROFILE_SCOPE("GfxAPI", "b1");
        const ptrdiff_t count = std::ssize(ring);
        m_Strip.resize(ring.size());
        std::ranges::rotate_copy(ring, ring.begin() + (startIndex % count + count) % count, m_Strip.begin());
        for (cBatchPoint& point : m_Strip)
            point.position = view.TransformPoint(point.position);

        if (m_Strip.front().position.z >= BatchNearZ)
            CutWhereItLeaves();
        else
            CutWhereItEnters();
    }

    void CutWhereItLeaves()
    {
        const auto behind = std::ranges::find_if(m_Strip, [](auto& point) { return !(point.position.z > BatchNearZ); });
        if (behind == m_Strip.end())
            return;
        if (behind != m_Strip.begin())
            *behind = ClipToNearPlane(*behind, behind[-1]);
        m_Strip.erase(behind + 1, m_Strip.end());
    }

    void CutWhereItEnters()
    {
        const auto front = std::ranges::find_if(m_Strip, [](auto& point) { return point.position.z >= BatchNearZ; });
        if (front != m_Strip.end())
            front[-1] = ClipToNearPlane(front[-1], *front);
        m_Strip.erase(m_Strip.begin(), front - 1);

        for (cBatchPoint& point : m_Strip)
            point.position.z = std::max(point.position.z, BatchNearZ);
    }

    /// Fills m_Kept with both ends and the points at which the line bends.
    void Thin(const cCameraView& camera)
    {
        PROFILE_SCOPE("GfxAPI", "b2");
        m_Kept.clear();
        m_SharedOutCode = ~0u;
        Keep(Project(m_Strip[0], camera));

        cProjectedPoint candidate = Project(m_Strip[1], camera);
        for (const cBatchPoint& point : std::span(m_Strip).subspan(2))
        {
            const cProjectedPoint next = Project(point, camera);
            if (Bends(m_Kept.back().m_Screen, candidate.m_Screen, next.m_Screen))
                Keep(candidate);
            candidate = next;
        }
        Keep(candidate);
    }

    static cProjectedPoint Project(const cBatchPoint& point, const cCameraView& camera)
    {
        tVec4 screen;
        const int outCode = cGfxApi::ProjectToScreen(camera, point.position, screen);
        return {&point, {screen.x, screen.y}, static_cast<unsigned>(outCode)};
    }

    static bool Bends(const tVec2<float>& from, const tVec2<float>& through, const tVec2<float>& to)
    {
        return BatchBendThreshold <= 0 ||
               (from - to).Length() - (to - through).Length() - (from - through).Length() < -BatchBendThreshold;
    }

    void Keep(const cProjectedPoint& point)
    {
        m_Kept.push_back(point);
        m_SharedOutCode &= point.m_OutCode;
    }

    tVec2<float> DirectionAfter(size_t kept) const
    {
        return (m_Kept[kept + 1].m_Screen - m_Kept[kept].m_Screen).Normalized();
    }

    void BuildVertices(const mat4x4& projection, float uOffset)
    {
        PROFILE_SCOPE("GfxAPI", "b3");
        m_BatchVertices.clear();
        tVec2<float> arriving = DirectionAfter(0);
        for (size_t kept = 0; kept + 1 < m_Kept.size(); ++kept)
        {
            const cBatchPoint& point = *m_Kept[kept].m_Point;
            const tVec2<float> leaving = DirectionAfter(kept);
            AddVertices(point, MitredSide(point, arriving, leaving, projection), uOffset);
            arriving = leaving;
        }

        const cBatchPoint& last = *m_Kept.back().m_Point;
        AddVertices(last, Perpendicular(arriving) * KeepVisible(last.halfWidth, last.position.z, projection), uOffset);
    }

    void AddVertices(const cBatchPoint& point, const tVec2<float>& side, float uOffset)
    {
        const float u = uOffset + point.u;
        m_BatchVertices.push_back({point.position, point.color, u, 0.5f});
        m_BatchVertices.push_back({point.position + tVec3<float>(side, 0), point.color, u, 0});
        m_BatchVertices.push_back({point.position - tVec3<float>(side, 0), point.color, u, 1});
    }

    void ExtendIndices(uint32_t segmentCount)
    {
        for (size_t segment = m_BatchIndices.size() / std::size(SEGMENT_INDICES); segment < segmentCount; ++segment)
        {
            for (const uint16_t index : SEGMENT_INDICES)
                m_BatchIndices.push_back(static_cast<uint16_t>(segment * VERTICES_PER_POINT + index));
        }
    }

    std::vector<cBatchPoint> m_Strip;
    std::vector<cProjectedPoint> m_Kept;
    unsigned m_SharedOutCode = 0;
    std::vector<cTexturedVertex> m_BatchVertices;
    std::vector<uint16_t> m_BatchIndices;
};

void SetStates(const mat4x4& projection, const cMaterialPass* pass)
{
    PROFILE_SCOPE("GfxAPI", "b4");
    cGfxApi::SetTransform(eTransform::Projection, projection);
    cGfxApi::SetTransform(eTransform::View, IdentityMat4x4);
    cGfxApi::SetTransform(eTransform::World, IdentityMat4x4);
    (pass ? pass : cGfxApi::VertexColorOverlayPass)->Apply();
    cGfxApi::SetVertexShader(cTexturedVertex::FVF);
}
} // namespace

void cGfxApi::DrawBatch(std::span<const cBatchPoint> points, const cCameraView& camera, const cMaterial* material,
                        float uOffset, int startIndex)
{
    cRibbonBuilder& builder = cRibbonBuilder::Get();
    if (points.size() < 2 || !builder.Build(points, startIndex, camera, uOffset))
        return;
    SetStates(camera.m_Projection, material ? material->GetPass(0) : nullptr);
    builder.Draw();
}
