#include "content/Generator/Meshes/Forms.h"
#include "content/Generator/Meshes/Globe.h"

#include <gtest/gtest.h>

namespace
{
/// Faces that are missing or look inwards make it wrong.
float VolumeOf(const cSolid& solid)
{
    float sum = 0;
    for (const cFace& face : solid.GetFaces())
        for (size_t i = 2; i < face.m_Corners.size(); ++i)
            sum += Dot(face.m_Corners[0], Cross(face.m_Corners[i - 1], face.m_Corners[i]));
    return sum / 6;
}

TEST(Forms, AreClosedAndFaceOutwardsWhereverTheyArePut)
{
    const float hexagon = 1.5f * std::sqrt(3.0f);
    const std::pair<cSolid, float> cases[] = {
        {Forms::Loft(Profile::Lens(0.5f), {{0, 2, 1}, {3, 2, 1}}, Finish::Deck), 18},
        {Forms::Lathe(6, {{0, 0}, {0, 1}, {3, 0}}, Finish::Deck), hexagon},
        {Forms::Slab({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 2, 1, Finish::Deck), 56.0f / 3},
        {Forms::Strut({1, 0, 0}, {1, 3, 4}, 1, Finish::Deck), 5 * hexagon},
    };
    for (const auto& [solid, volume] : cases)
    {
        EXPECT_NEAR(VolumeOf(solid), volume, 0.01f);
        EXPECT_NEAR(VolumeOf(solid.Turned(Vec3UnitX, 30).Moved({3, 9, 5}).Mirrored()), 2 * volume, 0.01f);
    }
}

TEST(Globe, EveryVertexFindsItsOwnDirectionInTheTexture)
{
    const cCanvas texture = Globe::Paint(64, [](const Point3& to) { return frgba(to.x, to.y, to.z, 1); });
    const cPrimitiveDesc mesh = Globe::Mesh(4, 1.0f, NO_SCENE_PART);

    ASSERT_EQ(mesh.m_Positions.size(), 6u * 5 * 5);
    for (size_t i = 0; i < mesh.m_Positions.size(); ++i)
    {
        const frgba color = texture.Sample(mesh.m_TextureCoords[0][i]);
        EXPECT_TRUE(Vec3IsEqual({color.r, color.g, color.b}, mesh.m_Positions[i], 0.002f)) << i;
    }
}
} // namespace
