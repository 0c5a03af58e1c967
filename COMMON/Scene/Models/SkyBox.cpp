#include "COMMON/Scene/Models/SkyBox.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Scene/Areas/DebugHulls.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Passes/RenderPassObj.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float SKY_SCALE = 100;

/// The most texels that a step of one pixel may cross for the pixel to count as magnified. It stays below one, so
/// that the rounding with which a renderer works out a pixel's level cannot tip one near the bound over it.
constexpr double MAGNIFIED_TEXELS = 0.9;

/// What the covering faces leave to rounding: the share by which they must clear the near and the far plane.
constexpr double COVER_MARGIN = 1e-3;

/// Whether the projection is a perspective one whose centre is at the eye and that looks straight along z.
bool LooksAlongZ(const mat4x4& projection)
{
    const auto& m = projection.m;
    return m[1][0] == 0 && m[3][0] == 0 && m[0][1] == 0 && m[3][1] == 0 && m[0][3] == 0 && m[1][3] == 0 &&
           m[3][3] == 0 && m[2][3] != 0;
}

/// The fewest pixels that the ray from the eye crosses while it turns by a radian, anywhere in the picture. At the
/// centre of a perspective projection that is the focal length in pixels, and further out it is more, so a step of
/// one pixel turns the ray by at most its inverse. None for a projection of another kind.
std::optional<double> FewestPixelsPerRadian(const mat4x4& projection, const cViewport& viewport)
{
    const auto& m = projection.m;
    if (!LooksAlongZ(projection))
        return std::nullopt;
    const double across = std::abs(m[0][0]) * viewport.Width;
    const double down = std::abs(m[1][1]) * viewport.Height;
    return std::min(across, down) / (2 * std::abs(m[2][3]));
}

/// The most texels that the point where the ray from the eye meets the triangle crosses while the ray turns by a
/// radian, anywhere on the triangle, whose corners are in camera space. On a plane at distance h from the eye, the
/// point at distance d moves by at most d * d / h for a radian; the farthest corner bounds d. The texture stretches
/// a length on the triangle by at most the larger singular value of its map.
double MostTexelsPerRadian(const std::array<tVec3<double>, 3>& corners, const std::array<tVec2<double>, 3>& texels)
{
    const tVec3<double> e1 = corners[1] - corners[0], e2 = corners[2] - corners[0];
    const tVec2<double> t1 = texels[1] - texels[0], t2 = texels[2] - texels[0];
    const tVec3<double> normal = Cross(e1, e2);
    if (normal.LengthSq() == 0)
        return 0; // It covers no pixel.

    // The larger eigenvalue of T adj(G) T', where G holds the edges' dot products and T the texel steps, is the
    // squared stretch times the squared length of the normal, which the distance of the plane then divides away.
    const double g11 = Dot(e1, e1), g12 = Dot(e1, e2), g22 = Dot(e2, e2);
    const double a = g22 * t1.x * t1.x - 2 * g12 * t1.x * t2.x + g11 * t2.x * t2.x;
    const double c = g22 * t1.y * t1.y - 2 * g12 * t1.y * t2.y + g11 * t2.y * t2.y;
    const double b = g22 * t1.x * t1.y - g12 * (t1.x * t2.y + t2.x * t1.y) + g11 * t2.x * t2.y;
    const double stretch = std::sqrt((a + c) / 2 + std::sqrt((a - c) * (a - c) / 4 + b * b));
    const double farthest = std::max({corners[0].LengthSq(), corners[1].LengthSq(), corners[2].LengthSq()});
    const double planeMoment = std::abs(Dot(corners[0], normal));
    return planeMoment > 0 ? stretch * farthest / planeMoment : std::numeric_limits<double>::infinity();
}

/// Of a projection that looks along z from the eye, whose depth depends on z alone: the farthest from the eye that a
/// corner of the near plane lies, and the distance along z of the far plane.
struct cDepthRange
{
    double m_NearCorner;
    double m_Far;
};

