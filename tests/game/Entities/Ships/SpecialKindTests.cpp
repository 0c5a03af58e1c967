#include "COMMON/Datatypes/FloatToInt.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/ResBase.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
struct SpecialKindTest : testing::Test
{
    SpecialKindTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
        cShipStage::WriteType("Mint", cShipStage::ShipType(3, {{"Money", "50"}, {"LevelMultiplier2", "2.5"}}), 55);
        cShipStage::WriteType("Pulser", cShipStage::ShipType(1, {{"MinDamage", "30"}, {"MaxDamage", "30"}}), 58);
    }

    cShipStage stage;
};
} // namespace

TEST_F(SpecialKindTest, AResourceBasePaysByItsGroupsRankEverySecondTickWhileDeployed)
{
    cGroup& bases = stage.MakeFleet("Mint", stage.Red(), 1);
    bases.SetRank(2);
    auto& base = *KindCast<cResBase>(bases.GetFirstShip());
    stage.StartScenario();
    const float before = stage.Red().m_Money;
    stage.Advance(4);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, before) << "not deployed: the countdown runs, nothing is paid";
    base.SetDeployed(true);
    stage.Advance(4);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, before + 2 * 50 * 2.5f) << "two payments of Money times the rank's factor";
}

TEST_F(SpecialKindTest, ADeployedEMPProbeStrikesEveryEnemyGroupInItsRadarEachSecond)
{
    cGroup& probe = stage.MakeFleet("Pulser", stage.Red(), 1);
    cGroup& near = stage.MakeFleet("Cruiser", stage.Blue(), 2, {1000, 0, 0});
    cGroup& friendly = stage.MakeFleet("Cruiser", stage.Green(), 1, {500, 0, 0});
    cGroup& far = stage.MakeFleet("Cruiser", stage.Blue(), 1, {9000, 0, 0});
    cGameParameters::Get().SpyShipSabotagePodMin = 0;
    cGameParameters::Get().SpyShipSabotagePodMax = 0;
    stage.StartScenario();
    probe.GetFirstShip()->SetDeployed(true);
    // The rank skill's hit points are in the maximum from the start, so that only the pulse changes them.
    for (cGroup* group : {&probe, &near, &friendly, &far})
        group->RecalculateModifiers();
    const float whole = near.GetMaxHP();
    for (int step = 0; step < 40 && near.GetHP() >= whole; ++step)
        stage.Advance(0.05);
    EXPECT_FLOAT_EQ(near.GetHP(), whole - FloatToInt(whole * 0.3f)) << "30 % of its hit points, shared by its ships";
    EXPECT_TRUE(near.IsInBattle());
    EXPECT_FLOAT_EQ(friendly.GetHP(), friendly.GetMaxHP()) << "an ally is spared";
    EXPECT_FLOAT_EQ(far.GetHP(), far.GetMaxHP()) << "beyond the radar";
}
