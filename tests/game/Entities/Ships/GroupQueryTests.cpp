#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
struct GroupQueryTest : testing::Test
{
    GroupQueryTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3, {{"MaxGroupSize", "6"}}));
        cShipStage::WriteType("Miner", cShipStage::ShipType(2, {{"MineBase", "1"}, {"AttackCapable", "0"}}));
    }

    cShipStage stage;
};
} // namespace

TEST_F(GroupQueryTest, PlacingAGroupKeepsTheOffsetsOfItsShips)
{
    cShip& left = stage.MakeShip("Cruiser", stage.Red(), {10, 0, 0});
    cShip& right = stage.MakeShip("Cruiser", stage.Red(), {-10, 0, 0});
    cGroup& group = stage.MakeGroup(stage.Red(), {&left, &right});
    group.SetPosition({0, 0, 0});
    left.m_Speed = 50;
    group.PlaceAt({100, 0, 0});
    EXPECT_EQ(left.GetPosition(), (tVec3<float>{110, 0, 0}));
    EXPECT_EQ(right.GetPosition(), (tVec3<float>{90, 0, 0}));
    EXPECT_EQ(left.m_Speed, 0);
    EXPECT_EQ(group.GetController().m_CommandMode, cGroupController::STOP);
}

TEST_F(GroupQueryTest, StrengthAndReinforcementCountAgainstTheLargestGroup)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 3);
    EXPECT_FLOAT_EQ(group.GetHPPercent(), 50) << "three whole ships of six";
    group.GetShip(2)->m_UnderProduction = true;
    EXPECT_EQ(group.GetReinforcementSlots(), 4) << "a ship still being built leaves its place open";
    group.GetController().m_CommandMode = cGroupController::MOVE;
    EXPECT_EQ(group.GetReinforcementSlots(), 0) << "not while the group carries out an order";
    EXPECT_FALSE(group.CanBeReinforced());

    group.m_ProductionTarget = true;
    cGroup& single = stage.MakeFleet("Cruiser", stage.Red(), 1);
    single.m_ProductionTarget = true;
    EXPECT_FALSE(single.IsActiveForScript()) << "a production target of one ship";
    EXPECT_TRUE(group.IsActiveForScript());
}

TEST_F(GroupQueryTest, NamesUseTheInventionOnlyWithoutANameOfTheirOwn)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 1);
    group.m_Name = "";
    EXPECT_EQ(group.GetDisplayName(), "");
    EXPECT_EQ(group.GetFullName(), "Test ship - ") << "the class word, the separator and nothing";
    group.m_Name = "Alpha";
    EXPECT_EQ(group.GetDisplayName(), "Alpha");
    EXPECT_EQ(group.GetFullName(), "Test ship - Alpha");
    EXPECT_EQ(stage.MakeGroup(stage.Red(), {}).GetTypeText(), "#iC_ENTITY_35#");
}

TEST_F(GroupQueryTest, TheRadarCircleApproachesTheRadarRangeBySmallSteps)
{
    // The stage's ships see 2000; the shown range starts from what the group saw when it was made: nothing.
    cGroup& fresh = stage.MakeGroup(stage.Red(), {});
    fresh.AddShip(&stage.MakeShip("Cruiser", stage.Red()));
    const float first = fresh.GetSmoothedRadarRange();
    const float second = fresh.GetSmoothedRadarRange();
    EXPECT_FLOAT_EQ(first, 40);
    EXPECT_FLOAT_EQ(second, 40 + (2000 - 40) * 0.02f);
}

TEST_F(GroupQueryTest, AShipTellsItsOwnerWhatItDoes)
{
    cGroup& miners = stage.MakeFleet("Miner", stage.Red(), 1);
    cShip& miner = *miners.GetFirstShip();
    EXPECT_EQ(miner.GetStatusText(), "#iC_ENTITY_37#") << "a mine base that is not deployed";
    miners.GetController().m_CommandMode = cGroupController::MOVE;
    EXPECT_EQ(miner.GetStatusText(), "#iC_ENTITY_37#, #iJOB_01#");

    cGroup& enemy = stage.MakeFleet("Miner", stage.Blue(), 1);
    EXPECT_EQ(enemy.GetFirstShip()->GetStatusText(), "") << "nothing about another empire's ship";
}

TEST_F(GroupQueryTest, TheHullTextNamesTheShareOfHitPointsLeft)
{
    cShip& ship = stage.MakeShip("Cruiser", stage.Red(), {0, 0, 0});
    cGroup& group = stage.MakeGroup(stage.Red(), {&ship});
    const float most = group.GetMaxHP();
    ASSERT_GT(most, 0);
    struct sCase
    {
        float m_Share;
        const char* m_Words;
        const char* m_Percent;
    };
    for (const sCase& test :
         {sCase{1.0f, "GROUP_HP_01", "(100%)"}, sCase{0.8f, "GROUP_HP_02", "(80%)"},
          sCase{0.5f, "GROUP_HP_03", "(50%)"}, sCase{0.1f, "GROUP_HP_04", "(10%)"}, sCase{0.0f, "GROUP_HP_04", "(0%)"}})
    {
        ship.m_HP = most * test.m_Share;
        const std::string text = group.GetHPText().Str();
        EXPECT_NE(text.find(test.m_Words), std::string::npos) << text;
        EXPECT_NE(text.find(test.m_Percent), std::string::npos) << text;
    }
}
