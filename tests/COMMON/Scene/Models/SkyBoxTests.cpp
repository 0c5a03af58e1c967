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
