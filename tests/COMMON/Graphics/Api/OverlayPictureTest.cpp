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

TEST_F(OverlayPicture, AnotherProgramReadsAScreenshotUprightAndOpaque)
{
    cGfxApi::DrawRect2d({0, 0}, {1, 1}, 0x80FF0000);
    cGfxApi::SaveScreenshot("shot.tga");

    const auto read =
        Testing::RunCommand("convert shot.tga -auto-orient -format '%wx%h %[hex:p{0,0}] %[hex:p{0,599}]' info:");
    EXPECT_EQ(read.m_Output, "800x600 800000FF 000000FF");
}
