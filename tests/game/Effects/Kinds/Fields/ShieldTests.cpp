#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "game/Effects/Kinds/Fields/ShieldSubEffect.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/game/Effects/Support/BeamSamples.h"

using namespace Testing;

namespace
{
constexpr float CLOSE = 1e-4f;

cModel& ModelOf(const cEffect& shield)
{
    return dynamic_cast<const cShieldSubEffect&>(*shield.GetSubEffects().at(0)).GetModel();
}

class Shield : public testing::Test
{
protected:
    Shield() { WriteBeamResources(); }

    cEffect& Play(const std::string& parameters, const std::string& tracks)
    {
        return m_Stage.Play(MakeEffect("shield", parameters + "\nModel = \"models/bubble.bmod\"", tracks), {{7, 0, 0}});
    }

    cModel& AfterAFrame(const cEffect& shield)
    {
        m_Stage.DrawFrame();
        return ModelOf(shield);
    }

    argb Tint(const cEffect& shield) { return AfterAFrame(shield).GetMaterial(0)->GetPass(0)->TextureFactor; }

    cEffectStage m_Stage;
};
} // namespace

TEST_F(Shield, HangsUnderTheOwnerOrStandsAtItsAnchor)
{
    m_Stage.m_Owner.m_Model->SetPosition({0, 0, 30});
    m_Stage.m_Owner.m_Model->SetRotation(QuatFromAngles({0, 0, HalfPi}));
    const std::string tracks = "RelPos = 1, 2, 0, 0\nRotate = 1, 0, 0, 90\nSizeFactor = 1, 3, 1, 1";

    const mat4x4 attached = AfterAFrame(Play("", tracks)).GetWorldMatrix();
    EXPECT_TRUE(Near(attached.Translation(), {-2, 0, 30}, CLOSE));
    EXPECT_TRUE(Near(attached.Row(0), {-3, 0, 0}, CLOSE));

    const mat4x4 standing = AfterAFrame(Play("EnableParent = 0", tracks)).GetWorldMatrix();
    EXPECT_TRUE(Near(standing.Translation(), {7, 2, 0}, CLOSE));
    EXPECT_TRUE(Near(standing.Row(0), {0, 3, 0}, CLOSE));
}

TEST_F(Shield, VectorsPointItAndBoundItsSize)
{
    cEffect& shield = Play("EnableDirected = 1\nEnableSizeControl = 1", "SizeFactor = 1, 0.5, 0.5, 0.5");
    shield.AddVector({1, 0, 0});
    EXPECT_EQ(AfterAFrame(shield).GetScene(), nullptr);

    shield.AddVector({3, 6, 8});
    EXPECT_TRUE(Near(AfterAFrame(shield).GetWorldMatrix(), mat4x4::FromAxes({2, 0, 0}, {0, 0, -3}, {0, 4, 0}), CLOSE));
}

TEST_F(Shield, TintIsLimitedThenMultipliedByTheEffectsColourAndItsAlpha)
{
    cEffect& shield = Play("EnableColorFactor = 1\nEnableAlphaPreMul = 1", "Color = 1, 900, 255, 0, 127.5");
    shield.AddColor(0xFFFF80FF);
    EXPECT_EQ(Tint(shield), argb(0x7F7F4000));
}

TEST_F(Shield, PulsesAHundredTimesItsFrequencyHoweverOldTheGame)
{
    m_Stage.Advance(3600);
    cEffect& shield = Play("", "Color = 1, 128, 0, 0, 255\nVibrantFrequency = 1, 0.01\n"
                               "VibrantColorAmplitude = 1, 100, 0, 0, 0");

    // The phase starts from the clock, so only the way that it goes round is known.
    std::vector<float> swings;
    for (const float t : {0.0f, 0.25f, 0.5f, 0.75f})
    {
        m_Stage.AdvanceTo(shield, t);
        swings.push_back(static_cast<float>(Tint(shield).Red() - 128));
    }
    EXPECT_NEAR(std::hypot(swings[0], swings[1]), 100, 2);
    EXPECT_NEAR(swings[2], -swings[0], 2);
    EXPECT_NEAR(swings[3], -swings[1], 2);
}

TEST_F(Shield, MovesScalesAndTurnsTheChosenTextureCoordinates)
{
    cModel& model = AfterAFrame(Play("UVIndex = 1", "UVTranslate = 1, 1, 2\nUVScale = 1, 2, 3\nUVRoll = 1, 90"));

    c3dObject& mesh = GetNode<c3dObject>(model, "Bubble");
    EXPECT_TRUE(Near(mesh.GetTextureMatrix(1).TransformDirection({3, 4, 1}), {18, -8, 1}, CLOSE));
    EXPECT_EQ(mesh.GetTextureMatrix(0), IdentityMat4x4);
}

TEST_F(Shield, FadeReplacesTheTintOfAShipsMaterialAndCloudsSwirl)
{
    WriteMaterial("shaders/materials/bigship_gef3+.mat");
    cSceneBuilder scene;
    const int plating = scene.AddMaterial({.m_Name = "Plating 'bigship_gef3+.mat'", .m_BaseTexture = {"checks.tga"}});
    const int dust = scene.AddMaterial({.m_Name = "CLOUD_Dust 'cloud.mat'", .m_BaseTexture = {"puff.tga"}});
    scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box(Vec3One, plating)})});
    scene.AddNode({.m_Name = "Puff", .m_Mesh = scene.AddMesh({Shapes::Quad(4, 4, dust)})});
    WriteModel("models/ghost.bmod", scene);

    cEffect& shield = Play("Model = \"models/ghost.bmod\"\nEnableTransparency = 1\nSwirlSpeed = 2",
                           "Transparency = 1, 0.5\nColor = 1, 255, 0, 0, 255");
    EXPECT_EQ(Tint(shield), argb(0x7FFFFFFF));
    ASSERT_EQ(ModelOf(shield).GetSpriteGroups().GetCount(), 1);
    EXPECT_EQ(ModelOf(shield).GetSpriteGroups()[0]->SpinSpeed, 2);
}

TEST_F(Shield, StaysHiddenUntilStartedAndNeedsItsFileIfItNamesOne)
{
    cEffect& unnamed = m_Stage.Load(MakeEffect("shield", ""));
    unnamed.OnOwnerMoved();
    EXPECT_TRUE(ModelOf(unnamed).IsHidden());

    EXPECT_THROW(Play("Model = \"models/missing.bmod\"", ""), cException);
}
