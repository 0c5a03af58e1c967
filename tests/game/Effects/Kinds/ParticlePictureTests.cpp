#include "tests/game/Effects/Support/DrawnQuads.h"

using namespace Testing;

namespace
{
const std::string EMBERS = Constant({"Scale = 1, 1, 1", "MinColor = 255, 60, 10, 255", "MaxColor = 255, 200, 80, 255"});
const std::string SPARKS = EMBERS + Constant({"MinSize = 3, 3", "MaxSize = 7, 7"});
const std::string STREAKS = EMBERS + Constant({"MinSize = 3, 8", "MaxSize = 5, 16"});
const std::string SPAN = "Particle = Span\n";

/// Plays each kind on the real device, and leaves a sheet of three moments to look at.
class ParticlePicture : public testing::Test
{
protected:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 360;

    /// The effects all grow. Once stopped, they leave nothing behind.
    void Show(const std::string& name, cEffect& effect, const std::function<void(float)>& beforeFrame = {})
    {
        const cPicture sheet = m_Stage.MakeSheet("effect-" + name, effect, {0.15f, 0.5f, 0.9f}, beforeFrame);
        EXPECT_GT(CountRed(sheet, 0), 0) << name;
        EXPECT_GT(CountRed(sheet, 1), CountRed(sheet, 0)) << name;
        EXPECT_GT(CountRed(sheet, 2), CountRed(sheet, 1)) << name;

        effect.Stop(true);
        m_Stage.DrawFrame();
        EXPECT_EQ(CountRed(m_Stage.TakePicture(), 0), 0) << name;
    }

    cEffect& Play(const std::string& type, const std::string& parameters, const std::string& tracks,
                  const std::vector<tVec3<float>>& anchors = {Vec3Zero})
    {
        return m_Stage.Play(MakeEffect(type, parameters + "\n" + GLOW_SKIN, tracks), anchors);
    }

    static int CountRed(const cPicture& sheet, int frame)
    {
        int count = 0;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                const argb pixel = sheet.At(frame * (WIDTH + 1) + x, y);
                count += pixel.Red() > pixel.Blue() + 16;
            }
        }
        return count;
    }

    cEffectStage m_Stage{cEffectStage::eDevice::Real, WIDTH, HEIGHT};
};
} // namespace

TEST_F(ParticlePicture, Emitters)
{
    const std::string radii = "MinRadius = 0, 0\nMinRadius = 1, 30\nMaxRadius = 0, 4\nMaxRadius = 1, 45\n";
    const std::pair<std::string, std::string> shapes[] = {
        {"cylinder", radii + Constant({"MinHeigth = -2", "MaxHeigth = 2", "MaxTwist = 180", "Rotate = 0, -30, 0"})},
        {"sphere", radii},
        {"spray", "MaxLength = 0, 5\nMaxLength = 1, 80\nMaxRadius = 0, 1\nMaxRadius = 1, 30\n" +
                      Constant({"Rotate = 70, 0, 0", "RelPos = -30, 0, -10"})}};
    for (const auto& [type, shape] : shapes)
    {
        Show(type, Play(type, "Num = 300", SPARKS + shape));
        Show(type + "-streaks", Play(type, SPAN + "Num = 200", STREAKS + shape));
    }
}

TEST_F(ParticlePicture, Sprite)
{
    Show("sprite", Play("sprite", "",
                        "Size = 0, 10, 5\nSize = 1, 120, 50\nRoll = 0, 0\nRoll = 1, 60\n"
                        "Color = 0, 255, 220, 100, 255\nColor = 1, 255, 60, 0, 255"));
}

TEST_F(ParticlePicture, Surface)
{
    m_Stage.m_Owner.AddMesh("sail",
                            {{-45, 0, -35}, {45, 0, -35}, {0, 20, 45}, {45, 0, -35}, {-45, 0, -35}, {0, 20, 45}});
    const std::string particle =
        "[Particle]\n{\nMinDuration = 10\nMaxDuration = 20\nMaxDistance = 0, 1\nMaxDistance = 1, 6\n"
        "MinDistance = 0, 1\nMinSize = 0, 3, 3\nMaxSize = 0, 7, 7\n"
        "MinColor = 0, 255, 60, 10, 255\nMaxColor = 0, 255, 200, 80, 255\n}";
    cEffect& effect = Play("surface", "Looped = 1\nNum = 400\n" + particle, Constant({"Color = 255, 255, 255, 255"}));
    effect.SetSubObject("sail");
    effect.Start(true);
    Show("surface", effect);
}

TEST_F(ParticlePicture, Jet)
{
    const std::string line = "[Line]\n{\nWidth = 0, 10\nWidth = 1, 2\nUVPos = 0, 0.5\n"
                             "Color = 0, 255, 220, 120, 255\nColor = 1, 255, 0, 0, 0\n}";
    cEffect& effect =
        Play("jet", "MinTime = 0.02\nPointNum = 45\nEnableReverseLine = 0\n" + line, Constant({"WidthFactor = 1"}), {});
    Show("jet", effect, [this](float t) { m_Stage.m_Owner.m_Model->SetPosition({130 * t - 65, 0, 30 * Sin(7 * t)}); });
}

TEST_F(ParticlePicture, OnEllipsoid)
{
    cEffect& effect = Play("onellipsoid",
                           "MinHorizontalSection = 16\nMaxHorizontalSection = 16\n"
                           "MinVerticalSection = 16\nMaxVerticalSection = 16",
                           "Size = 0, 10, 10\nSize = 1, 220, 220\n" +
                               Constant({"UVCenter = 0.5, 0.5", "UVWindow = 1, 1", "Color = 255, 140, 40, 255"}),
                           {{42, -16, 0}, Vec3Zero});
    for (const tVec3<float>& vector : {{-0.8f, 0.6f, 0}, Vec3UnitX, Vec3UnitY, Vec3UnitZ, tVec3<float>(50, 30, 30)})
        effect.AddVector(vector);
    Show("onellipsoid", effect);
}
