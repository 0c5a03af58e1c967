#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/Support/Process.h"

using OverlayPicture = cRealGraphicsTest;

TEST_F(OverlayPicture, RectanglesAndPointsLandOnExactPixelsAtEveryResolution)
{
    for (const int scale : {1, 2})
    {
        Resize(800 * scale, 600 * scale);
        cGfxApi::DrawRect2d({10, 20}, {30, 40}, 0xFFFF8000);
        EXPECT_EQ(TakePicture().BoundsOfAllBut(0), (cPixelRect{10 * scale, 20 * scale, 40 * scale, 60 * scale}));

        cGfxApi::DrawRect2d({0, 0}, {800, 600}, 0xFF0000FF);
        cGfxApi::DrawPoint2d({799, 0}, ArgbWhite);
        EXPECT_EQ(TakePicture().BoundsOfAllBut(0xFF0000FF), (cPixelRect{799, 0, 800, 1}));
    }
}

TEST_F(OverlayPicture, ATextureStandsInForTheBackBufferAndLeavesItAlone)
{
    constexpr argb BLUE = 0xFF0000FF, RED = 0xFFFF0000;
    const tRef<cTexture> texture = Testing::MakeTexture(8, 4, BLUE);
    cGfxApi::DrawPoint2d({700, 500}, ArgbWhite);

    ASSERT_TRUE(cGfxApi::SetRenderTarget(*texture));
    const cScreenVertex corners[] = {{-1, 1.5f, 0, 1, RED}, {100, 1.5f, 0, 1, RED}, {-1, 100, 0, 1, RED}};
    cGfxApi::DrawTriangles2d(corners);
    cGfxApi::RestoreRenderTarget();

    cPicture drawn = {8, 4, std::vector<argb>(8 * 4)};
    std::ranges::copy(texture->GetDeviceObject()->Bytes(), std::as_writable_bytes(std::span(drawn.m_Pixels)).begin());
    EXPECT_EQ(drawn.BoundsOfAllBut(BLUE), (cPixelRect{0, 2, 8, 4}));
    EXPECT_EQ(drawn.Count(RED), 16u);

    cGfxApi::DrawPoint2d({710, 510}, ArgbWhite);
    EXPECT_EQ(TakePicture().BoundsOfAllBut(0), (cPixelRect{700, 500, 711, 511}));
    EXPECT_FALSE(cGfxApi::SetRenderTarget(*cTexture::New()));
}

TEST_F(OverlayPicture, AnotherProgramReadsAScreenshotUprightAndOpaque)
{
    cGfxApi::DrawRect2d({0, 0}, {1, 1}, 0x80FF0000);
    cGfxApi::SaveScreenshot("shot.tga");

    const auto read =
        Testing::RunCommand("convert shot.tga -auto-orient -format '%wx%h %[hex:p{0,0}] %[hex:p{0,599}]' info:");
    EXPECT_EQ(read.m_Output, "800x600 800000FF 000000FF");
}
