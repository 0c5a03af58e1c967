#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Trader.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <cmath>

using Testing::cGroupStage;

namespace
{
struct TraderTest : testing::Test
{
    TraderTest()
    {
        for (const auto& [name, extra] : {std::pair{"Merchant", ""}, std::pair{"Clipper", "    Interstellar = 1\n"}})
        {
            std::string type = Testing::ReadFile("game_inf/bases/Fighter.inf");
            type.replace(type.find("[Fighter]"), 9, std::string("[") + name + "]");
            type.replace(type.find("ClassID = 51"), 12, "ClassID = 52");
            type.insert(type.rfind('}'), extra);
            Testing::WriteFile(std::string("game_inf/bases/") + name + ".inf", type);
        }
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetSolarSystemID(0);
        stage.GetWorld().m_SolarSystems.assign(1, system);
        // Trade needs a relation other than war.
        stage.Red().SetRelation(stage.Blue(), RELATION_NEUTRAL, true);
        cGameParameters::Get().Trader_Min_Money = 200;
        cGameParameters::Get().Trader_Max_Money = 200;
    }

    cTrader& MakeTrader(const char* type)
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, type);
        return *KindCast<cTrader>(group.GetFirstShip());
    }

    cPlanet& MakePlanet(const tVec3<float>& position, cEmpire& owner, float population)
    {
        cPlanet& planet = stage.MakePlanet(position, 100);
        planet.SetOwner(&owner);
        planet.m_Population = population;
        return planet;
    }

    cGroupStage stage;
};
} // namespace

TEST_F(TraderTest, ShuttlesBetweenPopulatedPlanetsAndIsPaidByTheDistanceAtEachStop)
{
    cPlanet& east = MakePlanet({6000, 0, 0}, stage.Blue(), 10);
    cPlanet& north = MakePlanet({0, 6000, 0}, stage.Blue(), 10);
    MakePlanet({-3000, 0, 0}, stage.Blue(), 0);    // nobody lives there
    MakePlanet({0, -3000, 0}, stage.Nobody(), 10); // nobody's
    cTrader& trader = MakeTrader("Merchant");
    const float tech = (stage.Red().GetTechLevel() + 3) / 4;

    ASSERT_TRUE(stage.AdvanceUntil(3, [&] { return trader.m_State == 1; }));
    cSpaceEntity* first = trader.m_Target;
    ASSERT_TRUE(first == &east || first == &north);
    const float distance = trader.m_DistanceMultiplier;
    // The stop lies below the planet, by its size and the stand-off.
    const float below = first->m_CachedSize + cGameParameters::Get().Trader_Planet_Distance;
    EXPECT_NEAR(distance, std::hypot(6000.0f, below) / cGameParameters::Get().Trader_Standard_Distance, 1e-4f);
    const float morale = KindCast<cPlanet>(first)->m_Morale;

    ASSERT_TRUE(stage.AdvanceUntil(200, [&] { return trader.m_State == 0; }));
    EXPECT_FLOAT_EQ(stage.Red().m_TradersIncome, 200 * distance * tech);
    EXPECT_FLOAT_EQ(trader.m_DistanceMultiplier, 0) << "paid: the distance starts again";
    EXPECT_GT(KindCast<cPlanet>(first)->m_Morale, morale) << "a local trader cheers the planet up";

    ASSERT_TRUE(stage.AdvanceUntil(15, [&] { return trader.m_State == 1; }));
    EXPECT_EQ(trader.m_Target, first == &east ? &north : &east) << "never the planet it just left";
}

TEST_F(TraderTest, WithItsOnlyPlanetJustVisitedItStaysAndKeepsItsTarget)
{
    cPlanet& only = MakePlanet({3000, 0, 0}, stage.Blue(), 10);
    cTrader& trader = MakeTrader("Merchant");
    ASSERT_TRUE(stage.AdvanceUntil(200, [&] { return trader.m_State == 1; }));
    ASSERT_TRUE(stage.AdvanceUntil(200, [&] { return trader.m_State == 0; }));
    stage.Advance(30);
    EXPECT_EQ(trader.m_State, 0);
    EXPECT_EQ(trader.m_Target, &only);
}

TEST_F(TraderTest, AnInterstellarTraderJumpsTowardsAlliesAndEarnsResearch)
{
    auto [near, far] = stage.MakeJumpNodes({2000, 0, 0}, 2, {0, 0, 0});
    // The way through lies in no real solar system; the far side is one.
    std::vector<cSolarSystem*>& systems = stage.GetWorld().m_SolarSystems;
    systems.resize(cGroupStage::HYPERSPACE + 1, nullptr);
    systems[cGroupStage::HYPERSPACE] = ProductsNamed<cSolarSystem>("HyperSpace").First();
    systems[cGroupStage::HYPERSPACE]->m_Real = false;
    systems[2] = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
    systems[2]->SetSolarSystemID(2);
    cPlanet& home = MakePlanet({5000, 0, 0}, stage.Red(), 10);
    home.SetSolarSystem(2);
    cTrader& trader = MakeTrader("Clipper");
    cGroup& group = *trader.GetGroup();
    stage.Red().m_ResearchPoints = 0;

    ASSERT_TRUE(stage.AdvanceUntil(3, [&] { return trader.m_State == 1; }));
    EXPECT_EQ(trader.m_Target, near) << "the near node, as no planet of this system is worth a visit";
    ASSERT_TRUE(stage.AdvanceUntil(120, [&] { return group.GetSolarSystemID() == cGroupStage::HYPERSPACE; }));
    ASSERT_TRUE(stage.AdvanceUntil(10, [&] { return trader.m_State == 2; })) << "on the way through it waits";
    EXPECT_EQ(trader.GetSolarSystemID(), cGroupStage::HYPERSPACE);
    EXPECT_EQ(stage.Red().m_ResearchPoints, 0);
    ASSERT_TRUE(stage.AdvanceUntil(30, [&] { return trader.m_State == 0; }));
    EXPECT_EQ(group.GetSolarSystemID(), 2);
    EXPECT_GT(stage.Red().m_ResearchPoints, 0) << "its own planet lies beyond the node";
    EXPECT_LE(stage.Red().m_ResearchPoints, 50 * (stage.Red().GetTechLevel() + 3) / 4);
}
