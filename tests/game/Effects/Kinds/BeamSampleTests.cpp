#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "game/Effects/BaseEffect.h"
#include "tests/game/Effects/Support/BeamSamples.h"

#include <set>

using namespace Testing;

namespace
{
/// What holds for every beam, strand and field kind.
class BeamKind : public testing::TestWithParam<cBeamSample>
{
protected:
    /// A scene without lights draws no models.
    cEffect& Play(cEffectStage& stage, const std::string& firstParameters = {})
    {
        m_Sun.SetScene(&stage.m_Scene);
        return GetParam().PlayOn(stage, firstParameters);
    }

    static bool IsOneOf(const std::set<std::string>& kinds) { return kinds.contains(GetParam().m_Kind); }

private:
    cDirectionalLight m_Sun{"Sun"};
};

bool IsBlank(const cPicture& picture)
{
    return std::ranges::all_of(picture.m_Pixels, [](argb pixel) { return pixel.WithAlpha(255) == ArgbBlack; });
}
} // namespace

TEST_P(BeamKind, ShowsOnTheRealDeviceUntilItIsStopped)
{
    cEffectStage stage(cEffectStage::eDevice::Real);
    cEffect& effect = Play(stage);
    stage.MakeSheet("effect-" + GetParam().m_Kind, effect);
    const cPicture late = stage.TakePicture();
    EXPECT_FALSE(IsBlank(late));

    effect.Stop(true);
    stage.DrawFrame();
    EXPECT_TRUE(IsBlank(stage.TakePicture()));

    effect.Start(true);
    stage.AdvanceTo(effect, 0.2f);
    stage.DrawFrame();
    EXPECT_FALSE(IsBlank(stage.TakePicture()));
    EXPECT_FALSE(stage.TakePicture().m_Pixels == late.m_Pixels);
}

TEST_P(BeamKind, DrawsNothingWhileHiddenOrWithoutAScene)
{
    cEffectStage stage;
    cEffect& effect = Play(stage);
    stage.AdvanceTo(effect, 0.5f);
    EXPECT_FALSE(stage.DrawFrame().empty());

    effect.m_hidden = true;
    EXPECT_TRUE(stage.DrawFrame().empty());

    effect.m_hidden = false;
    effect.InitSubEffects();
    EXPECT_FALSE(stage.DrawFrame().empty());

    stage.m_Owner.m_Effects.SetModel(nullptr);
    EXPECT_TRUE(stage.DrawFrame().empty());
}

TEST_P(BeamKind, WaitsForItsDelayAndItsAnchors)
{
    cEffectStage stage;
    cEffect& effect = Play(stage, "Delay = 0.3\nEnableParent = 0");
    EXPECT_EQ(stage.DrawFrame().empty(), !IsOneOf({"lightning"}));

    stage.AdvanceTo(effect, 0.5f);
    effect.ClearPositions();
    EXPECT_TRUE(stage.DrawFrame().empty());
}

TEST_P(BeamKind, AbsurdCountsAreCappedAndNeverWrapTheIndices)
{
    cEffectStage stage;
    std::string counts;
    for (const char* key : {"Num", "Number", "Section", "MaxSection", "MaxPlaneNum", "MinSectionNum", "MaxSectionNum",
                            "MinRingNum", "MaxRingNum", "NoiseOctave", "UVIndex", "MaterialLayerIndex"})
        counts += std::string(key) + " = 99999999\n";
    stage.AdvanceTo(Play(stage, counts), 0.95f);

    const std::vector<cRecordedDraw>& draws = stage.DrawFrame();
    ASSERT_FALSE(draws.empty());
    const auto vertices = draws[0].Vertices<tVec3<float>>();
    EXPECT_LE(vertices.size(), 0x10000u);
    EXPECT_TRUE(std::isfinite(vertices.at(1).LengthSq()));
    if (IsOneOf({"cross", "shockwave", "scanner"}))
    {
        EXPECT_EQ(std::ranges::max(draws[0].m_Corners), vertices.size() - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BeamKind, testing::ValuesIn(GetBeamSamples()),
                         [](const auto& sample) { return sample.param.m_Kind; });

TEST(BeamKinds, TextureTrackPicksTheFrameOfASequence)
{
    for (cBeamSample sample : GetBeamSamples())
    {
        if (!std::set<std::string>{"laser", "cross", "span", "shield", "shockwave", "scanner"}.contains(sample.m_Kind))
            continue;
        cEffectStage stage;
        cDirectionalLight sun("Sun");
        sun.SetScene(&stage.m_Scene);
        sample.m_Tracks += "\nTexture = 0, 0\nTexture = 1, 2";
        cEffect& effect = sample.PlayOn(stage, "EnableTextureSeq = 1\nTexture = \"gfx/frames/1.tga\"");

        for (const auto& [t, width] : {std::pair{0.3f, 4u}, {0.55f, 1u}})
        {
            stage.AdvanceTo(effect, t);
            EXPECT_EQ(stage.DrawFrame().at(0).m_State.m_Textures[0]->Width(), width) << sample.m_Kind;
        }
    }
}
