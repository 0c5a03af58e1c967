#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Ribbons/Ribbon.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Math/Scalar.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/Support/Process.h"

using namespace Testing;
using namespace cGfxApi;

namespace
{
using PassPicture = cRealGraphicsTest;

/// Covers whole pixels, with the whole texture.
void DrawSquare(int left, int top, int side, argb color, float w = 2)
{
    const auto corner = [&](int u, int v) {
        return cTexturedScreenVertex{static_cast<float>(left + u * side) - 0.5f,
                                     static_cast<float>(top + v * side) - 0.5f,
                                     0.5f,
                                     1 / w,
                                     color,
                                     static_cast<float>(u),
                                     static_cast<float>(v)};
    };
    const cTexturedScreenVertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    DrawVertices(ePrimitive::TriangleStrip, 2, corners);
}

TEST_F(PassPicture, BuiltInPassesDrawWhatTheyPromise)
{
    constexpr argb GROUND = 0xFF204060, VERTEX = 0x80C08040, TEXEL = 0xC060A0E0, FACTOR = 0x40F0B070;
    const frgba ground(GROUND), vertex(VERTEX), texel(TEXEL), factor(FACTOR);
    struct cCase
    {
        const cMaterialPass* m_Pass;
        frgba m_Color;
        bool m_IsOnTop;
    };
    const cCase cases[] = {
        {SolidWhitePass, {1, 1, 1, 1}, false},
        {SolidRedPass, {1, 0, 0, 1}, false},
        {SolidGreenPass, {0, 1, 0, 1}, false},
        {SolidBluePass, {0, 0, 1, 1}, false},
        {SolidYellowPass, {1, 1, 0, 1}, false},
        {SolidMagentaPass, {1, 0, 1, 1}, false},
        {UntexturedPass, vertex, false},
        {FactorBlendPass, Lerp(ground, factor, factor.a), false},
        {TextureFactorBlendPass, Lerp(ground, texel * factor, factor.a), false},
        {VertexColorOverlayPass, Lerp(ground, vertex, vertex.a), true},
        {VertexColorPass, vertex, false},
        {VertexColorBlendPass, Lerp(ground, vertex, vertex.a), false},
        {DepthOnlyPass, ground, true},
        {PremultipliedTexturePass, texel * vertex * vertex.a + ground * (1 - texel.a * vertex.a), false},
        {AdditiveTexturePass, texel * vertex + ground, false},
        {ModulateScreenPass, ground * texel, true},
        {AddScreenPass, ground + texel, true},
        {VertexColorAlphaTestPass, Lerp(ground, vertex, vertex.a), true},
        {ScreenTexturePass, texel * factor, true}};

    // Each square's top left quarter lies behind something nearer, in the colour of the ground.
    const tRef<cTexture> texture = MakeTexture(4, 4, TEXEL);
    Clear({}, CLEAR_ALL, GROUND);
    for (int index = 0; index < std::ssize(cases); ++index)
    {
        ApplyPass(VertexColorPass);
        DrawSquare(40 * index, 0, 16, GROUND, 1);

        ApplyPass(cases[index].m_Pass);
        SetTexture(0, texture.Get());
        if (cases[index].m_Pass->TextureFactor == argb())
            SetRenderStateTracked(eRenderState::TextureFactor, FACTOR.value);
        DrawSquare(40 * index, 0, 32, VERTEX);
    }

    const cPicture picture = TakePicture("built-in-passes");
    for (int index = 0; index < std::ssize(cases); ++index)
    {
        const cCase& test = cases[index];
        EXPECT_TRUE(IsColor(picture.At(40 * index + 24, 24), test.m_Color, 2)) << index;
        EXPECT_TRUE(IsColor(picture.At(40 * index + 8, 8), test.m_IsOnTop ? test.m_Color : ground, 2)) << index;
    }
}

TEST_F(PassPicture, CompressedFilesOfAnotherProgramShowWhatItDecodes)
{
    constexpr int SIDE = 64;
    WriteTga("source.tga", SIDE, SIDE, [](int x, int y) { return argb(255 - 2 * y, 4 * x, 4 * y, x < 32 ? 255 : 40); });
    WriteMaterial("a.mat", "AlphaBlendEnable = 1\nSrcBlend = 5\nZFunc = 8" + TEXTURED_PASS);

    for (const std::string kind : {"dxt1", "dxt5"})
    {
        const std::string alpha = kind == "dxt1" ? "off" : "on";
        RunCommand("convert source.tga -auto-orient -alpha " + alpha + " -define dds:compression=" + kind + " a.dds");
        const std::string decoded = RunCommand("convert a.dds -alpha on -depth 8 bgra:-").m_Output;
        const std::vector<argb> expected = cByteReader(decoded, kind).ReadArray<argb>(SIDE * SIDE);

        const tRef<cTexture> texture = cTexture::New();
        texture->Load("a.dds");
        EXPECT_EQ(texture->GetFormat(), kind == "dxt1" ? ePixelFormat::Dxt1 : ePixelFormat::Dxt5);
        EXPECT_EQ(texture->GetLevelCount(), 7u);
        texture->CreateDeviceTextureDefault();

        cMaterial material;
        material.Load("a.mat", texture);
        material.GetPass(0)->Layers[0].Filter = eLayerFilter::PointMipPoint;
        material.GetPass(0)->Apply();
        DrawSquare(0, 0, SIDE, ArgbWhite);
        DrawSquare(SIDE, 0, SIDE / 4, ArgbWhite);

        const cPicture picture = TakePicture(kind);
        const auto shown = [&](int x, int y) { return frgba(expected[y * SIDE + x]).Premultiplied(); };
        for (int index = 0; index < SIDE * SIDE; ++index)
            ASSERT_TRUE(IsColor(picture.At(index % SIDE, index / SIDE), shown(index % SIDE, index / SIDE), 3)) << kind;
        EXPECT_TRUE(IsColor(picture.At(SIDE + 2, 13), shown(10, 54), 24)) << "the third mip level of " << kind;
    }
}

TEST_F(PassPicture, RibbonHasItsWidthOnTheScreen)
{
    cCameraView camera;
    camera.m_Projection = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, -0.01f, 0}};
    const cBatchPoint corner[] = {
        {{10, 0, 20}, 0xFFFF0000, 1}, {{0, 0, 20}, 0xFF00FF00, 1}, {{0, 10, 20}, 0xFF0000FF, 1}};

    DrawBatch(corner, camera, nullptr);

    // A unit is 20 pixels wide and 15 high. The mitre fills the outer corner.
    const cPicture picture = TakePicture("ribbon");
    EXPECT_EQ(picture.BoundsOfAllBut(ArgbBlack), (cPixelRect{200, 150, 420, 315}));
    EXPECT_TRUE(IsColor(picture.At(300, 300), argb(0xFF808000), 2));
    EXPECT_NE(picture.At(418, 313), ArgbBlack);
}

