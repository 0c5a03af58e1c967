#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/MaterialServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"
#include "COMMON/Scene/Sprites/QuadCorners.h"
#include "COMMON/System/Logs.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace
{

const std::string GLOW = "Texture = \"glow.tga\"\nMaterial = \"add.mat\"\n";

/// A flare of radius 10 whose node stands at (-30, 100, 15): a core, a halo, and a ghost across the centre.
struct cFlareStage : cStage
{
    cFlareStage()
    {
        Testing::WriteTga("gfx/textures/flare/glow.tga", 64, 64, [](int x, int y) {
            const auto level = static_cast<int>(255 - 8 * std::min(31.8, std::hypot(x - 31.5, y - 31.5)));
            return argb(255, level, level, level);
        });
        Testing::WriteMaterial("shaders/materials/add.mat",
                               "AlphaBlendEnable = 1\nSrcBlend = 2\nDestBlend = 2\n" + Testing::TEXTURED_PASS);
        Testing::WriteIndexedFile("effects/flares/sun.flr",
                                  "[Core]\n{\n" + GLOW + "ZTest = 1\nColor = 255, 0, 0, 255\n}\n[Halo]\n{\n" + GLOW +
                                      "Size = 3\nColor = 0, 200, 0, 255\n}\n[Ghost]\n{\n" + GLOW +
                                      "Offset = 2\nSize = 0.5\nColor = 0, 0, 200, 255\n}\n");

        const auto base = MakeRef<cBaseFlare>();
        base->Load("Effects/Flares/SUN.FLR");
        base->m_Distance = 10;
        m_Flare = &m_Node.AddElement(Testing::Instantiate<cFlare>(*base));
        m_Flare->ScaleDistance();
        m_Node.SetPosition({-30, 100, 15});
        m_Node.SetScene(&m_Scene);
    }

    void DrawFlareAfter(std::chrono::milliseconds time)
    {
        m_Clock.Advance(time);
        m_Flare->Draw(m_Camera);
        DrawFrame();
    }

    cManualClock m_Clock;
    c3dNode m_Node;
    cFlare* m_Flare = nullptr;
};

/// A quad that shows the whole of a picture, with a trilinear filter that a large quad leaves out, and added to what
/// lies behind it unless the material's name says otherwise.
void WriteAdditiveMaterial(const std::string& name, const std::string& blend = "SrcBlend = 2\nDestBlend = 2\n",
                           const std::string& address = "TextureAddressU = 3")
{
    std::string layer = Testing::TEXTURED_PASS;
    layer.replace(layer.find("Filter = 0"), 10, "Filter = 5");
    layer.replace(layer.find("TextureAddressU = 3"), 19, address);
    Testing::WriteMaterial("shaders/materials/" + name, "AlphaBlendEnable = 1\n" + blend + layer);
}

/// 16 x 16 texels, black but for a block of four and a row across, and texel (12, 1) as `corner` makes it.
void WriteSpots(argb corner = ArgbBlack)
{
    Testing::WriteTga("gfx/textures/flare/spots.tga", 16, 16, [corner](int x, int y) {
        const bool isLit = (x >= 4 && x <= 5 && y >= 3 && y <= 4) || y == 11;
        return x == 12 && y == 1 ? corner : isLit ? argb(255, 200, 150, 100) : ArgbBlack;
    });
}

struct Flare : cNullGraphicsTest, cFlareStage
{
    /// The draws of a flare of one quad of the spots, twice the flare's size, that stands at that distance.
    std::vector<cRecordedDraw> DrawSpots(const std::string& material, float distance)
    {
        Testing::WriteIndexedFile("effects/flares/spots.flr", "[Spots]\n{\nTexture = \"spots.tga\"\nMaterial = \"" +
                                                                  material + "\"\nSize = 2\n}\n");
        m_Flare->GetBase()->Load("effects/flares/spots.flr");
        m_Node.SetPosition({0, distance, 0});
        DrawFlareAfter(1s);
        Draws().clear();
        DrawFlareAfter(1s);
        std::vector<cRecordedDraw> quads;
        std::ranges::copy_if(Draws(), std::back_inserter(quads),
                             [](const cRecordedDraw& draw) { return draw.m_Primitive == ePrimitive::TriangleList; });
        return quads;
    }
};

/// Whether a bilinear filter at the centre of pixel (x, y) reads a lit texel of the spots stretched over the quad.
bool ReadsLight(const std::vector<cTexturedScreenVertex>& quad, int x, int y, bool withCorner)
{
    const auto texels = [](float pixel, float start, float end) {
        const float t = (pixel - start) / (end - start) * 16 - 0.5f;
        const int first = static_cast<int>(std::floor(t));
        return std::pair(std::clamp(first, 0, 15), std::clamp(first + 1, 0, 15));
    };
    const auto [left, right] = texels(static_cast<float>(x), quad[0].x, quad[5].x);
    const auto [top, bottom] = texels(static_cast<float>(y), quad[0].y, quad[5].y);
    const auto isLit = [&](int column, int row) {
        return (column >= 4 && column <= 5 && row >= 3 && row <= 4) || row == 11 ||
               (withCorner && column == 12 && row == 1);
    };
    return isLit(left, top) || isLit(right, top) || isLit(left, bottom) || isLit(right, bottom);
}

bool Contains(const cPixelRect& rect, int x, int y)
{
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

// Where its picture is black, an additive quad adds nothing. It is drawn as the rectangles of it that take light,
// none over another, and the texture's pixels are looked at again once they are written anew.
TEST_F(Flare, AnAdditiveQuadIsDrawnAsThePiecesThatTakeLight)
{
    WriteSpots();
    WriteAdditiveMaterial("spots.mat");
    for (const bool withCorner : {false, true})
    {
        const std::vector<cRecordedDraw> pieces = DrawSpots("spots.mat", 30);
        ASSERT_GT(pieces.size(), 1u);
        const auto quad = pieces[0].Vertices<cTexturedScreenVertex>();
        ASSERT_EQ(quad.size(), 6u);

        size_t drawn = 0;
        size_t inQuad = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
            {
                const auto holders = std::ranges::count_if(
                    pieces, [&](const cRecordedDraw& piece) { return Contains(piece.m_State.m_Scissor, x, y); });
                ASSERT_LE(holders, 1) << x << ", " << y;
                drawn += static_cast<size_t>(holders);
                if (x >= quad[0].x && x < quad[5].x && y >= quad[0].y && y < quad[5].y)
                {
                    ++inQuad;
                    ASSERT_TRUE(holders == 1 || !ReadsLight(quad, x, y, withCorner)) << x << ", " << y;
                }
            }
        EXPECT_GT(inQuad, 100'000u);
        EXPECT_LT(drawn, inQuad / 3) << "Most of the quad is black";
        EXPECT_EQ(State().m_Scissor, NO_SCISSOR);

        // The texture is written as a player's edit or a reload would, on the device.
        cLockedRect texels = pieces[0].m_State.m_Textures[0]->Lock(0, 0, 12, 1);
        std::ranges::fill(std::span(texels.Bits, 3), std::byte{40});
        pieces[0].m_State.m_Textures[0]->Unlock();
    }
}

// The pieces are cut from what the device lets through, and the scissor that was there comes back.
TEST_F(Flare, PiecesStayWithinTheScissorThatTheyFind)
{
    WriteSpots();
    WriteAdditiveMaterial("spots.mat");
    const cPixelRect leftHalf{0, 0, 400, 600};
    cGfxApi::SetScissor(leftHalf);
    const std::vector<cRecordedDraw> pieces = DrawSpots("spots.mat", 30);
    ASSERT_FALSE(pieces.empty());
    for (const cRecordedDraw& piece : pieces)
    {
        const cPixelRect& rect = piece.m_State.m_Scissor;
        EXPECT_TRUE(rect.Left >= 0 && rect.Right <= 400 && rect.Left < rect.Right) << rect.Left << " " << rect.Right;
    }
    EXPECT_EQ(State().m_Scissor, leftHalf);
    cGfxApi::SetScissor(NO_SCISSOR);
}

// A pass in which a black texel could still change a pixel, or that reads more than the first level, draws the whole
// quad.
TEST_F(Flare, AQuadIsDrawnWholeWhereABlackTexelMayStillCount)
{
    WriteSpots();
    WriteAdditiveMaterial("spots.mat");
    WriteAdditiveMaterial("blended.mat", "SrcBlend = 2\nDestBlend = 6\n");
    WriteAdditiveMaterial("wrapped.mat", "SrcBlend = 2\nDestBlend = 2\n", "TextureAddressU = 1");
    const struct
    {
        const char* m_Material;
        uint32_t m_FirstLevel;
        float m_Distance;
    } cases[] = {{"blended.mat", 0, 30}, {"wrapped.mat", 0, 30}, {"spots.mat", 1, 30}, {"spots.mat", 0, 3000}};
    for (const auto& [material, firstLevel, distance] : cases)
    {
        cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, firstLevel);
        const std::vector<cRecordedDraw> draws = DrawSpots(material, distance);
        ASSERT_EQ(draws.size(), 1u) << material << " " << firstLevel << " " << distance;
        EXPECT_EQ(draws[0].m_State.m_Scissor, NO_SCISSOR);
    }
}

TEST_F(Flare, KeepsItsAuthoredRadiusThroughCloningAndGrowsWithItsParent)
{
    EXPECT_EQ(m_Node.FindNode("sun.flr"), m_Flare);
    const cFlare& copy = m_Node.AddElement(CloneOf(*m_Flare));
    EXPECT_FLOAT_EQ(copy.GetRadius(), 10);
    m_Node.SetScale({3, 3, 3});
    EXPECT_FLOAT_EQ(copy.GetRadius(), 30);
}

TEST_F(Flare, FadesOutBesideTheViewAndGoesAtOnceWhenHiddenOrBehind)
{
    const auto fadeAfter = [&](const std::function<void()>& change) {
        m_Node.SetPosition({0, 100, 0});
        m_Node.SetFlaresHidden(false);
        DrawFlareAfter(1s);
        DrawFlareAfter(1s);
        EXPECT_EQ(m_Flare->GetFade(), 1);
        change();
        Draws().clear();
        DrawFlareAfter(50ms);
        EXPECT_EQ(Draws().empty(), m_Flare->GetFade() == 0);
        return m_Flare->GetFade();
    };
    EXPECT_EQ(fadeAfter([&] { m_Node.SetPosition({90, 100, 0}); }), 0.75f);
    EXPECT_EQ(fadeAfter([&] { m_Node.SetPosition({0, -100, 0}); }), 0);
    EXPECT_EQ(fadeAfter([&] { m_Node.SetFlaresHidden(true); }), 0);
}

TEST_F(Flare, AFaultyFileIsNamed)
{
    ErrorLog.SetEnabled(false); // As if the player went on after the report of the missing texture.
    const std::pair<std::string, std::string> cases[] = {{"Texture = \"glow.tga\"", "Material"},
                                                         {"Texture = \"none.tga\"\nMaterial = \"add.mat\"", "none.tga"},
                                                         {"Material = \"none.mat\"\n" + GLOW, "none.mat"}};
    for (const auto& [keys, fault] : cases)
    {
        const std::string path = "effects/flares/" + std::to_string(keys.size()) + ".flr";
        Testing::WriteIndexedFile(path, "[Quad]\n{\n" + keys + "\n}\n");
        EXPECT_THAT([&] { m_Flare->GetBase()->Load(path.c_str()); }, Testing::ThrowsNaming(".flr", fault));
        EXPECT_EQ(m_Flare->GetBase()->m_Quads.size(), 3u);
    }
}

// A quad at least as wide on the screen as its picture can only be magnified, which takes the first level whatever
// the level filter says; it is drawn without one, and the material's filter is back for what comes after.
TEST_F(Flare, AQuadAsLargeAsItsPictureIsDrawnWithoutLevelFilter)
{
    std::string trilinear = Testing::TEXTURED_PASS;
    trilinear.replace(trilinear.find("Filter = 0"), 10, "Filter = 5");
    Testing::WriteMaterial("shaders/materials/trilinear.mat",
                           "AlphaBlendEnable = 1\nSrcBlend = 2\nDestBlend = 2\n" + trilinear);
    Testing::WriteIndexedFile("effects/flares/glare.flr",
                              "[Glare]\n{\nTexture = \"glow.tga\"\nMaterial = \"trilinear.mat\"\nSize = 2\n}\n");
    m_Flare->GetBase()->Load("effects/flares/glare.flr");

    const auto drawnAt = [&](float distance, uint32_t firstLevel) {
        cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, firstLevel);
        m_Node.SetPosition({0, distance, 0});
        DrawFlareAfter(1s);
        Draws().clear();
        DrawFlareAfter(1s);
        EXPECT_EQ(State().Get<eTextureFilter>(0, eStageState::MipFilter), eTextureFilter::Linear);
        const cRecordedDraw& glare = Draws().back();
        const auto corners = glare.Vertices<cTexturedScreenVertex>();
        const auto [left, right] = std::ranges::minmax(corners, {}, &cTexturedScreenVertex::x);
        return std::pair(right.x - left.x, glare.m_State.Get<eTextureFilter>(0, eStageState::MipFilter));
    };

    const auto [farWidth, farFilter] = drawnAt(400, 0);
    EXPECT_LT(farWidth, 64);
    EXPECT_EQ(farFilter, eTextureFilter::Linear);
    const auto [nearWidth, nearFilter] = drawnAt(40, 0);
    EXPECT_GE(nearWidth, 64);
    EXPECT_EQ(nearFilter, eTextureFilter::None);
    EXPECT_EQ(drawnAt(40, 1).second, eTextureFilter::Linear) << "The player's texture size starts further down";
}

struct FlarePicture : cRealGraphicsTest, cFlareStage
{
    /// A frame with a dark wall at that distance, whose right edge lies just right of the flare.
    cPicture PictureWithWall(float y, std::chrono::milliseconds time, const std::string& name = {})
    {
        const argb color = 0xFF202020;
        const cColorVertex wall[] = {{{-0.6f * y, y, 0}, color},
                                     {{-0.27f * y, y, 0}, color},
                                     {{-0.6f * y, y, 0.3f * y}, color},
                                     {{-0.27f * y, y, 0.3f * y}, color}};
        auto pass = cRenderPassIndexedPrimitive::Take();
        pass->SetDrawParameters(ePrimitive::TriangleStrip, 0, 4, 2, nullptr, eIndexFormat::Index16, wall,
                                cColorVertex::FVF, sizeof(cColorVertex));
        pass->SetPassState(*cGfxApi::VertexColorPass);
        pass->m_World = IdentityMat4x4;
        pass->m_View = m_Camera.GetWorldMatrix();
        pass->m_Projection = m_Camera.GetProjection();
        m_Scene.AddRenderPass(std::move(pass));
        DrawFlareAfter(time);
        return TakePicture(name);
    }

    /// Walls side by side that leave their distance in the depth buffer, the first just beyond the near plane.
    void DrawDepths()
    {
        cGfxApi::ApplyPass(cGfxApi::VertexColorPass);
        cGfxApi::SetRenderState(eRenderState::ZEnable, eDepthMode::UseW);
        cGfxApi::SetRenderState(eRenderState::ZWriteEnable, true);
        cGfxApi::SetRenderState(eRenderState::ZFunc, eCompare::Always);
        cGfxApi::SetRenderState(eRenderState::CullMode, eCull::None);
        cGfxApi::SetTransform(eTransform::Projection, m_Camera.GetProjection());
        const float distances[] = {1.01f, 8, 80};
        for (int i = 0; i < 3; ++i)
        {
            const float rhw = 1 / (distances[i] * m_Camera.m_Near);
            const float left = 150.0f + 180 * i;
            const argb color(255, 40 * i, 30, 60);
            const cScreenVertex wall[] = {{left, 100, 0, rhw, color},
                                          {left + 150, 100, 0, rhw, color},
                                          {left, 500, 0, rhw, color},
                                          {left + 150, 500, 0, rhw, color}};
            cGfxApi::DrawVertices(ePrimitive::TriangleStrip, 2, wall);
        }
    }
};

/// 64 x 64 texels: a ring and a streak out to the edges, of colours that vary, on black.
void WriteRays()
{
    Testing::WriteTga("gfx/textures/flare/rays.tga", 64, 64, [](int x, int y) {
        const double radius = std::hypot(x - 31.5, y - 31.5);
        const bool isLit = (radius > 9 && radius < 22 && (x * 7 + y * 3) % 11 != 0) || y == 40;
        return isLit ? argb(255, (x * 37) % 256, (y * 53) % 256, (x * y) % 256) : ArgbBlack;
    });
}

TEST_F(FlarePicture, ShinesThroughItsOwnBodyAndFadesBehindAnother)
{
    const int sourceX = 244;
    const int sourceY = 222;
    const auto ghost = [&](const cPicture& picture) { return picture.At(800 - sourceX, 600 - sourceY); };

    EXPECT_TRUE(IsColor(ghost(PictureWithWall(95, 0ms)), ArgbBlack));
    const cPicture shining = PictureWithWall(95, 200ms, "flare-shining");
    EXPECT_TRUE(IsColor(ghost(shining), 0x0000C4, 8));
    EXPECT_TRUE(IsColor(shining.At(sourceX, sourceY), 0xFFE420, 8)) << "No marker is left to be seen";
    EXPECT_GT(shining.At(sourceX + 45, sourceY).Red(), 0);
    EXPECT_EQ(shining.At(sourceX + 55, sourceY).Red(), 0);

    PictureWithWall(50, 0ms);
    EXPECT_TRUE(IsColor(ghost(PictureWithWall(50, 100ms, "flare-fading")), 0x000062, 8));

    const cPicture covered = PictureWithWall(50, 100ms, "flare-covered");
    EXPECT_TRUE(IsColor(ghost(covered), ArgbBlack));
    EXPECT_TRUE(IsColor(covered.At(sourceX, sourceY), 0x202020));
    EXPECT_GT(covered.At(sourceX + 30, sourceY).Red(), 80) << "The core shows past the wall's edge";
}

// The old way, for comparison: every quad whole, with the material's depth test.
TEST_F(FlarePicture, ThePiecesOfQuadsAndQuadsOnTopAreDrawnAsTheWholeTestedQuads)
{
    WriteRays();
    WriteAdditiveMaterial("rays.mat");
    cMaterial& material =
        *cMaterialServer::Get().GetMaterial("GFX\\TEXTURES\\FLARE\\RAYS.TGA", "SHADERS\\MATERIALS\\RAYS.MAT");
    const struct
    {
        tVec2<float> m_Center;
        float m_HalfSize;
        argb m_Color;
    } quads[] = {{{400.3f, 310.7f}, 150.2f, 0xFFFFFFFF},
                 {{90.5f, 560.25f}, 230, 0xFF8040C0},
                 {{712.8f, 96.1f}, 40.4f, 0xFF20FF60},
                 {{420, 300}, 33, 0xFF602010}};

    for (const auto depth : {cFlareBatchList::eDepth::Tested, cFlareBatchList::eDepth::Ignored})
    {
        // Quads to be tested lie between the walls; those on top at the near plane.
        const float distance = depth == cFlareBatchList::eDepth::Tested ? 20 * m_Camera.m_Near : m_Camera.m_Near;
        size_t draws = 0;
        const auto frame = [&](const std::function<void(const tVec4&)>& draw) {
            cGfxApi::Clear({}, CLEAR_TARGET | CLEAR_DEPTH, 0xFF302838, 1, 0);
            DrawDepths();
            const size_t before = Device().CountDriverDraws();
            draw({0, 0, depth == cFlareBatchList::eDepth::Tested ? 0.5f : 0, 1 / distance});
            cPicture picture = TakePicture();
            draws = Device().CountDriverDraws() - before;
            return picture;
        };

        const cPicture whole = frame([&](const tVec4& depthOf) {
            std::vector<cTexturedScreenVertex> vertices;
            for (const auto& [center, halfSize, color] : quads)
                for (const tVec2<float>& corner : QUAD_CORNERS)
                    vertices.push_back({center.x + (2 * corner.x - 1) * halfSize,
                                        center.y + (2 * corner.y - 1) * halfSize, depthOf.z, depthOf.w, color, corner.x,
                                        corner.y});
            material.GetPasses()[0].Apply();
            cGfxApi::SetRenderState(eRenderState::ZWriteEnable, false);
            cGfxApi::SetTextureStageState(0, eStageState::MipFilter, eTextureFilter::None);
            cGfxApi::DrawVertices(ePrimitive::TriangleList, static_cast<uint32_t>(vertices.size() / 3),
                                  vertices.data());
        });
        const size_t wholeDraws = draws;
        const cPicture pieces = frame([&](const tVec4& depthOf) {
            cFlareBatchList list(depth);
            for (const auto& [center, halfSize, color] : quads)
                list.AddQuad(material, {center.x, center.y, depthOf.z, depthOf.w}, halfSize, color);
            list.Draw();
        });

        EXPECT_EQ(wholeDraws, 1u);
        EXPECT_GT(draws, std::size(quads)) << "The quads are cut";
        EXPECT_LT(whole.Count(0xFF302838), 300'000u);
        EXPECT_TRUE(pieces.m_Pixels == whole.m_Pixels);
        if (depth == cFlareBatchList::eDepth::Ignored)
            pieces.Save("flare-pieces");
    }
}

} // namespace
