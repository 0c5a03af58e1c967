#include "COMMON/Factory/Factory.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Civilian.h"
#include "game/GameLogic/World.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using Testing::cGroupStage;

namespace
{
struct CivilianTest : testing::Test
{
    CivilianTest()
    {
        std::string type = Testing::ReadFile("game_inf/bases/Fighter.inf");
        type.replace(type.find("[Fighter]"), 9, "[Trader]");
        type.replace(type.find("ClassID = 51"), 12, "ClassID = 53");
        Testing::WriteFile("game_inf/bases/Trader.inf", type);
        // The stage's own solar system, so that its jump nodes are counted.
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetSolarSystemID(0);
        stage.GetWorld().m_SolarSystems.assign(1, system);
    }

    cCivilian& Trader(int kind)
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Trader");
        auto& civilian = *KindCast<cCivilian>(group.GetFirstShip());
        civilian.m_Kind = kind;
        return civilian;
    }

    cGroupStage stage;
};
} // namespace

TEST_F(CivilianTest, VisitsAnOwnedPlanetAndWaitsThereOrLandsWhenToldTo)
{
    cPlanet& owned = stage.MakePlanet({3000, 0, 0}, 100);
    owned.SetOwner(&stage.Blue());
    stage.MakePlanet({-3000, 0, 0}, 100); // nobody's: not worth a visit
    cCivilian& civilian = Trader(cCivilian::KIND_PLANETS);
    cGroup& group = *civilian.GetGroup();

    ASSERT_TRUE(stage.AdvanceUntil(5, [&] { return civilian.m_State == cCivilian::STATE_UNDER_WAY; }));
    EXPECT_EQ(civilian.m_Target, &owned);
    ASSERT_TRUE(stage.AdvanceUntil(120, [&] { return civilian.m_State == cCivilian::STATE_WAITING; }));
    EXPECT_LT(group.GetPosition().x, 3000 + 100);
    EXPECT_GT(group.GetPosition().x, 2000) << "it went to the planet";
    EXPECT_TRUE(civilian.IsAlive()) << "without the landing order a trip just ends";

    civilian.m_ForceSelfDestroyAndLanding = true;
    civilian.OnArrival();
    EXPECT_FALSE(civilian.IsAlive()) << "the planet consumes it";
}

TEST_F(CivilianTest, WithNothingOfItsKindToSeeItLeavesThroughAJumpNode)
{
    auto [near, far] = stage.MakeJumpNodes({2000, 0, 0}, 2, {0, 0, 0});
    cCivilian& civilian = Trader(cCivilian::KIND_BATTLES);
    cGroup& group = *civilian.GetGroup();

    ASSERT_TRUE(stage.AdvanceUntil(5, [&] { return civilian.m_State == cCivilian::STATE_UNDER_WAY; }));
    EXPECT_EQ(civilian.m_Target, near);
    EXPECT_TRUE(stage.AdvanceUntil(120, [&] { return group.GetSolarSystemID() == cGroupStage::HYPERSPACE; }))
        << "no battle anywhere: the node is the only choice, and arriving there is a jump";
}

TEST_F(CivilianTest, LosingItsTargetOnTheWayItChoosesAgainAtOnce)
{
    cPlanet& first = stage.MakePlanet({3000, 0, 0}, 100);
    cPlanet& second = stage.MakePlanet({0, 3000, 0}, 100);
    first.SetOwner(&stage.Blue());
    second.SetOwner(&stage.Blue());
    cCivilian& civilian = Trader(cCivilian::KIND_PLANETS);

    ASSERT_TRUE(stage.AdvanceUntil(5, [&] { return civilian.m_State == cCivilian::STATE_UNDER_WAY; }));
    cPlanet* lost = civilian.m_Target == &first ? &first : &second;
    cPlanet* other = lost == &first ? &second : &first;
    civilian.m_Time = 0;
    lost->DeleteSelf();
    EXPECT_EQ(civilian.m_Target, other);
    EXPECT_EQ(civilian.m_State, cCivilian::STATE_UNDER_WAY);
    EXPECT_FLOAT_EQ(civilian.m_Time, 200);
    EXPECT_TRUE(stage.AdvanceUntil(120, [&] { return civilian.m_State == cCivilian::STATE_WAITING; }));
    EXPECT_LT((civilian.GetGroup()->GetPosition() - other->GetPosition()).Length(), 1000)
        << "it went to the other planet";
}

TEST_F(CivilianTest, ALandedShipIsNeverCountedAsLostEvenWhenTheLevelEndsOnItsWayDown)
{
    cPlanet& planet = stage.MakePlanet({600, 0, 0}, 100);
    // A fighter, kind 0. In the second round the record freezes on its way down, as when the level ends then.
    for (const bool freezeOnTheWay : {false, true})
    {
        SCOPED_TRACE(freezeOnTheWay);
        cShip& ship = *stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1).GetFirstShip();
        cEmpireStatistics& statistics = stage.Blue().GetStatistics();
        const int before = statistics.GetShipsLost(0);
        const int id = ship.GetID();

        ship.LandOnPlanet(planet);
        if (freezeOnTheWay)
            statistics.Finalize();
        ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return !Testing::IsFiled(id); })) << "the ship lands and goes";
        EXPECT_EQ(statistics.GetShipsLost(0), before);
    }
}