// A TGA file with alpha, from the texture cache, on a ribbon that blends by its alpha: the ribbon's u runs along the
// picture's columns from its first point, its v across the rows from edge to edge.
TEST_F(PassPicture, TexturedRibbonShowsItsPictureAlongAndAcross)
{
    constexpr argb LEFT = 0xFFFF4000, RIGHT = 0x8000C0FF, EDGE = 0x00FFFFFF;
    WriteTga("gfx/textures/band.tga", 8, 8, [&](int x, int y) {
        return y == 0 || y == 7 ? EDGE : x < 4 ? LEFT : RIGHT;
    });
    WriteMaterial("shaders/materials/band.mat",
                  "ZWriteEnable = 0\nAlphaBlendEnable = 1\nSrcBlend = 5\nDestBlend = 6" + TEXTURED_PASS);
    const tRef<cTexture> texture = GetTexture("textures/band.tga");
    ASSERT_TRUE(texture);
    texture->CreateDeviceTextureDefault();
    cMaterial material;
    material.Load("shaders/materials/band.mat", texture);

    // From x = 10 to x = -10 at depth 20, which the screen shows from pixel 200 to 600; 8 units across.
    cCameraView camera;
    camera.m_Projection = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, -0.01f, 0}};
    const cBatchPoint band[] = {{{10, 0, 20}, ArgbWhite, 4, 0}, {{-10, 0, 20}, ArgbWhite, 4, 1}};
    DrawBatch(band, camera, &material);

    const cPicture picture = TakePicture("textured-ribbon");
    EXPECT_TRUE(IsColor(picture.At(300, 300), frgba(LEFT), 3)) << "the first half of the picture by the first point";
    EXPECT_TRUE(IsColor(picture.At(500, 300), Lerp(frgba(ArgbBlack), frgba(RIGHT), frgba(RIGHT).a), 3));
    EXPECT_EQ(picture.At(300, 242), ArgbBlack) << "the transparent rows along the edges";
    EXPECT_EQ(picture.At(300, 358), ArgbBlack);
}
} // namespace
