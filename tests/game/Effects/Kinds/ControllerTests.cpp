#include "COMMON/Graphics/Materials/Material.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffectCreator.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/Controllers/OmniSubEffect.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
using cPoint = tVec3<float>;

/// It is at the crest of its swing for the whole effect.
std::string MakeShake(const std::string& radii, const std::string& amplitude = "4, 4, 4")
{
    return MakeEffect("camera", {}, radii + "\nVibrantPosAmplitude = 1, " + amplitude + R"(
                          VibrantPosOffset = 1, 90, 90, 270
                          VibrantTargetAmplitude = 1, 2, 0, 0
                          VibrantTargetOffset = 1, 90, 0, 0
                          VibrantRollAmplitude = 1, 10
                          VibrantRollOffset = 0, 90)");
}

TEST(CameraShake, FadesWithDistanceAndSteepness)
{
    const struct
    {
        const char* radii;
        cPoint eye;
        float reach, roll;
    } cases[] = {
        {"InnerRadius = 0, 100\nOuterRadius = 0, 200", {0, -50, 0}, 1, 1},
        {"InnerRadius = 0, 200\nOuterRadius = 0, 100", {0, -150, 0}, 0.5f, 0.5f},
        {"InnerRadius = 0, 100\nOuterRadius = 0, 200", {0, -120, 90}, 0.2f, 0.5f},
        {"InnerRadius = 0, 100\nOuterRadius = 0, 200", {0, -201, 0}, 0, 0},
        {"InnerRadius = 0, 128\nOuterRadius = 0, 128", {0, -128, 0}, 1, 1},
    };

    for (const auto& [radii, eye, reach, roll] : cases)
    {
        SCOPED_TRACE(eye.y);
        cEffectStage stage;
        stage.LookAt(eye, Vec3Zero);
        stage.Play(MakeShake(radii));
        stage.DrawFrame();

        EXPECT_TRUE(Near(stage.m_Camera.m_EyeOffset, cPoint(4, 4, -4) * reach));
        EXPECT_TRUE(Near(stage.m_Camera.m_TargetOffset, cPoint(2, 0, 0) * reach));
        EXPECT_NEAR(stage.m_Camera.m_RollOffset, DegToRad(10) * roll, 1e-5);
    }
}

TEST(CameraShake, StrongestWinsOnEachAxisAndHiddenOnesDoNotCount)
{
    cEffectStage stage;
    const std::string near = "InnerRadius = 0, 10\nOuterRadius = 0, 10";
    stage.Play(MakeShake(near, "0.5, -2, 0"), {stage.m_Camera.m_Eye});
    stage.Play(MakeShake(near, "-1, 1, 0"), {stage.m_Camera.m_Eye});
    stage.Play(MakeShake(near, "9, 9, 9"), {stage.m_Camera.m_Eye}).m_hidden = true;

    stage.DrawFrame();

    EXPECT_TRUE(Near(stage.m_Camera.m_EyeOffset, cPoint(-1, -2, 0)));
}

TEST(CameraShake, ShowsItsRadiiOnlyWhileSelectedAndTheServerShowsItsMarks)
{
    cEffectStage stage(cEffectStage::eDevice::Real);
    cEffect& effect =
        stage.Play(MakeEffect("camera", {}, "InnerRadius = 0, 5\nInnerRadius = 1, 25\nOuterRadius = 0, 40"));
    stage.DrawFrame();
    EXPECT_EQ(stage.TakePicture().Count(ArgbWhite), 0u);

    effect.GetDefinition().m_subEffectDefs[0]->m_selected = true;
    stage.DrawFrame();
    EXPECT_EQ(stage.TakePicture().Count(ArgbWhite), 0u) << "the editor is closed";

    effect.GetServer().SetDebugDisplay(true);
    const cPicture sheet = stage.MakeSheet("effect-camera", effect);

    EXPECT_GT(sheet.Count(ArgbWhite), 0u);
    EXPECT_GT(sheet.Count(0xFF808080), sheet.Count(ArgbWhite));
}

