#include "content/Generator/Meshes/Forms.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>

namespace
{
using cLoop = std::vector<Point3>;

cLoop Place(const cOutline& outline, auto placeCorner)
{
    cLoop loop;
    for (const tVec2<float>& corner : outline)
        loop.push_back(placeCorner(corner));
    return loop;
}

void Bridge(cSolid& solid, const cLoop& from, const cLoop& to, const cFinish& finish)
{
    for (size_t i = 0; i < from.size(); ++i)
    {
        const size_t next = (i + 1) % from.size();
        solid.AddFace({from[i], from[next], to[next], to[i]}, finish);
    }
}

void Close(cSolid& solid, const cLoop& first, const cLoop& last, const cFinish& finish)
{
    solid.AddFace({first.rbegin(), first.rend()}, finish);
    solid.AddFace(last, finish);
}

cLoop AtHeight(const cOutline& outline, float z)
{
    return Place(outline, [=](tVec2<float> corner) { return Point3(corner, z); });
}

cLoop AtSection(const cOutline& profile, const Forms::cSection& section)
{
    return Place(profile, [&](tVec2<float> corner) {
        return Point3(section.m_X, corner.x * section.m_HalfWidth, corner.y * section.m_HalfHeight + section.m_Z);
    });
}

cSolid Skin(const cOutline& profile, const std::vector<Forms::cSection>& sections, const cFinish& finish)
{
    cSolid solid;
    for (size_t i = 1; i < sections.size(); ++i)
    {
        Bridge(solid, AtSection(profile, sections[i - 1]), AtSection(profile, sections[i]),
               sections[i - 1].m_Finish.value_or(finish));
    }
    return solid;
}

/// Every side moves inwards by the same distance.
cOutline Inset(const cOutline& outline, float distance)
{
    const size_t count = outline.size();
    const auto inwards = [&](size_t side) {
        const tVec2<float> along = (outline[(side + 1) % count] - outline[side % count]).Normalized();
        return tVec2<float>(-along.y, along.x);
    };

    cOutline inset;
    for (size_t i = 0; i < count; ++i)
    {
        const tVec2<float> before = inwards(i + count - 1), after = inwards(i);
        inset.push_back(outline[i] + (before + after) * (distance / (1 + Dot(before, after))));
    }
    return inset;
}

cOutline Rectangle(tVec2<float> half)
{
    return {{half.x, -half.y}, half, {-half.x, half.y}, -half};
}
} // namespace

cOutline Profile::Round(int sides)
{
    cOutline outline;
    for (int i = 0; i < sides; ++i)
    {
        const float angle = TwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        outline.emplace_back(Sin(angle), -Cos(angle));
    }
    return outline;
}

cOutline Profile::Chamfered(float ofWidth, float ofHeight)
{
    const float y = 1 - ofWidth, z = 1 - ofHeight;
    return {{1, -z}, {1, z}, {y, 1}, {-y, 1}, {-1, z}, {-1, -z}, {-y, -1}, {y, -1}};
}

cOutline Profile::Lens(float deck)
{
    return {{1, 0}, {deck, 1}, {-deck, 1}, {-1, 0}, {-deck, -1}, {deck, -1}};
}

cOutline Profile::Roof(float deck)
{
    return {{1, -1}, {1, -0.55f}, {deck, 1}, {-deck, 1}, {-1, -0.55f}, {-1, -1}};
}

cSolid Forms::Loft(const cOutline& profile, const std::vector<cSection>& sections, const cFinish& finish)
{
    cSolid solid = Skin(profile, sections, finish);
    Close(solid, AtSection(profile, sections.front()), AtSection(profile, sections.back()), finish);
    return solid;
}

cSolid Forms::Lathe(int sides, const std::vector<cRing>& rings, const cFinish& finish)
{
    std::vector<cSection> sections;
    for (const cRing& ring : rings)
        sections.push_back({ring.m_X, ring.m_Radius, ring.m_Radius, 0, ring.m_Finish});
    return Skin(Profile::Round(sides), sections, finish);
}

cSolid Forms::Slab(const cOutline& outline, float thickness, float bevel, const cFinish& finish)
{
    const float top = thickness / 2;
    const float shoulder = std::max(top - bevel, 0.0f);
    const cOutline inset = Inset(outline, bevel);
    const cLoop loops[] = {AtHeight(inset, -top), AtHeight(outline, -shoulder), AtHeight(outline, shoulder),
                           AtHeight(inset, top)};

    cSolid solid;
    for (size_t i = 1; i < std::size(loops); ++i)
        Bridge(solid, loops[i - 1], loops[i], finish);
    Close(solid, loops[0], loops[3], finish);
    return solid;
}

cSolid Forms::Block(const Point3& size, float bevel, const cFinish& finish)
{
    const Point3 half = size / 2;
    cOutline outline = Profile::Chamfered(2 * bevel / half.x, 2 * bevel / half.y);
    for (tVec2<float>& corner : outline)
        corner = corner * half.XY();
    return Slab(outline, size.z, bevel, finish);
}

cSolid Forms::Plinth(const Point3& size, const cFinish& finish)
{
    const cOutline base = Rectangle(size.XY() / 2);
    const cLoop top = AtHeight(Inset(base, std::min({size.z, size.x / 2, size.y / 2}) * 0.4f), size.z);

    cSolid solid;
    Bridge(solid, AtHeight(base, 0), top, finish);
    solid.AddFace(top, finish);
    return solid;
}

cSolid Forms::Strut(const Point3& from, const Point3& to, float radius, const cFinish& finish)
{
    const Point3 along = (to - from).Normalized();
    const Point3 side = Cross(std::abs(along.z) < 0.9f ? Vec3UnitZ : Vec3UnitX, along).Normalized();
    const auto loopAt = [&](const Point3& center) {
        return Place(Profile::Round(6), [&](tVec2<float> corner) {
            return center + (side * corner.x + Cross(along, side) * corner.y) * radius;
        });
    };

    cSolid solid;
    Bridge(solid, loopAt(from), loopAt(to), finish);
    Close(solid, loopAt(from), loopAt(to), finish);
    return solid;
}
