#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Drone.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
/// A repair base with two drones at most, launched forward from its centre and docking back there.
constexpr const char* DRONES = "    [DroneController]\n    {\n        Drone = \"Drone\"\n        MaxDroneCount = 2\n"
                               "        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n"
                               "        [InDock] { StartPos = 50, 0, 0\n EndPos = 0, 0, 0 }\n    }\n";

struct DroneControllerTest : testing::Test
{
    DroneControllerTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
        cShipStage::WriteType(
            "Dock",
            cShipStage::ShipType(
                4, {{"RepairBase", "1"}, {"RepairRate", "0.01"}, {"RepairDistance", "100"}, {"MoveCapable", "0"}}) +
                DRONES);
        cShipStage::WriteType("Drone",
                              "    Class = \"Drone\"\n    Invention = \"none\"\n    Model = "
                              "\"gfx/spaceentity/ship/fighter.bmod\"\n    Selectable = 0\n    Obstacle = 0\n"
                              "    MaxHP = 10\n    XPAmount = 0\n    Attackable = 0\n    Speed = 60\n"
                              "    SpeedAcceleration = 100\n    RotateSpeed = 20\n    RollSpeed = 10\n",
                              50);
    }

    cShipStage stage;
};
} // namespace

TEST_F(DroneControllerTest, ARepairBaseSendsAtMostItsDronesAndTakesThemBackWhenRecalled)
{
    cGroup& dock = stage.MakeFleet("Dock", stage.Red(), 1);
    cGroup& damaged = stage.MakeFleet("Cruiser", stage.Red(), 3, {600, 0, 0});
    for (cShip* ship : damaged.GetMembers())
        ship->DamageHP1(50, nullptr);
    stage.StartScenario();
    cDroneController& drones = *dock.GetFirstShip()->GetDroneController();

    dock.GetFirstShip()->RepairNearbyShips(1);
    EXPECT_EQ(drones.GetActiveDroneCount(), 2) << "five asked for each of three ships, two may fly";
    const std::vector<cDrone*> out = drones.m_ActiveDrones;
    for (const cDrone* drone : out)
    {
        EXPECT_EQ(drone->GetController(), &drones);
        EXPECT_EQ(drone->GetOwner(), &stage.Red());
        EXPECT_TRUE(drone->m_Assigned);
    }

    drones.RecallAll();
    for (const cDrone* drone : out)
        EXPECT_EQ(drone->m_State, cDrone::STATE_RETURNING);
    // Each drone reaches the approach point of its dock, then the dock itself.
    for (cDrone* drone : out)
    {
        drone->GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
        EXPECT_EQ(drone->m_TargetPos, (tVec3<float>{0, 0, 0}) + dock.GetFirstShip()->GetPosition());
        drone->GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
    }
    EXPECT_EQ(drones.m_DockedDrones.size(), 2U);
    ASSERT_NE(drones.m_DockedDrones[0], drones.m_DockedDrones[1]);
    stage.Advance(1);
    EXPECT_EQ(drones.GetActiveDroneCount(), 0);
    EXPECT_TRUE(drones.m_DockedDrones.empty()) << "docked drones are taken in at the controller's tick";
    EXPECT_TRUE(AllProducts<cDrone>().Collect().empty());
}

TEST_F(DroneControllerTest, DestroyingTheDronesLeavesNoneBehind)
{
    cGroup& dock = stage.MakeFleet("Dock", stage.Red(), 1);
    stage.StartScenario();
    cDroneController& drones = *dock.GetFirstShip()->GetDroneController();
    drones.SendDroneToPosition({0, 500, 0});
    drones.SendDroneToPosition({0, -500, 0});
    drones.SendDroneToPosition({500, 0, 0});
    EXPECT_EQ(drones.GetActiveDroneCount(), 2);
    drones.DestroyAll();
    EXPECT_EQ(drones.GetActiveDroneCount(), 0);
    EXPECT_TRUE(AllProducts<cDrone>().Collect().empty());
}
