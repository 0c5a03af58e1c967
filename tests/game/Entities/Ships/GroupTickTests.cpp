#include "COMMON/Reflection/Events/Event.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using Testing::cShipStage;

namespace
{
struct GroupTickTest : testing::Test
{
    GroupTickTest() { cShipStage::WriteType("Cruiser", cShipStage::ShipType(3)); }

    /// The live subscriptions of `listener`'s enemy list in the holder of `enemy`.
    static int EnemySubscriptions(const cGroup& enemy, const cGroup& listener)
    {
        const cEventFunction handler = cEventFunction::Of<&cGroup::OnExistsEnemyInRadarrangeDeath>();
        int count = 0;
        for (const std::unique_ptr<cEvent>& event : enemy.GetEvents().GetEvents())
            count += !event->m_Removed && event->Calls(&listener, handler);
        return count;
    }

    cShipStage stage;
};
} // namespace

TEST_F(GroupTickTest, TheSpeedBoostGrowsWithTheDistanceToTheNearestEnemy)
{
    struct cCase
    {
        float m_Distance;
        float m_Multiplier;
    };
    // Boost from 1 at 1000 to 3 at 3000; nothing around gives the most.
    const cCase cases[] = {{500, 1}, {2000, 2}, {2500, 2.5f}, {9000, 3}};
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 1);
    cGroup& enemy = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    // Left to their computer player, the two would close in on each other.
    cGameDataHolder::Get().m_AIControllOff = true;
    stage.StartScenario();
    for (const cCase& c : cases)
    {
        enemy.PlaceAt({c.m_Distance, 0, 0});
        stage.Advance(2);
        EXPECT_FLOAT_EQ(group.m_SpeedBoostMultiplier, c.m_Multiplier) << c.m_Distance;
    }
}

TEST_F(GroupTickTest, RulesWithOneDistanceForBothEndsOfTheBoostStepAtIt)
{
    // Rules that give both ends the same distance, such as a game's rules that leave both out, made a group at that
    // very distance divide nothing by nothing: its multiplier, and the saved game, held no number.
    cGameParameters::Get().SpeedBoostMinDist = 2000;
    cGameParameters::Get().SpeedBoostMaxDist = 2000;
    const std::pair<float, float> cases[] = {{1500, 1}, {2000, 1}, {2500, 3}};
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 1);
    cGroup& enemy = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    cGameDataHolder::Get().m_AIControllOff = true;
    stage.StartScenario();
    for (const auto& [distance, multiplier] : cases)
    {
        enemy.PlaceAt({distance, 0, 0});
        stage.Advance(2);
        EXPECT_FLOAT_EQ(group.m_SpeedBoostMultiplier, multiplier) << distance;
    }
}

TEST_F(GroupTickTest, TheEnemyListHoldsOneSubscriptionPerEntryAndDropsADeadEnemy)
{
    cGroup& red = stage.MakeFleet("Cruiser", stage.Red(), 1);
    cGroup& blue = stage.MakeFleet("Cruiser", stage.Blue(), 1, {1500, 0, 0});
    cGroup& green = stage.MakeFleet("Cruiser", stage.Green(), 1, {800, 0, 0});
    stage.StartScenario();
    stage.Advance(6);
    ASSERT_EQ(red.GetEnemyInRadarRangeArray().size(), 1U) << "Green is an ally";
    EXPECT_EQ(red.GetEnemyInRadarRangeArray()[0].m_Group, &blue);
    EXPECT_FLOAT_EQ(red.GetEnemyInRadarRangeArray()[0].m_DistanceSq, 1500.0f * 1500.0f);
    EXPECT_EQ(EnemySubscriptions(blue, red), 1) << "three slow ticks rebuilt the list three times";
    EXPECT_TRUE(red.IsEnemyNear(&blue, 2000.0f * 2000.0f));
    EXPECT_FALSE(red.IsEnemyNear(&blue, 1000.0f * 1000.0f));
    EXPECT_FALSE(red.IsEnemyNear(&green, 1e12f));

    blue.DeleteSelf();
    EXPECT_TRUE(red.GetEnemyInRadarRangeArray().empty());
    stage.Advance(4);
}

