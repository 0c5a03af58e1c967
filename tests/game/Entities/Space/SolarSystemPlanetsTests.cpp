#include "COMMON/Factory/Products.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystemPlanets.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using Testing::cSpaceWorld;

namespace
{
/// Each list holds exactly the planets of its solar-system index, each once.
void ExpectListsHoldThePlanets(const char* when)
{
    for (int system = -1; system < 3; ++system)
    {
        std::vector<cPlanet*> walked;
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (planet.GetSolarSystemID() == system)
                walked.push_back(&planet);
        std::vector<cPlanet*> listed = cSolarSystemPlanets::Of(system);
        std::ranges::sort(walked);
        std::ranges::sort(listed);
        EXPECT_EQ(listed, walked) << when << ", solar system " << system;
    }
}
} // namespace

TEST(SolarSystemPlanets, EachListHoldsThePlanetsOfItsSolarSystemAsTheyComeMoveLoadAndGo)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    world.AddSolarSystem();
    world.AddPlanet("A", "Terran", 0);
    cPlanet& b = world.AddPlanet("B", "Terran", 1);
    world.AddPlanet("C", "Terran", 1);
    cPlanet& d = world.AddPlanet("D", "Terran", 0);
    world.StartScenario();
    ExpectListsHoldThePlanets("at the start");

    b.SetSolarSystem(0);
    d.SetSolarSystem(-1);
    ExpectListsHoldThePlanets("after moves");

    world.SaveAndLoad();
    ExpectListsHoldThePlanets("after a load");

    ProductsNamed<cPlanet>("A").First()->DeleteSelf();
    ExpectListsHoldThePlanets("after a planet's end");

    world.EndLevel();
    ExpectListsHoldThePlanets("at the level's end");
    for (int system = -1; system < 3; ++system)
        EXPECT_TRUE(cSolarSystemPlanets::Of(system).empty()) << system;
}
