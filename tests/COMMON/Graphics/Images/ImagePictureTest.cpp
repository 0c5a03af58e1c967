#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"

using namespace Testing;

namespace
{
/// The parameter is the number of pixels to a virtual unit.
class ExactPixels : public cRealGraphicsTest, public testing::WithParamInterface<int>
{
protected:
    ExactPixels() : cRealGraphicsTest(800 * GetParam(), 600 * GetParam()) { WriteStandardMaterials(); }

    static std::string Named(const std::string& name) { return name + "-" + std::to_string(800 * GetParam()); }

    /// No pixel of it is black, and none equals a neighbour.
    static argb Pattern(int x, int y) { return {255, x, y, (x + y) % 2 ? 255 : 60}; }

    static int CountWrongPixels(const cPicture& picture, const cPixelRect& rect, int scale)
    {
        int wrong = 0;
        for (int y = rect.Top; y < rect.Bottom; ++y)
        {
            for (int x = rect.Left; x < rect.Right; ++x)
                wrong += picture.At(x, y) != Pattern((x - rect.Left) / scale, (y - rect.Top) / scale);
        }
        return wrong;
    }
};

TEST_P(ExactPixels, TiledImage)
{
    const int scale = GetParam();
    WriteTga("gfx/pattern.tga", 300, 150, Pattern);
    const tRef<cImage3d> image = cImage3dServer::Get().GetImage("gfx/pattern.tga");

    image->Draw(10, 20);
    cPicture picture = TakePicture(Named("image"));
    const cPixelRect scaled = {10 * scale, 20 * scale, 310 * scale, 170 * scale};
    EXPECT_EQ(picture.BoundsOfAllBut(ArgbBlack), scaled);
    EXPECT_EQ(CountWrongPixels(picture, scaled, scale), 0);

    cGfxApi::ClearBuffers();
    image->DrawEx(10, 20);
    picture = TakePicture();
    const cPixelRect unscaled = {10 * scale, 20 * scale, 10 * scale + 300, 20 * scale + 150};
    EXPECT_EQ(picture.BoundsOfAllBut(ArgbBlack), unscaled);
    EXPECT_EQ(CountWrongPixels(picture, unscaled, 1), 0);
}

TEST_P(ExactPixels, Text)
{
    constexpr argb ORANGE = 0xFFFF8000;
    const int scale = GetParam();
    WriteFont("block.inf", 7, 12);

    cFont("block.inf").DrawText("AB C", 100, 50, ORANGE);

    // Glyphs start one pixel after the pen, and stand one unit apart.
    const cPicture picture = TakePicture(Named("text"));
    EXPECT_EQ(picture.BoundsOfAllBut(ArgbBlack),
              (cPixelRect{100 * scale + 1, 50 * scale + 1, (100 + 3 * 8 + 7) * scale + 1, 62 * scale + 1}));
    EXPECT_EQ(picture.Count(ORANGE), 3u * 7 * 12 * scale * scale);
    EXPECT_EQ(picture.At(107 * scale + 1, 55 * scale), ArgbBlack);
}

TEST_P(ExactPixels, TextFromSeveralPagesLooksTheSameAndIsOneDraw)
{
    const auto print = [](const std::string& name, int pageCount) {
        WriteFont(name, 7, 12, pageCount);
        cFont font(name);
        cGfxApi::ClearBuffers();
        const size_t before = Device().CountDriverDraws();
        for (int row = 0; row < 4; ++row)
            font.DrawText("The quick brown fox jumps over the lazy dog: 0 @ P ` p", 0, 20.0f * row, ArgbWhite);
        EXPECT_EQ(Device().CountDriverDraws() - before, 1u) << name;
        return TakePicture().m_Pixels;
    };
    EXPECT_TRUE(print("one.inf", 1) == print("five.inf", 5));
}

INSTANTIATE_TEST_SUITE_P(Scale, ExactPixels, testing::Values(1, 2));
} // namespace