TEST_F(GroupTickTest, EnemiesMetInAnotherOrderKeepOneSubscriptionEach)
{
    cGroup& red = stage.MakeFleet("Cruiser", stage.Red(), 1);
    std::vector<cGroup*> blues;
    for (int i = 0; i < 4; ++i)
        blues.push_back(&stage.MakeFleet("Cruiser", stage.Blue(), 1, {1000.0f + 200.0f * static_cast<float>(i), 0, 0}));
    cGameDataHolder::Get().m_AIControllOff = true;
    stage.StartScenario();
    stage.Advance(2);
    ASSERT_EQ(red.GetEnemyInRadarRangeArray().size(), 4U);

    // The last entry takes the place of one that goes, so the next ticks meet the others in another order than the
    // list holds them.
    cGroup* gone = red.GetEnemyInRadarRangeArray().front().m_Group;
    std::erase(blues, gone);
    gone->DeleteSelf();
    const auto subscriptionOf = [&](const cGroup* blue) {
        const auto entry = std::ranges::find(red.GetEnemyInRadarRangeArray(), blue, &cGroup::cEnemy::m_Group);
        return entry == red.GetEnemyInRadarRangeArray().end() ? nullptr : entry->m_Subscription;
    };
    std::vector<const cEvent*> before;
    for (const cGroup* blue : blues)
        before.push_back(subscriptionOf(blue));
    stage.Advance(4);
    ASSERT_EQ(red.GetEnemyInRadarRangeArray().size(), 3U);
    for (size_t i = 0; i < blues.size(); ++i)
    {
        EXPECT_EQ(EnemySubscriptions(*blues[i], red), 1) << "enemy " << i;
        EXPECT_EQ(subscriptionOf(blues[i]), before[i]) << "enemy " << i << " kept its subscription";
    }
}

TEST_F(GroupTickTest, AGroupIsSeenByItsAlliesAndByEnemiesWithinTheirRadar)
{
    cGroup& red = stage.MakeFleet("Cruiser", stage.Red(), 1);
    // Blue groups out of reach on either side of the one that comes near in the holder, which the tick asks before
    // and after it.
    stage.MakeFleet("Cruiser", stage.Blue(), 1, {-6000, 0, 0});
    cGroup& blue = stage.MakeFleet("Cruiser", stage.Blue(), 1, {5000, 0, 0});
    stage.MakeFleet("Cruiser", stage.Blue(), 1, {0, 7000, 0});
    stage.StartScenario();
    stage.Advance(2);
    EXPECT_TRUE(red.IsVisibleTo(&stage.Red()));
    EXPECT_TRUE(red.IsVisibleTo(&stage.Green()));
    EXPECT_FALSE(red.IsVisibleTo(&stage.Blue())) << "Blue's radar reaches 2000";
    blue.PlaceAt({1500, 0, 0});
    stage.Advance(2);
    EXPECT_TRUE(red.IsVisibleTo(&stage.Blue()));
    red.SetHidden(true);
    stage.Advance(2);
    EXPECT_FALSE(red.IsVisibleTo(&stage.Red())) << "hidden from everyone, its owner too";
}

TEST_F(GroupTickTest, TheDevelopersViewOfEverythingShowsTheLocalPlayerEveryGroup)
{
    const cEmpire* own = stage.World().GetOwnEmpire();
    ASSERT_NE(own, nullptr);
    cEmpire& other = own == &stage.Blue() ? stage.Red() : stage.Blue();
    cGroup& far = stage.MakeFleet("Cruiser", other, 1, {60000, 0, 0});
    stage.StartScenario();
    stage.Advance(2);
    ASSERT_FALSE(far.IsVisibleTo(own)) << "far beyond every radar";
    DebugAllViewMode = 1;
    stage.Advance(2);
    EXPECT_TRUE(far.IsVisibleTo(own)) << "the star map's switch reaches the groups' sight";
    EXPECT_TRUE(other.CanSeeInfoOf()) << "and the empire's page";
    DebugAllViewMode = 0;
}

TEST_F(GroupTickTest, TheRankSkillRaisesTheShipsHitPointsAndTheirMaximum)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 2);
    group.RecalculateModifiers();
    EXPECT_FLOAT_EQ(group.GetModifier(MODIFIER_SHIP_HP), 5);
    EXPECT_FLOAT_EQ(group.GetFirstShip()->GetMaxHP(), 105);
    group.GetShip(1)->DamageHP1(50, nullptr);
    group.SetRank(3); // each promotion rebuilds the table
    EXPECT_FLOAT_EQ(group.GetModifier(MODIFIER_SHIP_HP), 15);
    EXPECT_FLOAT_EQ(group.GetShip(0)->GetHP(), 115) << "a full ship gains the rise of the maximum";
    EXPECT_FLOAT_EQ(group.GetShip(1)->GetHP(), 65);
    EXPECT_FALSE(group.RecalculateModifiers()) << "nothing changed";
}
