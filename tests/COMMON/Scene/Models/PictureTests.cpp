#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <functional>
#include <tuple>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{
class ModelPicture : public cRealGraphicsTest
{
protected:
    ModelPicture() : cRealGraphicsTest(400, 300) {}

    /// Draws a frame, and keeps its picture.
    void Shoot(const std::string& name = {})
    {
        m_Stage.DrawFrame();
        m_Picture = TakePicture(name.empty() ? name : "Models." + name);
    }

    argb ColorAt(const tVec3<float>& point) const
    {
        const tVec4 pixel = m_Stage.m_Camera.Project(point);
        return m_Picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    bool IsCovered(const tVec3<float>& point) const { return !IsColor(ColorAt(point), argb(0)); }

    cManualClock m_Clock;
    cLitScene m_Stage;
    cPicture m_Picture;
};
} // namespace

TEST_F(ModelPicture, SkinsMorphsLightsAndCloudsShow)
{
    const auto model = LoadModel("models/sampler.bmod", DescribeSampler());
    model->SetScene(&m_Stage.m_Scene);
    Shoot("Rest");
    EXPECT_TRUE(IsCovered({-8, 0, 3}));
    EXPECT_FALSE(IsCovered({-11, 0, 0}) || IsCovered({7, -1.5f, 3}) || IsCovered({10, -1.5f, 1.2f}));

    const argb cloud = ColorAt({0, 0, -6}), lit = ColorAt({1.7f, -2.2f, 0.8f});
    EXPECT_TRUE(cloud.Red() > 150 && cloud.Blue() == 0);
    model->SetLightGroup(1);
    m_Stage.m_Sun.JoinGroup(1);
    Shoot();
    EXPECT_GT(lit.Red(), ColorAt({1.7f, -2.2f, 0.8f}).Red() + 5) << "The model's own lamp is red";

    model->PlayAnimation("Bend", 4000);
    model->SetMorphWeight(1, 1);
    Shoot("BentAndLeaning");
    EXPECT_TRUE(IsCovered({-11, 0, 0}) && IsCovered({10, -1.5f, 1.2f}));
    EXPECT_FALSE(IsCovered({-8, 0, 3}) || IsCovered({7, -1.5f, 3}));

    const cPixelRect bounds = m_Picture.BoundsOfAllBut(ArgbBlack);
    model->GetMaterial(0)->Load("shaders/materials/bones.mat");
    Shoot();
    EXPECT_EQ(m_Picture.BoundsOfAllBut(ArgbBlack), bounds) << "The shader bends it alike";
}

TEST_F(ModelPicture, FlareFadesBehindAnotherModel)
{
    const auto model = LoadModel("models/sampler.bmod", DescribeSampler());
    const auto wall = LoadBoxModel({3, 0.1f, 3});
    model->SetScene(&m_Stage.m_Scene);
    wall->SetPosition({0, -10, 3});
    for (const tRef<cMaterial>& material : wall->m_Materials)
        material->GetPass(0)->ColorWrite = 0;

    const auto glareAfter = [&](int frames, const std::string& name) {
        for (int frame = 1; frame <= frames; ++frame)
        {
            m_Clock.Advance(50ms);
            Shoot(frame == frames ? name : "");
        }
        return ColorAt({0.3f, 0, 6}).Red();
    };
    const int whole = glareAfter(7, "Flare");
    wall->SetScene(&m_Stage.m_Scene);
    const int fading = glareAfter(3, "FlareFading");

    EXPECT_GT(whole, 150);
    EXPECT_TRUE(fading > 0 && fading < whole / 2) << fading;
    EXPECT_EQ(glareAfter(3, ""), 0);
}

TEST_F(ModelPicture, ShipTurnsItsOutsideToTheCameraAndBlendsItsAnimations)
{
    const auto ship = LoadShipModel();
    ship->SetScene(&m_Stage.m_Scene);
    m_Stage.Look({-11, 0, 5});
    ship->BlendAnimations("Aim", 4000, "Raise", 4000, 0.5f);
    Shoot("Blended");

    EXPECT_TRUE(IsCovered({0, 2, 2.9f}));
    EXPECT_FALSE(IsCovered({0, -2, 2.9f}));
    EXPECT_GT(ColorAt({0, 0.3f, 1}).Blue(), 150) << "The sun shines on the deck, not on the inside of the keel";
}

TEST_F(ModelPicture, PlanetKeepsItsSizeOnScreenAndTheSkySurroundsTheEye)
{
    WritePlanetModel("models/planet.bmod", 300);
    const auto planet = cBMODLoader::Load<cPlanetModel>("models/planet.bmod");
    planet->m_LayerEnabled = {true, false, true, true};
    planet->SetScene(&m_Stage.m_Scene);
    m_Stage.Look({0, -1500, 0});
    Shoot("Planet");
    const cPixelRect pushed = m_Picture.BoundsOfAllBut(ArgbBlack);
    m_Stage.m_Scene.SetPlanetTrick(false);
    Shoot();
    const cPixelRect plain = m_Picture.BoundsOfAllBut(ArgbBlack);
    EXPECT_NEAR(plain.Right - plain.Left, 110, 10);
    EXPECT_NEAR(pushed.Right - pushed.Left, plain.Right - plain.Left, 5);

    WriteSkyModel("models/sky.bmod");
    const auto sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
    sky->SetScene(&m_Stage.m_Scene);
    planet->SetHidden(true);
    m_Stage.Look(Vec3Zero, Vec3UnitY);
    Shoot("Sky");
    const cPicture atHome = m_Picture;
    m_Stage.Look({512, 0, 0}, {512, 1, 0});
    Shoot();
    EXPECT_EQ(atHome.Count(ArgbBlack), 0u);
    EXPECT_TRUE(IsColor(m_Picture.At(130, 90), atHome.At(130, 90), 4));
}