std::optional<cDepthRange> DepthRangeOf(const mat4x4& projection)
{
    const auto& m = projection.m;
    if (!LooksAlongZ(projection) || m[0][2] != 0 || m[1][2] != 0 || m[2][3] < 0 || m[0][0] == 0 || m[1][1] == 0)
        return std::nullopt;

    // Depth is (z m22 + m32) / (z m23), 0 at the near plane and 1 at the far one.
    const double nearZ = -double{m[3][2]} / m[2][2];
    const double farZ = double{m[3][2]} / (double{m[2][3]} - m[2][2]);
    if (!(nearZ > 0 && farZ > nearZ && farZ < std::numeric_limits<double>::infinity()))
        return std::nullopt;

    double nearCorner = 0;
    for (const double x : {-1.0, 1.0})
        for (const double y : {-1.0, 1.0})
        {
            const double w = nearZ * m[2][3];
            const tVec3<double> corner((x * w - nearZ * m[2][0]) / m[0][0], (y * w - nearZ * m[2][1]) / m[1][1], nearZ);
            nearCorner = std::max(nearCorner, corner.Length());
        }
    return cDepthRange{nearCorner, farZ};
}

/// Whether the view matrix only turns and moves, so that it keeps distances.
bool KeepsDistances(const mat4x4& view)
{
    constexpr double TOLERANCE = 1e-4;
    for (int row = 0; row < 3; ++row)
        for (int other = row; other < 3; ++other)
        {
            const tVec3<double> a(view.m[row][0], view.m[row][1], view.m[row][2]);
            const tVec3<double> b(view.m[other][0], view.m[other][1], view.m[other][2]);
            if (!(std::abs(Dot(a, b) - (row == other ? 1 : 0)) < TOLERANCE))
                return false;
        }
    return view.m[0][3] == 0 && view.m[1][3] == 0 && view.m[2][3] == 0 && view.m[3][3] == 1;
}

/// Whether a pass gives each pixel that it draws a colour of its own, whatever was there: it blends with nothing,
/// writes every channel, tests neither alpha, depth nor stencil, and draws each triangle whole, culling none, as the
/// first pass does, seen by the same camera.
bool DrawsOwnColor(const cRenderPass& pass, const cRenderPassObj& first)
{
    const auto* objectPass = dynamic_cast<const cRenderPassObj*>(&pass);
    if (!objectPass || objectPass->m_Owner != first.m_Owner || objectPass->m_View != first.m_View ||
        objectPass->m_Projection != first.m_Projection)
        return false;

    const cMaterialPass& material = pass.GetMaterialPass();
    const bool blends =
        material.AlphaBlendEnable != 0 &&
        !(material.SrcBlend == eBlend::One && material.DestBlend == eBlend::Zero && material.BlendOp == eBlendOp::Add);
    const uint32_t fvf = objectPass->m_Object->GetBase()->GetVertexBuffer().GetFVF();
    return !blends && material.ColorWrite == COLOR_WRITE_ALL && material.AlphaTestEnable == 0 &&
           material.StencilEnable == 0 && material.ZFunc == eCompare::Always && material.Cull == eCull::None &&
           material.FillMode == eFillMode::Solid && !material.GetVertexShader() &&
           objectPass->m_Object->GetInstanceBuffers().GetCount() == 0 &&
           objectPass->m_Section->m_PrimitiveType == ePrimitive::TriangleList && (fvf & FVF_POSITION_MASK) == FVF_XYZ;
}

/// An edge of a face, from corner to corner as the mesh stores them. Faces placed by one matrix, and only those, meet
/// on the screen without a gap where they share corners to the bit.
struct cEdge
{
    size_t m_Placing;
    std::array<float, 3> m_From;
    std::array<float, 3> m_To;

    auto operator<=>(const cEdge&) const = default;
};

/// The faces of several sections, as they are gathered.
struct cFaces
{
    std::vector<cEdge> m_Edges;
    int m_Turn = 0; ///< The side of its plane on which each face has the eye: 1 or -1, and 0 before the first.
    double m_NearestPlane = std::numeric_limits<double>::infinity();
    double m_FarthestCorner = 0;
};

