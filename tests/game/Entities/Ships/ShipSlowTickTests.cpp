#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/GameLogic/Messages.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using Testing::cGroupStage;

namespace
{
std::vector<CString> AdvisorKeys()
{
    std::vector<CString> keys;
    for (const auto& entry : cMessages::Get().GetNormalQueue())
        keys.push_back(entry->m_Definition->m_Identifier);
    return keys;
}
} // namespace

TEST(ShipSlowTick, AMineBaseTakesWhatIsLeftOfItsAsteroidAndThenTheWholeGroupLeavesIt)
{
    cGroupStage stage;
    Testing::WriteAdvisorMessages({"ING_1"});
    auto& asteroid = *KindCast<cMineableAsteroid>(&stage.MakeAsteroid({300, 0, 0}));
    cGroup& base = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2, "MiningBase");
    for (cShip* ship : base.GetMembers())
        ship->SetDeployedNear(&asteroid);
    ASSERT_TRUE(base.m_Deployed);

    // Five a second for each ship while the stock lasts, booked for the owner and the ship.
    asteroid.m_Capacity = 1000;
    stage.Advance(0.5); // past the ticks that fall due as the group starts
    stage.Red().m_Money = 100;
    const float ore = stage.Red().m_OreMined;
    const float capacity = asteroid.m_Capacity;
    const float income = base.GetShip(0)->m_NewIncome + base.GetShip(1)->m_NewIncome;
    stage.Advance(1);
    EXPECT_FLOAT_EQ(asteroid.m_Capacity, capacity - 10);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, 110);
    EXPECT_FLOAT_EQ(base.GetShip(0)->m_NewIncome + base.GetShip(1)->m_NewIncome, income + 10);
    EXPECT_TRUE(AdvisorKeys().empty());

    // The last 2.3 go to whichever ship ticks first; the stock gone, the advisor says so and the group moves off.
    asteroid.m_Capacity = 2.3f;
    stage.Advance(1);
    EXPECT_FLOAT_EQ(asteroid.m_Capacity, 0);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, 112.3f);
    EXPECT_FLOAT_EQ(stage.Red().m_OreMined, ore + 12.3f);
    EXPECT_EQ(AdvisorKeys(), std::vector<CString>{"ING_1"});
    EXPECT_FALSE(base.m_Deployed);
    for (cShip* ship : base.GetMembers())
        EXPECT_EQ(ship->GetDeployedNear(), nullptr);
}

TEST(ShipSlowTick, AShipBelowOneHitPointDiesOnlyWhileItsOwnerHasLessThanOneCoin)
{
    struct cCase
    {
        float m_Money;
        bool m_Dies;
    };
    for (const cCase c : {cCase{0.5f, true}, cCase{1, false}})
    {
        cGroupStage stage;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
        cShip& ship = *group.GetFirstShip();
        const int id = ship.GetID();
        ASSERT_FALSE(group.IsInBattle());
        ship.m_HP = 0.5f;
        stage.Red().m_Money = c.m_Money;
        stage.Advance(1.05);
        const cShip* after = FindProductByID<cShip>(id);
        EXPECT_EQ(!after || !after->IsAlive(), c.m_Dies) << c.m_Money;
    }
}
