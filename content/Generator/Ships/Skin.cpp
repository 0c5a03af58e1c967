#include "content/Generator/Ships/Skin.h"

#include "COMMON/Datatypes/Exception.h"
#include "content/Generator/Dice.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "content/Generator/Ships/Exposure.h"
#include "content/Generator/Ships/Plating.h"

namespace
{
/// Pixels around each patch, which keep its neighbours from bleeding in.
constexpr int MARGIN = 2;

constexpr float DARKEST_CORNER = 0.3f;
constexpr float GRIME_SIZE = 40; ///< In pixels.

/// Level on a wall; on a roof or a floor, along the longest edge.
Point3 ChooseRight(const cFace& face)
{
    const Point3 normal = face.GetNormal();
    if (std::abs(normal.z) < 0.95f)
        return Cross(Vec3UnitZ, normal).Normalized();

    Point3 longest;
    for (size_t i = 0; i < face.m_Corners.size(); ++i)
    {
        const Point3 edge = face.m_Corners[(i + 1) % face.m_Corners.size()] - face.m_Corners[i];
        if (edge.LengthSq() > longest.LengthSq())
            longest = edge;
    }
    const bool spansTheKeel = std::abs(face.GetCenter().y) < 0.01f;
    const Point3 wanted = spansTheKeel ? Vec3UnitX : longest;
    return (wanted - normal * Dot(wanted, normal)).Normalized();
}

frgba ApplyStripes(frgba color, const std::vector<cStripe>& stripes, const Point3& point, float pixelsPerUnit)
{
    for (const cStripe& stripe : stripes)
    {
        const Point3 folded(point.x + std::abs(point.y) * stripe.m_Sweep, std::abs(point.y), point.z);
        const Point3 depth = Vec3Minimum(folded - stripe.m_Low, stripe.m_High - folded);
        color = Lerp(color, stripe.m_Color, Saturate(std::min({depth.x, depth.y, depth.z}) * pixelsPerUnit + 0.5f));
    }
    return color;
}
} // namespace

cSkin::cPatch::cPatch(const cFace& face) : m_Right(ChooseRight(face)), m_Down(Cross(m_Right, face.GetNormal()))
{
    const Point3 center = face.GetCenter();
    cSpot low;
    for (const Point3& corner : face.m_Corners)
    {
        const cSpot flat = m_Corners.emplace_back(Dot(corner - center, m_Right), Dot(corner - center, m_Down));
        low = {std::min(low.x, flat.x), std::min(low.y, flat.y)};
    }
    for (cSpot& corner : m_Corners)
    {
        corner -= low;
        m_Size = {std::max(m_Size.x, corner.x), std::max(m_Size.y, corner.y)};
    }
    m_Origin = center + m_Right * low.x + m_Down * low.y;
}

cSkin::cSkin(const cSolid& solid, int size)
    : m_Solid(solid), m_Size(size), m_Patches(solid.GetFaces().begin(), solid.GetFaces().end())
{
    constexpr int MOST_TRIES = 60;
    constexpr float SHRINKING = 0.97f;

    float area = 0;
    std::vector<cPatch*> tallestFirst;
    for (cPatch& patch : m_Patches)
    {
        area += patch.m_Size.x * patch.m_Size.y;
        tallestFirst.push_back(&patch);
    }
    std::ranges::stable_sort(tallestFirst, std::greater(), [](const cPatch* patch) { return patch->m_Size.y; });

    m_PixelsPerUnit = static_cast<float>(size) / std::sqrt(area);
    for (int tries = 1; !Pack(tallestFirst); ++tries)
    {
        if (tries == MOST_TRIES)
            throw cException("A solid has too many faces for its texture");
        m_PixelsPerUnit *= SHRINKING;
    }
}

tVec2<int> cSkin::GetPixelSize(const cPatch& patch) const
{
    return {FloatToInt(patch.m_Size.x * m_PixelsPerUnit) + 1, FloatToInt(patch.m_Size.y * m_PixelsPerUnit) + 1};
}

bool cSkin::Pack(const std::vector<cPatch*>& tallestFirst)
{
    tVec2<int> next;
    int shelfEnd = 0;
    for (cPatch* patch : tallestFirst)
    {
        const tVec2<int> size = GetPixelSize(*patch) + tVec2<int>(2 * MARGIN, 2 * MARGIN);
        if (next.x + size.x > m_Size)
            next = {0, shelfEnd};
        shelfEnd = std::max(shelfEnd, next.y + size.y);
        if (size.x > m_Size || shelfEnd > m_Size)
            return false;
        patch->m_Place = next + tVec2<int>(MARGIN, MARGIN);
        next.x += size.x;
    }
    return true;
}

tVec2<float> cSkin::GetTextureCoords(size_t face, size_t corner) const
{
    const cPatch& patch = m_Patches[face];
    const cSpot place(static_cast<float>(patch.m_Place.x), static_cast<float>(patch.m_Place.y));
    return (place + patch.m_Corners[corner] * m_PixelsPerUnit) / static_cast<float>(m_Size);
}

void cSkin::PaintPatch(cCanvas& picture, size_t face, const auto& paintPixel) const
{
    const cPatch& patch = m_Patches[face];
    const cShape outline = cShape::Polygon(patch.m_Corners);
    const tVec2<int> size = GetPixelSize(patch);
    cFacePixel pixel{.m_Size = patch.m_Size * m_PixelsPerUnit,
                     .m_Seed = Scramble(static_cast<uint32_t>(face) + 1),
                     .m_IsRound = !m_Solid.GetFaces()[face].m_Normals.empty()};
    for (int y = -MARGIN; y < size.y + MARGIN; ++y)
    {
        for (int x = -MARGIN; x < size.x + MARGIN; ++x)
        {
            pixel.m_Spot = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const cSpot flat = pixel.m_Spot / m_PixelsPerUnit;
            pixel.m_EdgeDistance = -outline.m_Distance(flat) * m_PixelsPerUnit;
            const Point3 point = patch.m_Origin + patch.m_Right * flat.x + patch.m_Down * flat.y;
            pixel.m_Place = point * m_PixelsPerUnit;
            picture.At(patch.m_Place.x + x, patch.m_Place.y + y) = paintPixel(pixel, point);
        }
    }
}

cCanvas cSkin::Paint(const std::vector<cStripe>& stripes) const
{
    const cExposure exposure(m_Solid);
    const cNoiseField grime{.m_Seed = 7, .m_Octaves = 2};
    const Point3 grimeScale = Point3(0.35f, 1, 1) * (m_PixelsPerUnit / GRIME_SIZE);

    cCanvas picture(m_Size, m_Size, WithAlpha(Palette::Slate, 0));
    for (size_t number = 0; number < m_Patches.size(); ++number)
    {
        const cFace& face = m_Solid.GetFaces()[number];
        const Point3 normal = face.GetNormal();
        PaintPatch(picture, number, [&](const cFacePixel& pixel, const Point3& point) {
            cFinish finish = face.m_Finish;
            if (finish.m_Pattern == ePattern::Armour)
                finish.m_Color = ApplyStripes(finish.m_Color, stripes, point, m_PixelsPerUnit);
            const frgba color = PaintFinish(finish, pixel);
            const float shade = Lerp(DARKEST_CORNER, 1.0f, exposure.At(point, normal)) *
                                (0.96f + 0.09f * grime.Fractal(point * grimeScale));
            return Brightened(color, Lerp(shade, 1.0f, color.a));
        });
    }
    return picture;
}