/// Adds the faces of a section, placed by the matrix, that cover pixels. False where a corner cannot be read or a
/// face is turned otherwise than the others, or lies in a plane through the eye.
bool AddFaces(const cBase3dObject& mesh, const cFaceSection& section, const mat4x4& toEye, size_t placing,
              cFaces& faces)
{
    for (uint32_t triangle = 0; triangle < section.m_TriangleCount; ++triangle)
    {
        std::array<tVec3<float>, 3> corners;
        for (uint32_t corner = 0; corner < 3; ++corner)
        {
            const std::optional<uint32_t> vertex = mesh.GetVertexIndex(section.m_FirstIndex + 3 * triangle + corner);
            const std::optional<tVec3<float>> position = vertex ? mesh.GetVertexPosition(*vertex) : std::nullopt;
            if (!position || !std::isfinite(position->x) || !std::isfinite(position->y) || !std::isfinite(position->z))
                return false;
            corners[corner] = *position;
        }
        // With two corners alike a face covers no pixel, and its other two edges are each other's reverse.
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0])
            continue;

        std::array<tVec3<double>, 3> placed;
        for (size_t corner = 0; corner < 3; ++corner)
        {
            placed[corner] = tVec3<double>(toEye.TransformPoint(corners[corner]));
            faces.m_FarthestCorner = std::max(faces.m_FarthestCorner, placed[corner].Length());
        }
        const tVec3<double> normal = Cross(placed[1] - placed[0], placed[2] - placed[0]);
        const double moment = Dot(placed[0], normal);
        const int turn = moment > 0 ? 1 : -1;
        if (!(std::abs(moment) > 0) || (faces.m_Turn != 0 && turn != faces.m_Turn))
            return false;
        faces.m_Turn = turn;
        faces.m_NearestPlane = std::min(faces.m_NearestPlane, std::abs(moment) / normal.Length());
        for (size_t corner = 0; corner < 3; ++corner)
        {
            const tVec3<float>& from = corners[corner];
            const tVec3<float>& to = corners[(corner + 1) % 3];
            faces.m_Edges.push_back({placing, {from.x, from.y, from.z}, {to.x, to.y, to.z}});
        }
    }
    return true;
}

/// Whether each edge is met exactly once by its reverse, and never twice the same way. The faces then close, each
/// joined to the next the same way round; as every one of them is turned to the eye alike, they wind round the eye,
/// and every ray from it meets one.
bool IsClosed(std::vector<cEdge>& edges)
{
    std::ranges::sort(edges);
    if (edges.empty() || std::ranges::adjacent_find(edges) != edges.end())
        return false;
    return std::ranges::all_of(edges, [&](const cEdge& edge) {
        return std::ranges::binary_search(edges, cEdge{edge.m_Placing, edge.m_To, edge.m_From});
    });
}

/// The vertex's coordinates of that set, as they are stored.
std::optional<tVec2<float>> ReadCoordinates(const cVertexBuffer& vertices, uint32_t vertex, int offset)
{
    const std::span<const std::byte> bytes = vertices.GetSystemCopy();
    const size_t start = size_t{vertex} * vertices.GetStride() + static_cast<size_t>(offset);
    tVec2<float> coordinates;
    if (start + sizeof(coordinates) > bytes.size())
        return std::nullopt;
    std::memcpy(&coordinates, bytes.data() + start, sizeof(coordinates));
    return coordinates;
}