TEST(OmniLight, DrivesALightThatFollowsItsOwnerAndGoesWithTheInstance)
{
    cEffectStage stage(cEffectStage::eDevice::Real);
    RegisterSubEffectCreator("omni", CreatorOf<cOmniSubEffect>);
    stage.m_Owner.Model()->SetPosition({10, 0, 0});
    stage.m_Owner.Model()->SetScale({2, 2, 2});
    cEffect& effect = stage.Play(MakeEffect("omni", "EnableAmbient = 1", R"(
        RelPos = 0, 0, 0, 3
        NearRange = 0, 500
        FarRange = 0, 100
        Ambient = 0, 255, 0, 900, 255
        Diffuse = 0, 204, 51, 204, 255
        Intensity = 0, 1
        Intensity = 1, -1
        VibrantColorOffset = 0, 90
        VibrantColorAmplitude = 0, 102, 102, -51, 0)"));

    stage.AdvanceTo(effect, 0.25f);
    stage.DrawFrame();
    ASSERT_EQ(stage.m_Scene.GetFrameLights().GetCount(), 1);
    const cLight& light = *stage.m_Scene.GetFrameLights()[0];
    EXPECT_EQ(light.GetWorldPosition(), cPoint(10, 0, 6));
    EXPECT_EQ(std::pair(light.GetInnerRadius(), light.GetRange()), std::pair(100.0f, 500.0f));
    EXPECT_TRUE(Near(light.GetDiffuse().ToVec4(), tVec4(1, 0.6f, 0.6f, 1)));
    EXPECT_FLOAT_EQ(light.GetIntensity(), 0.5f);
    EXPECT_EQ(stage.m_Scene.m_AmbientColor, argb(0xFFFF00FF));

    stage.AdvanceTo(effect, 0.75f);
    stage.DrawFrame();
    EXPECT_EQ(light.GetIntensity(), 0);

    cScene elsewhere;
    stage.m_Owner.Model()->SetScene(&elsewhere);
    effect.OnOwnerMoved();
    EXPECT_EQ(light.GetScene(), &elsewhere);

    stage.m_Owner.Model()->SetScene(&stage.m_Scene);
    stage.DrawFrame();
    effect.Stop(true);
    effect.RebuildSubEffects();
    stage.DrawFrame();
    EXPECT_TRUE(stage.m_Scene.GetFrameLights().IsEmpty());
}

TEST(ParentController, HidesNodesFromStartToStopAndIgnoresTheLastKey)
{
    cEffectStage stage(cEffectStage::eDevice::Real);
    const c3dNode& wing = stage.m_Owner.AddDummy("Wing", Vec3Zero);
    const cModel& model = *stage.m_Owner.Model();
    cEffect& effect = stage.Load(MakeEffect("parentcontroller", "EnableHide = 1\nEnableParentHide = 1", R"(
        Hide = 0, 1
        Hide = 0.5, 0
        Hide = 0.8, 1
        ParentHide = 0, 0
        ParentHide = 0.9, 1
        ParentHide = 1, 0)"));
    effect.SetSubObject("Wing");

    effect.Start(true);
    EXPECT_TRUE(wing.IsHidden() && !model.IsHidden());

    stage.AdvanceTo(effect, 0.85f);
    stage.DrawFrame();
    EXPECT_TRUE(!wing.IsHidden() && !model.IsHidden());

    effect.Stop(true);
    EXPECT_TRUE(!wing.IsHidden() && model.IsHidden());
}

TEST(ParentController, TintsAndFadesEveryMaterialOnlyIfAskedTo)
{
    cEffectStage stage;
    WriteMaterial("bigship.mat");
    const auto material = MakeRef<cMaterial>();
    material->Load("bigship.mat");
    material->AddPass(cMaterialPass());
    stage.m_Owner.Model()->m_Materials = {nullptr, material};
    const std::string tracks = "[Color]\n{\nDiffuse = 0, 900, 127.5, -5, 255\nTransparency = 0, 0.5\n}";

    stage.Play(MakeEffect("parentcontroller", {}, tracks));
    EXPECT_EQ(material->GetPass(1)->TextureFactor, argb());

    stage.Play(MakeEffect("parentcontroller", "EnableDiffuse = 1", tracks));
    EXPECT_EQ(material->GetPass(1)->TextureFactor, argb(0xFFFF7F00));

    cMaterial faded = *material;
    faded.SetTransparency(0.5f);
    ASSERT_NE(faded.GetPass(0)->AlphaBlendEnable, material->GetPass(0)->AlphaBlendEnable);
    stage.Play(MakeEffect("parentcontroller", "EnableTransparency = 1", tracks));
    EXPECT_EQ(material->GetPass(0)->AlphaBlendEnable, faded.GetPass(0)->AlphaBlendEnable);
    EXPECT_EQ(material->GetPass(0)->TextureFactor, faded.GetPass(0)->TextureFactor);
}
} // namespace
