#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

using namespace Testing;

namespace
{
constexpr float TOLERANCE = 1e-3f;

class Sprite : public testing::Test
{
protected:
    cEffect& Play(const std::string& parameters, const std::string& tracks = {}, const tVec3<float>& anchor = Vec3Zero)
    {
        m_Stage.m_Owner.m_Effects.StopAll();
        return m_Stage.Play(MakeEffect("sprite", parameters + "\n" + WHITE_SKIN, Constant({"Size = 4, 2"}) + tracks),
                            {anchor});
    }

    cDrawnQuad Draw() { return DrawQuads(m_Stage).at(0); }

    cEffectStage m_Stage;
};
} // namespace

TEST_F(Sprite, FacesTheCameraAndIsMovedByItsThreeOffsets)
{
    m_Stage.m_Owner.m_Model->SetRotation(QuatFromAngles({0, 0, HalfPi}));
    cEffect& effect = Play("EnableSizeFactor = 1",
                           Constant({"RelPos = 0, -7, 0", "ZBias = 5", "NormalBias = 3", "Roll = 90"}), {1, 0, 0});
    EXPECT_TRUE(Near(Draw().Size(), {4, 2}, TOLERANCE));

    effect.AddVector({0, 0, 2});
    effect.AddValue(3);
    const cDrawnQuad quad = Draw();
    const mat4x4& view = m_Stage.m_Camera.GetWorldMatrix();
    EXPECT_TRUE(Near(quad.Center(), {8, 5, 6}, TOLERANCE));
    EXPECT_TRUE(Near(view.TransformDirection(quad.Across()), {0, 12, 0}, TOLERANCE));
    EXPECT_TRUE(Near(view.TransformDirection(quad.Up()), {-6, 0, 0}, TOLERANCE));
}

TEST_F(Sprite, DirectedOneLiesAcrossTheVectorAndTurnsInRadians)
{
    cEffect& effect = Play("EnableDirected = 1", Constant({"ZBias = 5", "Rotate = 0, 0, 1.5708"}));
    EXPECT_TRUE(DrawQuads(m_Stage).empty());

    effect.AddVector({2, 0, 0});
    const cDrawnQuad quad = Draw();
    EXPECT_TRUE(Near(quad.Center(), {5, 0, 0}, TOLERANCE));
    EXPECT_TRUE(Near(quad.Across(), {0, 4, 0}, TOLERANCE));
    EXPECT_TRUE(Near(quad.Up(), {0, 0, 2}, TOLERANCE));
}

TEST_F(Sprite, RandomRollIsDrawnAtEachStart)
{
    cEffect& effect = Play("EnableRndRoll = 1");
    const tVec3<float> first = Draw().Across();
    EXPECT_EQ(Draw().Across(), first);
    effect.Start(true);
    EXPECT_NE(Draw().Across(), first);
}

TEST_F(Sprite, ShowsWholeTexelCellsOfTheAtlasAndWrapsAround)
{
    constexpr float THIRD = 21.0f / 64;
    const std::pair<const char*, tVec4> cases[] = {{"Texture = -3", {0, 0, THIRD, 0.5f}},
                                                   {"Texture = 0.5", {2 * THIRD, 0, 3 * THIRD, 0.5f}},
                                                   {"Texture = 0.99", {THIRD, 0.5f, 2 * THIRD, 1}},
                                                   {"Texture = 1.3", {THIRD, 0, 2 * THIRD, 0.5f}}};
    for (const auto& [track, cell] : cases)
    {
        Play("TextureNum = 5\nUVColumn = 3\nUVRow = 2", Constant({track}));
        EXPECT_EQ(Draw().Cell(), cell) << track;
    }
}

TEST_F(Sprite, ColorIsLimitedBeforeItIsPremultiplied)
{
    Play("");
    EXPECT_EQ(Draw().Color(), ArgbWhite);
    Play("EnableAlphaPreMul = 1", Constant({"Color = 255, 0, 0, 127.5", "VibrantColorOffset = 30",
                                            "VibrantColorAmplitude = 255, 255, -255, 0"}));
    EXPECT_TRUE(IsColor(Draw().Color(), 0x7F3F00));
}

TEST_F(Sprite, DrawsNothingOutOfViewOrWithoutWhatItNeeds)
{
    Play("", "", {0, 0, 70});
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    Play("").ClearPositions();
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    for (const char* parameters : {"Texture = \"\"", "Material = \"\""})
    {
        Play(parameters);
        EXPECT_TRUE(m_Stage.DrawFrame().empty()) << parameters;
    }
}

TEST(SpriteGlare, FadesWithItsTestPointOnRealTime)
{
    cEffectStage stage(cEffectStage::eDevice::Real);
    stage.Play(MakeEffect("sprite", "EnableTestPoint = 1\nFadeSpeed = 2\n" + WHITE_SKIN, Constant({"Size = 60, 60"})),
               {Vec3Zero});
    GameTimerServer().Pause(0);
    const auto brightnessAfter = [&](double seconds) {
        stage.Advance(seconds);
        stage.DrawFrame();
        return stage.TakePicture().At(180, 180).Red();
    };

    EXPECT_EQ(brightnessAfter(1), 0);
    EXPECT_NEAR(brightnessAfter(0.25), 127, 2);
    EXPECT_EQ(brightnessAfter(1), 255);

    // It covers the centre, but not the pixel that is looked at. The test of one frame shows in the next.
    stage.m_Owner.AddMesh("moon", {{-5, -20, -5}, {5, -20, -5}, {0, -20, 5}, {5, -20, -5}, {-5, -20, -5}, {0, -20, 5}});
    EXPECT_EQ(brightnessAfter(0.1), 255);
    EXPECT_NEAR(brightnessAfter(0.125), 191, 2);
    EXPECT_EQ(brightnessAfter(1), 0);
}
