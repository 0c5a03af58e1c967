#include "COMMON/Graphics/Images/AnimImage3d.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"

using namespace Testing;

namespace
{
class Image : public cNullGraphicsTest
{
protected:
    Image() : cNullGraphicsTest(1024, 768) { WriteStandardMaterials(); }

    static tRef<cImage3d> Get(const CString& name) { return cImage3dServer::Get().GetImage(name); }
    static std::vector<cTexturedScreenVertex> Corners(size_t draw)
    {
        return Draws().at(draw).Vertices<cTexturedScreenVertex>();
    }
};

TEST_F(Image, LastTileEndsWithThePicture)
{
    WriteTga("gfx/wide.tga", 300, 50);
    const tRef<cImage3d> image = Get("gfx/wide.tga");
    image->Draw(10, 20, argb(128, 255, 128, 64));

    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_FLOAT_EQ(Corners(0)[0].x, 12.8f);
    EXPECT_FLOAT_EQ(Corners(0)[0].y, 25.6f);
    EXPECT_EQ(Corners(0)[0].color, argb(128, 128, 64, 32));
    EXPECT_EQ(Corners(0)[3].tu, 1 + 0.375f / 128);
    EXPECT_FLOAT_EQ(Corners(2)[3].x, 310 * 1.28f);
    EXPECT_EQ(Corners(2)[3].tu, 44.0f / 128);
    EXPECT_EQ(Corners(2)[3].tv, 50.0f / 64);

    const std::span<const std::byte> lastTile = Draws()[2].m_State.m_Textures[0]->Bytes();
    EXPECT_EQ(lastTile[44 * sizeof(argb) - 1], std::byte{255});
    EXPECT_EQ(lastTile[44 * sizeof(argb)], std::byte{0});
}

TEST_F(Image, DrawExKeepsThePixelSize)
{
    WriteTga("gfx/a.tga", 64, 64);
    Get("gfx/a.tga")->DrawEx(100, 100);
    EXPECT_FLOAT_EQ(Corners(0)[0].x, 128);
    EXPECT_FLOAT_EQ(Corners(0)[3].y, 128 + 64);
}

TEST_F(Image, PrefersTgaAndTakesDdsWhole)
{
    EXPECT_THAT([] { Get("gui/button.dds"); }, ThrowsNaming("button.tga"));
    EXPECT_EQ(cImage3dServer::Get().GetCount(), 0u);

    WriteDds("gui/button.dds", 200, 200);
    EXPECT_EQ(Get("gui/button.tga")->GetTiles().size(), 1u);
    WriteTga("gui/button.tga", 200, 200);
    EXPECT_EQ(Get("gui/button.dds")->GetTiles().size(), 4u);
}

TEST_F(Image, LanguagesCopyIsPreferred)
{
    cGraphicsLanguage::Get().Set("English");
    WriteTga("gfx/gui/a.tga");
    WriteDds("gfx_english/gui/b.dds", 8, 8);

    EXPECT_EQ(Get("GFX/Gui/a.tga")->GetName(), "gfx/gui/a.tga");
    EXPECT_EQ(Get("gfx/gui/b.dds")->GetWidth(), 8);
    WriteTga("gfx_english/gui/a.tga");
    EXPECT_EQ(Get("gfx/gui/a.tga")->GetName(), "GFX_ENGLISH/GUI/A.TGA");
}

TEST_F(Image, OnlyItsOwnDeathRemovesAnImageFromTheServer)
{
    WriteTga("gfx/a.tga");
    tRef<cImage3d> shared = Get("gfx/a.tga");
    MakeRef<cImage3d>("gfx/a.tga", 16, 16).Reset();
    EXPECT_EQ(Get("gfx/a.tga"), shared);

    shared.Reset();
    EXPECT_EQ(cImage3dServer::Get().GetCount(), 0u);
}

TEST_F(Image, FlipBookTakesConsecutiveFramesAndDrawsOnlyValidOnes)
{
    for (const char* file : {"a000.tga", "a001.tga", "a003.tga", "b001.tga"})
        WriteTga(file);
    cIASection listed;
    listed.AddItem("Frame", "a003.tga");
    EXPECT_EQ(cAnimImage3d(listed).GetFrame(0)->GetName(), "a003.tga");
    EXPECT_EQ(cAnimImage3d("b").GetFrameCount(), 1);
    EXPECT_EQ(cAnimImage3d("c").GetFrameCount(), 0);

    cAnimImage3d cursor("a");
    for (cursor.m_CurrentFrame = -1; cursor.m_CurrentFrame <= 3; ++cursor.m_CurrentFrame)
        cursor.Draw();
    EXPECT_EQ(Draws().size(), 2u);
}
} // namespace
