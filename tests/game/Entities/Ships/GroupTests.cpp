#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
struct GroupTest : testing::Test
{
    GroupTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3, {{"MaxGroupSize", "4"}}));
        cShipStage::WriteType("Hauler", cShipStage::ShipType(2, {{"AttackCapable", "0"}, {"JumpCapable", "0"}}));
    }

    cShipStage stage;
};
} // namespace

TEST_F(GroupTest, RemovingAShipMovesTheLastIntoItsPlaceAndAShipJoinsOneGroupOnly)
{
    cShip& a = stage.MakeShip("Cruiser", stage.Red());
    cShip& b = stage.MakeShip("Cruiser", stage.Red());
    cShip& c = stage.MakeShip("Cruiser", stage.Red());
    cGroup& group = stage.MakeGroup(stage.Red(), {&a, &b, &c});
    group.RemoveShip(&a);
    EXPECT_EQ(group.GetMembers(), (std::vector<cShip*>{&c, &b}));
    EXPECT_EQ(a.GetGroup(), nullptr);

    cGroup& other = stage.MakeGroup(stage.Red(), {&a});
    other.AddShip(&c);
    EXPECT_EQ(group.GetMembers(), (std::vector<cShip*>{&b}));
    EXPECT_EQ(c.GetGroup(), &other);
    EXPECT_EQ(group.GetFreeSlots(), 6);
}

TEST_F(GroupTest, CapabilitiesFollowTheShipsAndTheDisabledSwitch)
{
    cGroup& empty = stage.MakeGroup(stage.Blue(), {});
    EXPECT_TRUE(empty.m_JumpCapable);
    EXPECT_FALSE(empty.m_AttackCapable);
    EXPECT_TRUE(empty.IsAlive()) << "a group without ships lives until it is destroyed";
    EXPECT_EQ(empty.m_Rank, 1);
    EXPECT_TRUE(empty.m_PathFinding);
    EXPECT_TRUE(empty.m_New4AI);

    cShip& hauler = stage.MakeShip("Hauler", stage.Red());
    cGroup& group = stage.MakeGroup(stage.Red(), {&stage.MakeShip("Cruiser", stage.Red()), &hauler});
    EXPECT_TRUE(group.m_AttackCapable) << "one ship that can attack suffices";
    EXPECT_FALSE(group.m_JumpCapable) << "every ship must be able to jump";
    EXPECT_EQ(group.m_ClassSize, 3) << "the first ship's";
    group.SetDisabled(true);
    EXPECT_FALSE(group.m_AttackCapable);
    group.SetDisabled(false);
    EXPECT_TRUE(group.m_AttackCapable);
}

TEST_F(GroupTest, SizeIsHalfTheLargestExtentOfTheShips)
{
    EXPECT_EQ(stage.MakeGroup(stage.Red(), {}).GetRadius(), 1.0f);
    cGroup& pair = stage.MakeFleet("Cruiser", stage.Red(), 2, {500, 0, 0});
    pair.RecalculateSize();
    EXPECT_FLOAT_EQ(pair.GetRadius(), 50.0f);
    EXPECT_EQ(pair.GetCenterPosition(), (tVec3<float>{550, 0, 0}));
}

TEST_F(GroupTest, RankFollowsExperienceUpToTheHeroRank)
{
    struct cCase
    {
        float m_XP;
        float m_MainHeroRank;
        int m_Rank;
        float m_XPAfter;
    };
    // The limits are 0, 100, 300, 600, 1000: rank r + 1 begins at entry r.
    const cCase cases[] = {{150, 3, 2, 150}, {150, 2, 1, 99}, {650, 10, 4, 650}, {5000, 10, 5, 5000}};
    for (const cCase& c : cases)
    {
        stage.World().m_MainHeroRank = c.m_MainHeroRank;
        cGroup& group = stage.MakeGroup(stage.Red(), {});
        group.m_XP = c.m_XP;
        group.UpdateRankFromXP();
        EXPECT_EQ(group.m_Rank, c.m_Rank) << c.m_XP << " " << c.m_MainHeroRank;
        EXPECT_FLOAT_EQ(group.m_XP, c.m_XPAfter) << c.m_XP << " " << c.m_MainHeroRank;
    }
}

TEST_F(GroupTest, SetRankClampsToTheListOfLimits)
{
    struct cCase
    {
        int m_Asked;
        int m_Rank;
        float m_XP;
    };
    const cCase cases[] = {{0, 1, 0}, {3, 3, 300}, {9, 5, 1000}, {-4, 1, 0}};
    for (const cCase& c : cases)
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {});
        group.SetRank(c.m_Asked);
        EXPECT_EQ(group.m_Rank, c.m_Rank) << c.m_Asked;
        EXPECT_FLOAT_EQ(group.m_XP, c.m_XP) << c.m_Asked;
    }
}

TEST_F(GroupTest, ExperienceFromAKillIsScaledByBrillianceAndRaisesTheRank)
{
    cShip& victim = stage.MakeShip("Cruiser", stage.Blue());
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 2);
    group.OnEnemyKilled(&victim);
    EXPECT_FLOAT_EQ(group.m_XP, 50);
    group.AddXP(60);
    EXPECT_EQ(group.m_Rank, 2);
}

TEST_F(GroupTest, OnlyTheLocalPlayerHearsOfAPromotionOnceWhateverTheRanksItSpans)
{
    stage.World().m_MainHeroRank = 10;
    ResetGameUI();
    cGroup& rival = stage.MakeGroup(stage.Blue(), {});
    rival.AddXP(350);
    EXPECT_EQ(rival.m_Rank, 3);
    EXPECT_TRUE(NullGameUI().GetGeneralMessages().empty()) << "the computer player's promotions go unsaid";

    cGroup& own = stage.MakeGroup(stage.Red(), {});
    own.AddXP(350);
    EXPECT_EQ(own.m_Rank, 3);
    EXPECT_EQ(NullGameUI().GetGeneralMessages(), std::vector<CString>{"#iING_17# (1 -> 3)"});
    own.AddXP(10);
    EXPECT_EQ(NullGameUI().GetGeneralMessages().size(), 1u) << "no new rank, no new word";
    ResetGameUI();
}

TEST_F(GroupTest, AShipSectionMakesItsGroupWhichFillsUpToTheTypesGroupSize)
{
    // The level's section of a ship names its group; the group then asks for ships up to its size.
    cIASection root;
    cIASection& section = root.AddSection("Hammer");
    section.AddItem("Base", "Cruiser");
    section.AddItem("Owner", "Red");
    section.AddItem("NeededNumberOfShips", 5);
    section.AddItem("Rank", 2);
    cShip* first = KindCast<cShip>(cFactory::Get().CreateFromSection(section).release());
    ASSERT_NE(first, nullptr);
    cGroup* group = first->GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_StringID, "hammer");
    EXPECT_EQ(first->m_StringID, "s_hammer");
    EXPECT_FALSE(group->m_Name.IsEmpty()) << "a name from the name lists";
    EXPECT_EQ(group->m_Rank, 2);

    group->AddShipsFromScenario();
    EXPECT_EQ(group->GetShipCount(), 4) << "the type's MaxGroupSize of 4 bounds the 5 asked for";
    for (const cShip* ship : group->GetMembers())
        EXPECT_EQ(ship->m_StringID, "s_hammer");
    EXPECT_EQ(ProductsNamed<cGroup>("hammer").Collect().size(), 1U) << "the later ships joined the same group";
}
