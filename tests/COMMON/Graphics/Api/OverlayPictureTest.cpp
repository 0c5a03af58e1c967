#include "tests/COMMON/Graphics/Support/RealGraphics.h"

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
