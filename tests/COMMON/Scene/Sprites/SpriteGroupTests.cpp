#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

struct cCloudStage : cStage
{
    cCloudStage()
    {
        m_Node.SetScene(&m_Scene);

        // A soft puff, which is darker at its top left.
        Testing::WriteTga("gfx/puff.tga", 64, 64, [](int x, int y) {
            const int level = x < 32 && y < 32 ? 128 : 255;
            const double alpha = std::clamp(500 - 16 * std::hypot(x - 31.5, y - 31.5), 0.0, 255.0);
            return argb(static_cast<int>(alpha), level, level, level);
        });
        Testing::WriteMaterial("shaders/materials/opaque.mat");
        Testing::WriteMaterial("shaders/materials/cloud.mat",
                               "AlphaBlendEnable = 1\nSrcBlend = 5\nDestBlend = 6\nZWriteEnable = 0\n" +
                                   Testing::TEXTURED_PASS);
    }

    cSpriteGroup& AddGroup(const CString& material, std::initializer_list<cBaseSpriteGroup::cSprite> sprites)
    {
        const tRef<cTexture> texture = cGfxApi::GetTexture("gfx/puff.tga");
        texture->CreateDeviceTextureDefault();

        const auto base = MakeRef<cBaseSpriteGroup>();
        base->m_Material = MakeRef<cMaterial>();
        base->m_Material->Load("shaders/materials/" + material, texture);
        for (const cBaseSpriteGroup::cSprite& sprite : sprites)
            base->AddSprite(sprite.m_Position, sprite.m_Size, sprite.m_Color, sprite.m_Angle);

        cSpriteGroup& group = m_Node.AddElement(Testing::Instantiate<cSpriteGroup>(*base));
        group.SetScene(&m_Scene);
        return group;
    }

    c3dNode m_Node;
};

struct SpriteGroup : cNullGraphicsTest, cCloudStage
{
    /// The colour of each sprite of a frame, in drawing order.
    std::vector<uint32_t> DrawColors()
    {
        Draws().clear();
        DrawFrame();
        std::vector<uint32_t> colors;
        for (const cRecordedDraw& draw : Draws())
        {
            const auto vertices = draw.Vertices<cColorVertex>();
            for (size_t i = 0; i < vertices.size(); i += 6)
                colors.push_back(vertices[i].color.value);
        }
        return colors;
    }
};

TEST_F(SpriteGroup, OpaqueGroupsComeFirstAndOnlyBlendedSpritesAreSorted)
{
    AddGroup("cloud.mat", {{{0, 10, 0}, 1, 5}, {{0, -10, 0}, 1, 99}, {{0, 30, 0}, 1, 4}});
    AddGroup("opaque.mat", {{{0, 10, 0}, 1, 2}, {{0, 30, 0}, 1, 3}});
    AddGroup("opaque.mat", {{{0, 10, 0}, 1, 1}});
    AddGroup("cloud.mat", {{{0, 90, 0}, 1, 6}});
    EXPECT_THAT(DrawColors(), testing::ElementsAre(1, 2, 3, 4, 5, 6));

    m_Node.SetHidden(true);
    EXPECT_THAT(DrawColors(), testing::IsEmpty());
}

TEST_F(SpriteGroup, EachInstanceSpinsByGameTime)
{
    cSpriteGroup& group = AddGroup("cloud.mat", {{{0, 10, 0}, 1, ArgbWhite, 0.25f}});
    const cSpriteGroup& still = m_Node.AddElement(CloneOf(group));
    const float factor = group.GetBase()->GetSprites()[0].m_SpinFactor;
    EXPECT_THAT(factor, testing::AllOf(testing::Ge(0.5f), testing::Le(1.5f)));
    group.SpinSpeed = 2;

    for (const int time : {7000, 7500, 100, 350})
    {
        GameTimerServer().m_Time = time;
        DrawFrame();
    }
    EXPECT_FLOAT_EQ(group.GetAngles()[0], 0.25f + 2 * factor * 0.75f);
    EXPECT_EQ(still.GetAngles()[0], 0.25f);
}

struct CloudPicture : cRealGraphicsTest, cCloudStage
{
};

TEST_F(CloudPicture, SpritesFaceTheCameraUprightAndNearOnesCoverFarOnes)
{
    AddGroup("cloud.mat", {{{0, 0, 0}, 20, 0xFFFF0000},
                           {{-5, 6, 0}, 20, 0xFF00FF00},
                           {{0, -15, 10}, 15, 0xFF4060FF, HalfPi},
                           {{5, -10, -12}, 18, 0x80FFFF00, 1}});
    m_Node.SetScale({2, 2, 2});
    Look({100, 0, 0}, Vec3Zero);
    DrawFrame();

    const cPicture picture = TakePicture("cloud");
    EXPECT_TRUE(IsColor(picture.At(380, 280), 0x800000, 2));
    EXPECT_TRUE(IsColor(picture.At(420, 320), 0xFF0000, 2));
    EXPECT_TRUE(IsColor(picture.At(502, 301), 0x00FF00, 8));
    EXPECT_GT(picture.At(400, 205).Red(), 0);
    EXPECT_TRUE(IsColor(picture.At(400, 190), ArgbBlack));
}

} // namespace
