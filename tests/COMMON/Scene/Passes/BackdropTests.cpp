#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <functional>

using namespace Testing;

namespace
{
struct Backdrop : cNullGraphicsTest, cLitScene
{
    Backdrop()
    {
        WriteSkyModel("models/sky.bmod", "backdrop.mat");
        m_Sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
        m_Sky->SetScene(&m_Scene);
        Device().m_Recording = true;
    }

    ~Backdrop() override
    {
        TextureFilterMode = eTextureFiltering::AsAuthored;
        cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, 0);
    }

    /// The number of draws that the frame made.
    size_t Frame()
    {
        Draws().clear();
        DrawFrame();
        return Draws().size();
    }

    cMaterialPass& SkyPass() { return m_Sky->GetMaterial(0)->GetPasses()[0]; }

    std::unique_ptr<cSkyBox> m_Sky;
};
} // namespace

TEST_F(Backdrop, AStillSkyIsDrawnTwiceAndThenPutBack)
{
    const size_t drawn = Frame();
    ASSERT_GT(drawn, 0u);
    EXPECT_EQ(Frame(), drawn);

    // What the sky left is kept now; a picture that something else leaves in its place must give way to it.
    std::vector<argb> left(static_cast<size_t>(Device().Width()) * Device().Height());
    Device().ReadBackBuffer(left);
    left[1234] = argb(255, 10, 20, 30);
    Device().WriteBackBuffer(left);
    std::vector<argb> kept = left;
    kept[1234] = ArgbBlack;
    Device().WriteBackBuffer(std::vector<argb>(left.size(), argb(255, 1, 2, 3)));
    EXPECT_EQ(Frame(), 0u);

    std::vector<argb> shown(left.size());
    Device().ReadBackBuffer(shown);
    EXPECT_EQ(shown, kept);

    // Without the sky there is nothing to put back.
    m_Sky->SetHidden(true);
    Device().WriteBackBuffer(left);
    Frame();
    Device().ReadBackBuffer(shown);
    EXPECT_EQ(shown, left);
}

TEST_F(Backdrop, WhatChangesTheSkyHasItDrawnAgain)
{
    const std::vector<std::pair<const char*, std::function<void(Backdrop&)>>> changes = {
        {"a turn of the camera",
         [](Backdrop& test) {
             test.Look(Vec3Zero, {1, 10, 0});
         }},
        {"a wider view", [](Backdrop& test) { test.m_Camera.m_FieldOfView *= 1.5f, test.m_Camera.Invalidate(); }},
        {"a dimmed material", [](Backdrop& test) { test.SkyPass().TextureFactor = argb(255, 90, 90, 90); }},
        {"the player's filter", [](Backdrop&) { TextureFilterMode = eTextureFiltering::Bilinear; }},
        {"the player's texture size", [](Backdrop&) { cGfxApi::SetTextureStageState(0, eStageState::MaxMipLevel, 1); }},
        {"another back buffer", [](Backdrop&) { Device().Resize(640, 480); }},
    };
    for (const auto& [name, change] : changes)
    {
        Frame(), Frame();
        ASSERT_EQ(Frame(), 0u) << "before " << name;
        change(*this);
        EXPECT_GT(Frame(), 0u) << name;
    }
}

TEST_F(Backdrop, OnlyAStillSkyIsKept)
{
    const std::vector<std::pair<const char*, std::function<void(cMaterialPass&)>>> passes = {
        {"lit", [](cMaterialPass& pass) { pass.LightingEnable = 1; }},
        {"writing depth", [](cMaterialPass& pass) { pass.ZWriteEnable = 1; }},
        {"testing depth", [](cMaterialPass& pass) { pass.ZFunc = eCompare::LessEqual; }},
        {"fogged", [](cMaterialPass& pass) { pass.FogEnable = 1; }},
    };
    for (const auto& [name, change] : passes)
    {
        cMaterialPass& pass = SkyPass();
        const cMaterialPass former = pass;
        change(pass);
        Frame(), Frame();
        EXPECT_GT(Frame(), 0u) << name;
        pass = former;
    }

    // Nor a group where something else than a sky draws too.
    WriteSkyModel("models/ball.bmod", "backdrop.mat");
    const auto ball = cBMODLoader::Load<cStaticModel>("models/ball.bmod");
    ball->SetScene(&m_Scene);
    Frame(), Frame();
    EXPECT_GT(Frame(), 0u);
}

TEST_F(Backdrop, AKeptPictureGoesOnceTheViewMovesAndComesAgainWhenItStandsStill)
{
    const cBackdrop& backdrop = m_Scene.GetBackdrop();
    Frame(), Frame();
    ASSERT_TRUE(backdrop.IsKeeping());

    Look(Vec3Zero, {1, 10, 0});
    EXPECT_GT(Frame(), 0u);
    EXPECT_FALSE(backdrop.IsKeeping());

    EXPECT_GT(Frame(), 0u);
    EXPECT_TRUE(backdrop.IsKeeping());
    EXPECT_EQ(Frame(), 0u);

    m_Sky->SetHidden(true);
    Frame();
    EXPECT_FALSE(backdrop.IsKeeping());
}
