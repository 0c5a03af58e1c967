#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

namespace
{
constexpr argb RED = 0xFFFF0000;
constexpr argb GREEN = 0xFF00FF00;
constexpr argb BLUE = 0xFF0000FF;

class Drawing : public cRealGraphicsTest
{
protected:
    Drawing() : cRealGraphicsTest(1600, 1200) {}
    ~Drawing() override { cVelloc::Destroy(); }

    /// Within a pixel, in virtual units. Clears the picture.
    static void ExpectInk(int left, int top, int right, int bottom)
    {
        const cPixelRect ink = TakePicture().BoundsOfAllBut(ArgbBlack);
        EXPECT_NEAR(ink.Left, 2 * left, 1);
        EXPECT_NEAR(ink.Top, 2 * top, 1);
        EXPECT_NEAR(ink.Right, 2 * right, 1);
        EXPECT_NEAR(ink.Bottom, 2 * bottom, 1);
        cGfxApi::ClearBuffers();
    }

    static void DrawControl(const std::string& keys)
    {
        Testing::LoadInterface("[Menu] { [A] { type = \"Button\" " + keys + " } }").FindScreen("Menu")->Draw();
    }
};
} // namespace

TEST_F(Drawing, ShapesAreScaledToTheBackBuffer)
{
    DrawScreenRect({300, 150}, {-200, -100}, RED);
    ExpectInk(100, 50, 300, 150);
    DrawScreenLine({10, 20}, {50, 60}, RED);
    ExpectInk(10, 20, 50, 60);
    DrawScreenTriangle({100, 100}, 30, 0, RED);
    ExpectInk(74, 85, 126, 130);

    DrawScreenArrow(20, 30, 4, 100, 100, 200, 100, RED);
    EXPECT_EQ(TakePicture().At(300, 206), ArgbBlack);
    ExpectInk(100, 90, 200, 110);
    DrawScreenArrow(20, 30, 4, 190, 100, 200, 100, RED);
    ExpectInk(170, 90, 200, 110);
    DrawScreenArrow(20, 30, 4, 200, 100, 200, 100, RED);
    ExpectInk(0, 0, 0, 0);
}

TEST_F(Drawing, ProjectedArrowIsCutAtTheNearPlane)
{
    cCamera camera;
    camera.m_FieldOfView = DegToRad(90);
    camera.m_Near = 2;
    camera.Invalidate();

    tVec2<float> point(-1, -1);
    EXPECT_FALSE(ProjectPointToScreen(point, camera, {0, -10, 0}, true));
    EXPECT_EQ(point.x, -1);
    EXPECT_TRUE(ProjectPointToScreen(point, camera, {5, 10, 5}, true));
    EXPECT_NEAR(Distance(point, {550, 150}), 0, 0.01);

    DrawProjectedLine(camera, {0, -10, 1}, {0, 10, 1}, 20, 10, 4, RED);
    ExpectInk(390, 150, 410, 270);
    DrawProjectedLine(camera, {0, 1, 0.5f}, {0, 1.9f, 0.5f}, 20, 10, 4, RED);
    ExpectInk(0, 0, 0, 0);
}

TEST_F(Drawing, FlatBorderIsAnOutlineAroundAFaintFill)
{
    DrawControl("TwoDArea = 100, 50, 200, 100");
    ExpectInk(0, 0, 0, 0);

    DrawControl("TwoDArea = 100, 50, 200, 100 [BorderDrawer] { BackgroundColor = 0, 0, 255, 128 }");
    const cPicture picture = TakePicture("flat-border");
    EXPECT_TRUE(IsColor(picture.At(400, 200), 0x000080));
    EXPECT_TRUE(IsColor(picture.At(600, 200), 0xC0C0C0));
    ExpectInk(100, 50, 301, 150);
}

TEST_F(Drawing, TiledBorderIsRoundedToItsTilesAndLiesOutsideTheRectangle)
{
    Testing::WriteTga("gfx/corner.tga", 8, 8, RED);
    Testing::WriteTga("gfx/across.tga", 16, 8, GREEN);
    Testing::WriteTga("gfx/down.tga", 8, 32, GREEN);
    Testing::WriteTga("gfx/fill.tga", 16, 16, BLUE);
    const std::string border = R"([BorderDrawer] { SimpleBorder = 0 SimpleBackground = 0 Background = "gfx/fill.tga"
        TopLeft = "gfx/corner.tga" TopRight = "gfx/corner.tga" BottomRight = "gfx/corner.tga" BottomLeft = "gfx/no.tga"
        Top = "gfx/across.tga" Bottom = "gfx/across.tga" Left = "gfx/down.tga" Right = "gfx/down.tga" })";

    DrawControl("TwoDArea = 100, 50, 105, 70 " + border);
    const cPicture picture = TakePicture("tiled-border");
    EXPECT_EQ(picture.Count(RED), 4u * 3 * 8 * 8);
    EXPECT_EQ(picture.Count(GREEN), 4u * 2 * 8 * (112 + 64));
    EXPECT_EQ(picture.Count(BLUE), 4u * 112 * 64);
    ExpectInk(92, 42, 220, 122);

    DrawControl("TwoDArea = -1000000, -1000000, 2000000, 2000000 " + border);
    ExpectInk(0, 0, 800, 600);
}
