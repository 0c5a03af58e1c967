#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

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

TEST_F(OverlayPicture, AScreenshotsFirstRowIsThePicturesTopAsItsHeaderSaysAlsoAfterTheFrameWasShown)
{
    // Read here, byte by byte, so that no reader that mends a wrong orientation hides it.
    constexpr argb RED = 0xFFFF0000;
    for (const bool shownFirst : {false, true})
    {
        cGfxApi::DrawRect2d({0, 0}, {800, 1}, RED);
        if (shownFirst)
            cGfxApi::EndRender();
        cGfxApi::SaveScreenshot("shot.tga");
        const std::string file = Testing::ReadFile("shot.tga");
        ASSERT_GE(file.size(), 18u + 800u * 600u * 4u);
        const auto byte = [&](size_t at) { return static_cast<uint8_t>(file[at]); };
        const bool topDown = (byte(17) & 0x20) != 0;
        const size_t rowBytes = 800 * 4;
        const size_t topRow = 18 + byte(0) + (topDown ? 0 : 599 * rowBytes);
        const size_t bottomRow = 18 + byte(0) + (topDown ? 599 * rowBytes : 0);
        // Blue, green, red, alpha.
        EXPECT_EQ(byte(topRow + 2), 255) << "shown first: " << shownFirst;
        EXPECT_EQ(byte(topRow + 1), 0) << "shown first: " << shownFirst;
        EXPECT_EQ(byte(bottomRow + 2), 0) << "shown first: " << shownFirst;
        if (shownFirst)
            cGfxApi::BeginRender();
    }
}
