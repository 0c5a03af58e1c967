#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"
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

struct Flare : cNullGraphicsTest, cFlareStage
{
};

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
};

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

} // namespace
