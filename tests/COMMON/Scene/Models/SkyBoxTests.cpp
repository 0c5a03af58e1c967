#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <functional>

using namespace Testing;

namespace
{
/// A trilinear sky of 32 x 32 texels, seen from its middle, on a picture of 160 x 120.
struct SkyBox : cNullGraphicsTest, cLitScene
{
    SkyBox()
    {
        WriteSkyModel("models/sky.bmod", "backdrop.mat");
        m_Sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
        m_Sky->SetScene(&m_Scene);
        Look(Vec3Zero, Vec3UnitY);
        Device().m_Recording = true;
    }

    ~SkyBox() override
    {
        TextureFilterMode = eTextureFiltering::AsAuthored;
        cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, 0);
    }

    /// The level filter of each draw of a frame on a picture of that size.
    std::vector<eTextureFilter> LevelFilters(const cViewport& viewport)
    {
        Draws().clear();
        cGfxApi::SetViewport(viewport);
        DrawFrame();
        std::vector<eTextureFilter> filters;
        for (const cRecordedDraw& draw : Draws())
            filters.push_back(draw.m_State.Get<eTextureFilter>(0, eStageState::MipFilter));
        return filters;
    }

    /// Gives the sky's texture another size, as a player's texture setting or a reload may.
    void ResizeTexture(uint32_t size)
    {
        cTexture& texture = *m_Sky->GetMaterial(0)->GetPass(0)->GetLayer(0).GetTexture();
        texture.Create(size, size, 1, 0, ePixelFormat::A8R8G8B8, ePool::Managed, STORAGE_DEVICE);
    }

    std::unique_ptr<cSkyBox> m_Sky;
};
} // namespace

// Every pixel of a sky whose texels are larger than pixels takes the first level whatever the level filter says, so
// it is drawn without one; where that cannot be shown the material's filter stays.
TEST_F(SkyBox, IsDrawnWithoutLevelFilterOnlyWhereEveryPixelIsMagnified)
{
    using enum eTextureFilter;
    const cViewport picture{0, 0, 160, 120};
    const std::vector<std::tuple<const char*, cViewport, std::function<void(SkyBox&)>, eTextureFilter>> cases = {
        {"a magnified view", picture, [](SkyBox&) {}, None},
        {"a narrow picture", {0, 0, 16, 120}, [](SkyBox&) {}, Linear},
        {"a picture just wide enough", {0, 0, 32, 120}, [](SkyBox&) {}, None},
        {"a wide field of view", picture,
         [](SkyBox& test) { test.m_Camera.m_FieldOfView = DegToRad(160), test.m_Camera.Invalidate(); }, Linear},
        {"a small first level", picture, [](SkyBox&) { cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, 1); },
         Linear},
        {"the player's anisotropic filter", picture,
         [](SkyBox&) { TextureFilterMode = eTextureFiltering::Anisotropic; }, Linear},
        {"a larger texture", picture, [](SkyBox& test) { test.ResizeTexture(256); }, Linear},
        {"a texture as small as before", picture, [](SkyBox& test) { test.ResizeTexture(32); }, None},
        {"a sky stretched along its axis", picture,
         [](SkyBox& test) {
             GetNode<c3dNode>(*test.m_Sky, "Sky").SetScale({1, 1, 8});
         },
         Linear},
        {"a camera that moves and turns", picture,
         [](SkyBox& test) {
             test.Look({50, -30, 20}, {60, 0, 30});
         },
         None},
    };
    for (const auto& [name, viewport, change, expected] : cases)
    {
        SkyBox& test = *this;
        change(test);
        EXPECT_EQ(LevelFilters(viewport), std::vector{expected}) << name;
        EXPECT_EQ(State().Get<eTextureFilter>(0, eStageState::MipFilter), Linear) << name << ": set back";
        m_Camera.m_FieldOfView = DegToRad(60), m_Camera.Invalidate();
        GetNode<c3dNode>(*m_Sky, "Sky").SetScale(Vec3One);
        TextureFilterMode = eTextureFiltering::AsAuthored;
        cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, 0);
    }

    // Another model of the same mesh, placed as the sky is, is not looked at.
    WriteSkyModel("models/ball.bmod", "backdrop.mat");
    const auto ball = cBMODLoader::Load<cStaticModel>("models/ball.bmod");
    ball->SetScale(Vec3One * 100);
    ball->SetScene(&m_Scene);
    m_Sky->SetHidden(true);
    EXPECT_EQ(LevelFilters(picture), std::vector{Linear});
}