TEST_F(ModelPicture, AStillSkyThatIsPutBackIsTheSameToTheBit)
{
    WriteSkyModel("models/sky.bmod", "backdrop.mat");
    const auto sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
    const auto box = LoadBoxModel();
    sky->SetScene(&m_Stage.m_Scene);
    box->SetScene(&m_Stage.m_Scene);
    m_Stage.Look({6, -20, 4});

    Shoot();
    const cPicture drawn = m_Picture;
    const size_t firstDraws = Device().CountDriverDraws();
    Shoot();
    const size_t secondDraws = Device().CountDriverDraws() - firstDraws;
    Shoot("SkyPutBack");
    const size_t thirdDraws = Device().CountDriverDraws() - firstDraws - secondDraws;

    EXPECT_LT(thirdDraws, secondDraws) << "The sky is put back, not drawn";
    EXPECT_EQ(m_Picture.Count(ArgbBlack), 0u);
    EXPECT_TRUE(m_Picture.m_Pixels == drawn.m_Pixels);
}

TEST_F(ModelPicture, AMagnifiedSkyIsTheSameToTheBitWithoutItsLevelFilter)
{
    // So wide a view that near its middle, where the texture crowds towards the pole, a texel nearly fits a pixel.
    WriteSkyModel("models/sky.bmod", "backdrop.mat");
    WriteSkyModel("models/ball.bmod", "backdrop.mat");
    const auto sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
    const auto ball = cBMODLoader::Load<cStaticModel>("models/ball.bmod");
    m_Stage.m_Camera.m_FieldOfView = DegToRad(166);
    m_Stage.m_Camera.Invalidate();
    m_Stage.Look(Vec3Zero, {0, 0.2f, 1});

    sky->SetScene(&m_Stage.m_Scene);
    Shoot("MagnifiedSky");
    const cPicture withoutFilter = m_Picture;
    sky->SetHidden(true);

    // The same ball, placed as the sky places itself, keeps its filter.
    ball->SetScale(Vec3One * 100);
    ball->SetScene(&m_Stage.m_Scene);
    Shoot();

    EXPECT_EQ(m_Picture.Count(ArgbBlack), 0u);
    EXPECT_GT(m_Picture.Count(argb(0xFF3060C0)), 0u);
    EXPECT_TRUE(m_Picture.m_Pixels == withoutFilter.m_Pixels);
}

// The view's colour clear waits for the first draw, which leaves it out where the sky covers every pixel. Over a
// picture of another colour, each frame must come out as it does after a clear of the whole view.
TEST_F(ModelPicture, AColorClearLeftOutUnderASkyLeavesTheSamePicture)
{
    constexpr argb LEFT_OVER(255, 1, 2, 3);
    const auto shoot = [&](bool clearsAtOnce) {
        Device().WriteBackBuffer(std::vector<argb>(size_t{400} * 300, LEFT_OVER));
        if (clearsAtOnce)
            cGfxApi::Clear({}, CLEAR_TARGET, ArgbBlack);
        else
            cGfxApi::ClearColorLater(ArgbBlack);
        m_Stage.m_Scene.Render();
        m_Stage.m_Scene.Draw(true, false, true, ArgbBlack);
        return TakePicture();
    };

    WriteSkyModel("models/sky.bmod", "backdrop.mat");
    WriteHoledSkyModel("models/holed.bmod");
    const auto sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
    const auto holed = cBMODLoader::Load<cSkyBox>("models/holed.bmod");
    const auto box = LoadBoxModel();
    box->SetPosition({4, 12, 0});
    box->SetScene(&m_Stage.m_Scene);
    m_Stage.Look(Vec3Zero, Vec3UnitY);
    cMaterialPass& pass = sky->GetMaterial(0)->GetPasses()[0];

    const std::vector<std::tuple<const char*, cSkyBox*, std::function<void()>, bool>> cases = {
        {"a sky around the eye", sky.get(), [] {}, false},
        {"a sky seen from elsewhere", sky.get(),
         [&] {
             m_Stage.Look({30, -20, 10}, {31, 0, 12});
         },
         false},
        {"a sky with a hole", holed.get(), [] {}, true},
        {"a blended sky", sky.get(), [&] { pass.AlphaBlendEnable = 1, pass.DestBlend = eBlend::One; }, false},
        {"no sky", nullptr, [] {}, true},
    };
    for (const auto& [name, shown, change, leavesBlack] : cases)
    {
        if (shown)
            shown->SetScene(&m_Stage.m_Scene);
        change();
        const cPicture later = shoot(false);
        const cPicture atOnce = shoot(true);
        EXPECT_TRUE(later.m_Pixels == atOnce.m_Pixels) << name;
        EXPECT_EQ(later.Count(LEFT_OVER), 0u) << name;
        EXPECT_EQ(atOnce.Count(ArgbBlack) > 0, leavesBlack) << name;
        if (shown)
            shown->SetScene(nullptr);
        m_Stage.Look(Vec3Zero, Vec3UnitY);
    }
}