/// The most texels per radian on any triangle of the section, whose corners the matrix takes to where they lie
/// around the eye. Infinite where a corner cannot be read.
double MostTexelsPerRadian(cBase3dObject& mesh, const cFaceSection& section, int coordinatesOffset, const mat4x4& toEye,
                           const tVec2<double>& textureSize)
{
    const cVertexBuffer& vertices = mesh.GetVertexBuffer();
    double most = 0;
    for (uint32_t triangle = 0; triangle < section.m_TriangleCount; ++triangle)
    {
        std::array<tVec3<double>, 3> corners;
        std::array<tVec2<double>, 3> texels;
        for (uint32_t corner = 0; corner < 3; ++corner)
        {
            const std::optional<uint32_t> vertex = mesh.GetVertexIndex(section.m_FirstIndex + 3 * triangle + corner);
            const std::optional<tVec3<float>> position = vertex ? mesh.GetVertexPosition(*vertex) : std::nullopt;
            const std::optional<tVec2<float>> coordinates =
                vertex ? ReadCoordinates(vertices, *vertex, coordinatesOffset) : std::nullopt;
            if (!position || !coordinates)
                return std::numeric_limits<double>::infinity();
            corners[corner] = tVec3<double>(toEye.TransformPoint(*position));
            texels[corner] = tVec2<double>(coordinates->x, coordinates->y) * textureSize;
        }
        // A triangle whose density is not a number keeps the level filter too.
        if (const double texelsPerRadian = MostTexelsPerRadian(corners, texels); !(texelsPerRadian <= most))
            most = texelsPerRadian;
    }
    return most;
}

/// The coordinate set that stage 0 takes from the vertices unchanged, if it does.
std::optional<uint32_t> PlainCoordinateSet(const cGpuState& state, const cVertexBuffer& vertices)
{
    const uint32_t set = state.Get(0, eStageState::TexCoordIndex);
    const uint32_t fvf = vertices.GetFVF();
    if (set >= TEXCOORD_SET_COUNT || state.Get(0, eStageState::TextureTransformFlags) != 0 ||
        (fvf & FVF_POSITION_MASK) != FVF_XYZ || vertices.GetTexCoordOffset(set) == NO_COMPONENT ||
        FvfTexCoordFloats(fvf, set) != 2)
        return std::nullopt;
    return set;
}
} // namespace

void cSkyBox::Draw(cCamera& camera, eVisibility)
{
    if (IsHidden())
        return;

    SetScale(Vec3One * SKY_SCALE);
    SetPosition(camera.m_Eye);
    QueueDebugDraw(cGfxApi::SolidGreenPass, DebugHulls.DrawObjectBoxes, DebugHulls.DrawObjectSpheres);
    RenderContents(camera, eVisibility::Inside);
}

bool cSkyBox::IsSeenMagnified(const cRenderPassObj& pass)
{
    auto* sky = KindCast<cSkyBox>(pass.m_Owner);
    const cMaterialPass& materialPass = pass.GetMaterialPass();
    if (!sky || materialPass.GetLayerCount() == 0 || materialPass.GetVertexShader() ||
        pass.m_Object->GetInstanceBuffers().GetCount() > 0 ||
        pass.m_Section->m_PrimitiveType != ePrimitive::TriangleList)
        return false;

    const cTexture* texture = materialPass.GetLayer(0).GetTexture();
    const cVertexBuffer& vertices = pass.m_Object->GetBase()->GetVertexBuffer();
    const cGpuState& state = cGfxApi::Device->State();
    const std::optional<uint32_t> set = PlainCoordinateSet(state, vertices);
    const std::optional<double> pixelsPerRadian = FewestPixelsPerRadian(pass.m_Projection, state.m_Viewport);
    if (!texture || !set || !pixelsPerRadian)
        return false;
    return sky->TexelDensity(pass, *texture, vertices.GetTexCoordOffset(*set)) <= MAGNIFIED_TEXELS * *pixelsPerRadian;
}