// A colour clear left pending for the first draw is not made where the sky is sure to draw over every pixel of it,
// and made wherever a pixel could show what was there before.
TEST_F(SkyBox, LeavesOutTheColorClearOnlyWhereItCoversTheView)
{
    constexpr argb PENDING(255, 1, 2, 3);
    const auto madeClear = [&] {
        Device().m_Clears.clear();
        Device().ClearColorLater(PENDING);
        m_Scene.Render();
        m_Scene.Draw(true, false, true, ArgbBlack);
        Device().ClearColorLater(ArgbBlack);
        Device().WillCover(); // Nothing of the next test may be left over.
        return std::ranges::any_of(Device().m_Clears, [&](const cRecordedClear& clear) {
            return (clear.m_Flags & CLEAR_TARGET) && clear.m_Color == PENDING;
        });
    };
    const auto pass = [&]() -> cMaterialPass& { return m_Sky->GetMaterial(0)->GetPasses()[0]; };
    m_Camera.m_Far = 1000;

    const std::vector<std::pair<const char*, std::function<void()>>> leftOpen = {
        {"a blended sky", [&] { pass().AlphaBlendEnable = 1, pass().DestBlend = eBlend::One; }},
        {"an alpha test", [&] { pass().AlphaTestEnable = 1; }},
        {"no alpha written", [&] { pass().ColorWrite = COLOR_WRITE_ALL & ~COLOR_WRITE_ALPHA; }},
        {"a depth test", [&] { pass().ZFunc = eCompare::LessEqual; }},
        {"faces culled", [&] { pass().Cull = eCull::CounterClockwise; }},
        {"a far plane within the sky", [&] { m_Camera.m_Far = 99, m_Camera.Invalidate(); }},
        {"a near plane beyond it", [&] { m_Camera.m_Near = 90, m_Camera.Invalidate(); }},
        {"a sky stretched through the far plane",
         [&] {
             GetNode<c3dNode>(*m_Sky, "Sky").SetScale({1, 1, 20});
         }},
        {"no sky", [&] { m_Sky->SetHidden(true); }},
    };
    EXPECT_FALSE(madeClear()) << "a plain sky";
    EXPECT_FALSE(madeClear()) << "a plain sky, kept";
    EXPECT_FALSE(madeClear()) << "a plain sky, put back";
    Look({50, -30, 20}, {60, 0, 30});
    EXPECT_FALSE(madeClear()) << "a camera that moves and turns";

    // Lit, so that the backdrop never puts a kept picture back in place of drawing the sky.
    pass().LightingEnable = 1;
    for (const auto& [name, change] : leftOpen)
    {
        const cMaterialPass former = pass();
        change();
        EXPECT_TRUE(madeClear()) << name;
        pass() = former;
        m_Camera.m_Far = 1000, m_Camera.m_Near = 1, m_Camera.Invalidate();
        GetNode<c3dNode>(*m_Sky, "Sky").SetScale(Vec3One);
        m_Sky->SetHidden(false);
        EXPECT_FALSE(madeClear()) << "after " << name;
    }

    m_Sky->SetHidden(true);
    WriteHoledSkyModel("models/holed.bmod");
    const auto holed = cBMODLoader::Load<cSkyBox>("models/holed.bmod");
    holed->SetScene(&m_Scene);
    EXPECT_TRUE(madeClear()) << "a sky with a hole";
}
