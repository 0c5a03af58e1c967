#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

namespace
{
TEST(SatelliteControllers, AnOwnerOfAnotherRaceGetsNoSatelliteAndThePlanetDropsTheEmptyPod)
{
    Testing::cSpaceWorld::WritePlanetBase("Fortress", R"(    [BasePods]
    {
        [Satellite]
        {
            ID = "Orbital"
            InventionID = "orbital_defence"
            pod_type = "Satellite controller"
            HumanSatellite = "Guard"
        }
    }
)");
    Testing::cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    player.m_RaceID = 0; // The placeholder race: none of the three that have satellites.
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& planet = world.AddPlanet("Home", "Terran", 0, {}, "Fortress");
    cInvention& defence = world.AddInvention("orbital_defence", player, true);
    world.StartScenario();
    planet.Colonise(&player, 500);

    planet.AddBuilding(&defence);
    ASSERT_EQ(planet.GetBuildingCount(), 1);
    const auto* controller = KindCast<cSatelliteControllerPod>(planet.GetBuildingAt(0));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetSatellite(), nullptr);
    EXPECT_FALSE(controller->IsWorking());
    EXPECT_EQ(controller->GetSatelliteHP(), 0);

    world.Advance(1.5);
    EXPECT_EQ(planet.GetBuildingCount(), 0);
}
} // namespace