bool cSkyBox::CoversView(std::span<const tPassHandle<>> group)
{
    const auto* first = group.empty() ? nullptr : dynamic_cast<const cRenderPassObj*>(group.front().get());
    auto* sky = first ? KindCast<cSkyBox>(first->m_Owner) : nullptr;
    if (!sky)
        return false;
    const auto covering =
        std::ranges::find_if_not(group, [&](const tPassHandle<>& pass) { return DrawsOwnColor(*pass, *first); });
    const std::span<const tPassHandle<>> passes = group.first(static_cast<size_t>(covering - group.begin()));
    const std::optional<cDepthRange> depths = DepthRangeOf(first->m_Projection);
    if (passes.empty() || !depths || !KeepsDistances(first->m_View))
        return false;

    // The view's origin is the camera's eye, where the sky was placed: only rounding parts them.
    const double eyeOffset = tVec3<double>(first->m_View.TransformPoint(sky->GetWorldPosition())).Length();
    const cEnclosure& enclosure = sky->EnclosureOf(passes);
    return enclosure.m_IsClosed && enclosure.m_NearestPlane - eyeOffset > depths->m_NearCorner * (1 + COVER_MARGIN) &&
           enclosure.m_FarthestCorner + eyeOffset < depths->m_Far * (1 - COVER_MARGIN);
}

cSkyBox::cPlacement cSkyBox::PlacementOf(const cRenderPassObj& pass)
{
    cBase3dObject& mesh = *pass.m_Object->GetBase();
    const std::span<const std::byte> vertices = mesh.GetVertexBuffer().GetSystemCopy();
    const std::span<const std::byte> indices = mesh.GetIndexBuffer().GetSystemCopy();
    mat4x4 toEye = pass.m_Object->GetWorldMatrix();
    toEye.SetTranslation(toEye.Translation() - pass.m_Owner->GetWorldPosition());
    return {&mesh,
            vertices.data(),
            vertices.size(),
            indices.data(),
            indices.size(),
            pass.m_Section->m_FirstIndex,
            pass.m_Section->m_TriangleCount,
            toEye};
}

const cSkyBox::cEnclosure& cSkyBox::EnclosureOf(std::span<const tPassHandle<>> passes)
{
    m_Placements.clear();
    for (const tPassHandle<>& pass : passes)
        m_Placements.push_back(PlacementOf(static_cast<const cRenderPassObj&>(*pass)));
    if (m_Placements == m_Enclosure.m_Sections)
        return m_Enclosure;

    m_Enclosure.m_Sections = m_Placements;
    cFaces faces;
    bool isRead = true;
    for (size_t i = 0; i < passes.size() && isRead; ++i)
    {
        const auto& pass = static_cast<const cRenderPassObj&>(*passes[i]);
        const mat4x4& toEye = m_Placements[i].m_ToEye;
        // Sections placed alike share their edges.
        const size_t placing =
            static_cast<size_t>(std::ranges::find(m_Placements, toEye, &cPlacement::m_ToEye) - m_Placements.begin());
        isRead = AddFaces(*pass.m_Object->GetBase(), *pass.m_Section, toEye, placing, faces);
    }
    m_Enclosure.m_IsClosed = isRead && IsClosed(faces.m_Edges);
    m_Enclosure.m_NearestPlane = faces.m_NearestPlane;
    m_Enclosure.m_FarthestCorner = faces.m_FarthestCorner;
    return m_Enclosure;
}

double cSkyBox::TexelDensity(const cRenderPassObj& pass, const cTexture& texture, int coordinatesOffset)
{
    cBase3dObject& mesh = *pass.m_Object->GetBase();
    const cFaceSection& section = *pass.m_Section;
    const cDensityInputs inputs{PlacementOf(pass), coordinatesOffset, texture.GetWidth(), texture.GetHeight()};
    const mat4x4& toEye = inputs.m_Placement.m_ToEye;

    auto known = std::ranges::find_if(m_Densities, [&](const cDensity& density) {
        return density.m_Object == pass.m_Object && density.m_Section == pass.m_Section;
    });
    if (known == m_Densities.end())
        known = m_Densities.insert(known, {pass.m_Object, pass.m_Section, {}, 0});
    else if (known->m_Inputs == inputs)
        return known->m_MostTexelsPerRadian;

    known->m_Inputs = inputs;
    known->m_MostTexelsPerRadian = MostTexelsPerRadian(mesh, section, coordinatesOffset, toEye,
                                                       tVec2<double>(texture.GetWidth(), texture.GetHeight()));
    return known->m_MostTexelsPerRadian;
}
