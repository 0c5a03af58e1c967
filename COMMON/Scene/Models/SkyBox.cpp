#include "COMMON/Scene/Models/SkyBox.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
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

/// The fewest pixels that the ray from the eye crosses while it turns by a radian, anywhere in the picture. At the
/// centre of a perspective projection that is the focal length in pixels, and further out it is more, so a step of
/// one pixel turns the ray by at most its inverse. None for a projection of another kind.
std::optional<double> FewestPixelsPerRadian(const mat4x4& projection, const cViewport& viewport)
{
    const auto& m = projection.m;
    const bool isPerspective = m[1][0] == 0 && m[3][0] == 0 && m[0][1] == 0 && m[3][1] == 0 && m[0][3] == 0 &&
                               m[1][3] == 0 && m[3][3] == 0 && m[2][3] != 0;
    if (!isPerspective)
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

double cSkyBox::TexelDensity(const cRenderPassObj& pass, const cTexture& texture, int coordinatesOffset)
{
    cBase3dObject& mesh = *pass.m_Object->GetBase();
    const cFaceSection& section = *pass.m_Section;
    const std::span<const std::byte> vertices = mesh.GetVertexBuffer().GetSystemCopy();
    const std::span<const std::byte> indices = mesh.GetIndexBuffer().GetSystemCopy();
    mat4x4 toEye = pass.m_Object->GetWorldMatrix();
    toEye.SetTranslation(toEye.Translation() - pass.m_Owner->GetWorldPosition());
    const cDensityInputs inputs{&mesh,          vertices.data(),      vertices.size(),         indices.data(),
                                indices.size(), section.m_FirstIndex, section.m_TriangleCount, coordinatesOffset,
                                toEye,          texture.GetWidth(),   texture.GetHeight()};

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
