#include "COMMON/GameEngine/TimerServer.h"
#include "game/Effects/Kinds/Billboards/JetTrail.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::FloatNear;
using testing::Pointwise;

namespace
{
constexpr float TOLERANCE = 1e-2f;

auto Are(const std::vector<float>& expected)
{
    return Pointwise(FloatNear(TOLERANCE), expected);
}

std::vector<float> GetTimes(const cJetTrail& trail)
{
    std::vector<float> times;
    for (const cJetTrailPoint& point : trail.GetPoints())
        times.push_back(point.time);
    return times;
}

class Jet : public testing::Test
{
protected:
    /// From the head on.
    struct cRibbon
    {
        std::vector<float> m_X, m_Z, m_Width, m_U, m_Red, m_Alpha;
    };

    /// It has five points, a tenth of a second apart; u is the place along the trail.
    cEffect& Play(const std::string& parameters, const std::string& tracks = Constant({"WidthFactor = 1"}))
    {
        m_Stage.m_Owner.m_Effects.StopAll();
        const std::string line = "[Line]\n{\nWidth = 0, 4\nWidth = 1, 4\nUVPos = 0, 0\nUVPos = 1, 1\n"
                                 "Color = 0, 255, 0, 0, 255\nColor = 0.5, 0, 0, 0, 255\nColor = 1, 0, 0, 0, 255\n}";
        return m_Stage.Play(MakeEffect("jet", parameters + "\nPointNum = 5\n" + WHITE_SKIN + line, tracks, 10000));
    }

    /// Takes the owner through these x, with a frame at each, and gives the ribbon of the last.
    cRibbon Fly(std::initializer_list<float> places, double secondsEach = 0.1)
    {
        std::vector<cTexturedVertex> vertices;
        for (const float x : places)
        {
            m_Stage.Advance(secondsEach);
            m_Stage.m_Owner.m_Model->SetPosition({x, 0, 0});
            const auto& draws = m_Stage.DrawFrame();
            vertices = draws.empty() ? std::vector<cTexturedVertex>() : draws[0].Vertices<cTexturedVertex>();
        }

        const mat4x4 toWorld = mat4x4(m_Stage.m_Camera.GetWorldMatrix()).Invert();
        cRibbon ribbon;
        for (size_t i = 0; i < vertices.size(); i += 2)
        {
            const tVec3<float> point = toWorld.TransformPoint((vertices[i].position + vertices[i + 1].position) / 2);
            ribbon.m_X.push_back(point.x);
            ribbon.m_Z.push_back(point.z);
            ribbon.m_Width.push_back(Distance(vertices[i].position, vertices[i + 1].position));
            ribbon.m_U.push_back(vertices[i].tu);
            ribbon.m_Red.push_back(frgba(vertices[i].color).r);
            ribbon.m_Alpha.push_back(frgba(vertices[i].color).a);
        }
        return ribbon;
    }

    cEffectStage m_Stage;
};
} // namespace

TEST(JetTrail, RecordsAStepAtATimeFillsGapsAndExpires)
{
    cJetTrail trail;
    trail.SetCapacity(5);
    trail.Follow({0, Vec3Zero}, 10);
    trail.Follow({9, {1, 0, 0}}, 10);
    EXPECT_THAT(GetTimes(trail), Are({0}));

    trail.Follow({36, {6, 0, 0}}, 10);
    EXPECT_THAT(GetTimes(trail), Are({36, 24, 12, 0}));
    EXPECT_TRUE(Near(trail.GetPoints()[1].pos, {4, 0, 0}));

    trail.Follow({70, {6, 0, 0}}, 10);
    EXPECT_THAT(GetTimes(trail), Are({36, 24})) << "standing still, it only ages";

    trail.Follow({86, {9, 0, 0}}, 10);
    EXPECT_THAT(GetTimes(trail), Are({86, 73.5f, 61, 48.5f, 36})) << "five are due, but only four fit";
}

