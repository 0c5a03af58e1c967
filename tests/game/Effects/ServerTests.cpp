#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Effects/Support/ProbeKind.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;

namespace
{
class EffectServer : public testing::Test
{
protected:
    EffectServer()
    {
        cProbe::Register();
        WriteFile("a.inf", MakeEffect("probe", {}));
    }

    void ReadType(const std::string& text)
    {
        m_Stage.m_Owner.m_Slots = cBaseEffectServer(cInfAnalyzer::FromText(text).GetRootSection());
    }

    static std::vector<tVec3<float>> PositionsOf(const cEffect& effect)
    {
        std::vector<tVec3<float>> positions;
        for (int index = 0; index < effect.GetPositionCount(); ++index)
            positions.push_back(effect.GetPositionAt(index));
        return positions;
    }

    cEffectStage m_Stage;
    cEffectServer& m_Server = m_Stage.m_Owner.m_Effects;
};

std::string Entry(const std::string& key, const std::string& lines)
{
    return "[" + key + "]\n{\n" + lines + "\n}\n";
}

TEST_F(EffectServer, StartsTheNamedSlotsAndOnlyPreparesThePreloaded)
{
    ReadType(Entry("Other", "Play = \"Flame\"\nPlay = \"Nothing\"") +
             Entry("Effects", Entry("Blank", "Effect = \"\"") + Entry("Bare", "") +
                                  Entry("Lazy", "effect = \"missing.inf\", 0.9") +
                                  Entry("Flame", "Effect = \"a.inf\"") + Entry("Flame", "Effect = \"a.inf\", 1")));
    m_Server.SetHidden(true);

    m_Server.StartAutoEffects();

    EXPECT_EQ(m_Server.FindSlot("Lazy"), 0);
    EXPECT_EQ(m_Server.FindPlayedSlot("Lazy"), NO_EFFECT_SLOT);
    EXPECT_TRUE(m_Server.IsPlaying(1) && m_Server.GetEffect(1)->m_hidden);
    EXPECT_TRUE(m_Server.GetEffect(2) && !m_Server.IsPlaying(2));
    EXPECT_THROW(m_Server.Play(0), cFileException);

    m_Server.OnOwnerMoved();
    m_Server.InitSubEffects();
    m_Server.StopStartList();
    EXPECT_EQ(cProbe::Of(*m_Server.PlayByName("Flame")).m_Calls, "init start moved init stop ");
}

TEST_F(EffectServer, WhatNamesNoSlotDoesNothing)
{
    cBaseEffectServer& slots = m_Stage.m_Owner.m_Slots;
    EXPECT_EQ(slots.AddEffectSlot("None", "", true), NO_EFFECT_SLOT);
    EXPECT_THROW(slots.AddEffectSlot("Bad", "missing.inf", true), cFileException);
    EXPECT_EQ(slots.AddEffectSlot("Ship::Mining", "a.inf", false), 0);
    m_Server.PlayAndStart(0, true);

    for (const int slot : {NO_EFFECT_SLOT, 1, m_Server.FindSlot("ship::mining")})
    {
        m_Server.StopEffect(slot, true);
        EXPECT_FALSE(m_Server.PlayAndStart(slot, true) || m_Server.IsPlaying(slot));
    }
    EXPECT_TRUE(m_Server.IsPlayingByName("Ship::Mining"));

    m_Server.StopAll();
    EXPECT_FALSE(m_Server.IsPlaying(0));
}

TEST_F(EffectServer, PresetsAreAppliedOnceAndEveryAnchorKeepsItsPlace)
{
    ReadType(Entry("Effects", Entry("Beam", R"(
        Effect = "a.inf"
        SubObject = "gun"
        Value = 2
        value = 3
        Vector = 1, 2
        Color = 255, 128, 0, 64
        String = "text"
        PosInObjectSpace = "gun", 0, 0, 1
        PosInObjectSpace = "no node", 0, 0, 2
        PosInModelSpace = 0, 0, 3
        PosInWorldSpace = 0, 0, 4
        PosInEntitySpace = "Moon", 0, 0, 5
        PosInEntitySpace = "Nobody", 0, 0, 6)")));
    const c3dNode& gun = m_Stage.m_Owner.AddDummy("Gun", {0, 1, 0});
    m_Stage.m_Owner.Model()->SetPosition({10, 0, 0});
    cTestOwner moon;
    moon.Model()->SetPosition({70, 0, 0});
    m_Stage.m_World.m_Entities["Moon"] = &moon;

    m_Server.Play(0);
    const cEffect& effect = *m_Server.Play(0);

    EXPECT_EQ(effect.GetAttachNode(), &gun);
    EXPECT_THAT(effect.GetValues(), ElementsAre(2));
    EXPECT_THAT(effect.GetVectors(), ElementsAre(tVec3<float>(1, 2, 0)));
    EXPECT_THAT(effect.GetColors(), ElementsAre(argb(0x40FF8000)));
    EXPECT_THAT(effect.GetStrings(), ElementsAre("text"));
    const std::vector<tVec3<float>> expected = {{10, 1, 1}, {10, 0, 2}, {10, 0, 3}, {0, 0, 4}, {70, 0, 5}, {0, 0, 6}};
    EXPECT_EQ(PositionsOf(effect), expected);
}

TEST_F(EffectServer, NewModelTakesOverThePresetAnchorsThatAreLeft)
{
    ReadType(Entry("Effects", Entry("Beam", "Effect = \"a.inf\"\nPosInObjectSpace = \"gun\", 0, 0, 1")));
    cEffect& effect = *m_Server.Play(0);
    cTestOwner refit;
    refit.AddDummy("Gun", {5, 0, 0});

    m_Server.SetModel(refit.Model());
    EXPECT_THAT(PositionsOf(effect), ElementsAre(tVec3<float>(5, 0, 1)));

    effect.ClearPositions();
    effect.AddPosition<Effect::cPosWorldSpace>(Vec3One);
    m_Stage.m_Owner.ReplaceModel();
    EXPECT_THAT(PositionsOf(effect), ElementsAre(Vec3One));
}
} // namespace
