#include "game/AI/AIPlanet.h"

#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
int Subscriptions(const cGroup& target, const cAIPlanet& ai)
{
    int count = 0;
    for (const auto& event : target.GetEvents().GetEvents())
        count += !event->m_Removed && event->m_CallBack->m_Target == &ai;
    return count;
}

TEST(PlanetComputerPlayer, ATargetLeavesEveryListThatHoldsItWhenItChangesForTheOwner)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({0, 0, 0}, 500);
    planet.GetOwnerRef() = &stage.Red();
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {3000, 0, 0}, 1);
    cAIPlanet& ai = *planet.GetAIPlanet();

    ai.AddTargetEntityCannon(&enemy);
    ai.AddTargetEntityTurret(&enemy);
    EXPECT_EQ(Subscriptions(enemy, ai), 2);

    // A change that concerns another empire leaves the lists alone.
    enemy.FireChanged(stage.Blue().m_EmpireID);
    EXPECT_EQ(ai.m_TargetEntityCannonArray.size(), 1u);

    enemy.FireChanged(stage.Red().m_EmpireID);
    EXPECT_TRUE(ai.m_TargetEntityCannonArray.empty());
    EXPECT_TRUE(ai.m_TargetEntityTurretArray.empty());
    EXPECT_EQ(Subscriptions(enemy, ai), 0);

    ai.AddTargetEntityBlaster(&enemy);
    ai.ResetForNewOwner();
    EXPECT_TRUE(ai.m_TargetEntityBlasterArray.empty());
    EXPECT_EQ(Subscriptions(enemy, ai), 0);
}

TEST(PlanetComputerPlayer, APlanetWithoutAnOwnerTakesNoTarget)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({0, 0, 0}, 500);
    planet.GetOwnerRef() = nullptr;
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {3000, 0, 0}, 1);
    planet.GetAIPlanet()->AddTargetEntityCannon(&enemy);
    EXPECT_TRUE(planet.GetAIPlanet()->m_TargetEntityCannonArray.empty());
}
} // namespace