TEST_F(Jet, LineTracksRunFromTheHeadOrFromTheTail)
{
    Play("EnableReverseLine = 0\nUVWindow = 2", Constant({"WidthFactor = 0.5", "UVOffset = 1", "RelPos = 0, 0, 3"}));
    const cRibbon forward = Fly({0, 10, 20});
    EXPECT_THAT(forward.m_X, Are({20, 10, 0}));
    EXPECT_THAT(forward.m_Z, Are({3, 3, 3}));
    EXPECT_THAT(forward.m_Width, Are({2, 2, 2}));
    EXPECT_THAT(forward.m_U, Are({1, 1.5f, 2}));
    EXPECT_THAT(forward.m_Red, Are({1, 0.5f, 0}));

    Play("");
    EXPECT_THAT(Fly({0, 10, 20}).m_U, Are({0.6f, 0.85f, 1}));
}

TEST_F(Jet, HeadTakesThePlaceOfTheOldestPointAndShortPiecesFade)
{
    Play("MinDistance = 10");
    EXPECT_THAT(Fly({0, 2, 22}).m_Alpha, Are({1, 0.2f, 0.2f}));

    const cRibbon ribbon = Fly({27}, 0.05);
    EXPECT_THAT(ribbon.m_X, Are({27, 22, 2}));
    EXPECT_THAT(ribbon.m_Alpha, Are({0.25f, 1, 0.2f}));
}

TEST_F(Jet, GameControlsItsColorWidthAndPace)
{
    cEffect& effect = Play("EnableColorControl = 1\nEnableSizeControl = 1\nEnableReverseLine = 0");
    effect.AddValue(3);
    effect.AddValue(2);
    EXPECT_TRUE(Fly({0, 10, 20}).m_X.empty()) << "it has no colour yet";

    effect.AddColor(0xFF800000);
    const cRibbon ribbon = Fly({0, 10, 20});
    EXPECT_THAT(ribbon.m_X, Are({20, 0}));
    EXPECT_THAT(ribbon.m_Width, Are({12, 12}));
    EXPECT_THAT(ribbon.m_Red, Are({0.5f, 0.25f}));

    effect.ClearValues();
    effect.AddValue(3);
    effect.AddValue(0);
    EXPECT_TRUE(Fly({30}).m_X.empty()) << "a step of no time";
}

TEST_F(Jet, FadesByTheDistanceOfItsMiddle)
{
    Play("EnableFade = 1\n[Fade]\n{\nVisibleNear = 200\n}");
    EXPECT_THAT(Fly({-10, 10}).m_Alpha, Are({0.5f, 0.5f}));
    Play("EnableFade = 1\n[Fade]\n{\nHideNear = 105\nVisibleNear = 200\n}");
    EXPECT_TRUE(Fly({-10, 10}).m_X.empty());
}

TEST_F(Jet, StartsAfreshAfterAJumpOrARestart)
{
    cEffect& effect = Play("");
    Fly({0, 10, 20});
    effect.OnOwnerMoved();
    EXPECT_THAT(Fly({-30, -20}).m_X, Are({-20, -30}));

    effect.Start(true);
    EXPECT_THAT(Fly({1, 5, 9}).m_X, Are({9, 5, 1}));

    GameTimerServer().Pause(0);
    effect.Start(true);
    EXPECT_THAT(Fly({9}, 5).m_X, Are({9, 5, 1})) << "a pause keeps it as it is";
    GameTimerServer().Resume(0);
    EXPECT_THAT(Fly({30, 40}).m_X, Are({40, 30}));
}

TEST_F(Jet, RaisesAbsurdLimitsAndNeedsNoMaterial)
{
    Play("PointNum = -4\nMinTime = 0\nMinDistance = -1\nMaterial = \"\"\nTexture = \"\"");
    EXPECT_THAT(Fly({0, 0.5f}, 0.01).m_Alpha, Are({1, 1}));
}
