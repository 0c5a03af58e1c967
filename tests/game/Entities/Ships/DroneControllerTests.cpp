#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/Mine.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/Save/GameSection.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gmock/gmock.h>

using Testing::cShipStage;

namespace
{
/// A repair base with two drones at most, launched forward from its centre and docking back there.
constexpr const char* DRONES = "    [DroneController]\n    {\n        Drone = \"Drone\"\n        MaxDroneCount = 2\n"
                               "        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n"
                               "        [InDock] { StartPos = 50, 0, 0\n EndPos = 0, 0, 0 }\n    }\n";

/// A mine layer's: its drones are mines.
constexpr const char* MINE_DRONES =
    "    [DroneController]\n    {\n        Drone = \"Mine\"\n        MaxDroneCount = 3\n"
    "        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n    }\n";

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
        cShipStage::WriteType("Layer",
                              cShipStage::ShipType(2, {{"MineDeployer", "1"}, {"MineDeployRange", "0"}}) + MINE_DRONES);
        cShipStage::WriteType("Mine",
                              "    Class = \"Mine\"\n    Invention = \"none\"\n    Model = "
                              "\"gfx/spaceentity/ship/fighter.bmod\"\n    Selectable = 0\n    Obstacle = 0\n"
                              "    MaxHP = 10\n    XPAmount = 0\n    Attackable = 0\n    Speed = 60\n"
                              "    SpeedAcceleration = 100\n    RotateSpeed = 20\n    RollSpeed = 10\n"
                              "    Damage = 40\n    MinRadius = 500\n    MaxRadius = 1000\n",
                              70);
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

TEST_F(DroneControllerTest, ALaidMineExplodesNearAnEnemyShipAndHarmsEveryShipInReach)
{
    cGroup& layers = stage.MakeFleet("Layer", stage.Red(), 1);
    stage.StartScenario();
    layers.StartDeployMines();
    stage.Advance(2);
    cMine* mine = AllProducts<cMine>().First();
    ASSERT_NE(mine, nullptr) << "the slow tick launched a mine";
    // The mine leaves its launch path for its point, and stops there.
    if (mine->m_State == cDrone::STATE_LAUNCHING)
        mine->GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
    EXPECT_EQ(mine->m_State, cDrone::STATE_WORKING);
    mine->ClearTargetPosition();
    const tVec3<float> here = mine->GetPosition();

    cGroup& enemy = stage.MakeFleet("Cruiser", stage.Blue(), 1, here + tVec3<float>{0, 300, 0});
    cGroup& far = stage.MakeFleet("Cruiser", stage.Blue(), 1, here + tVec3<float>{0, 750, 0});
    cGroup& away = stage.MakeFleet("Cruiser", stage.Blue(), 1, here + tVec3<float>{0, 5000, 0});
    stage.Advance(2);
    EXPECT_NE(mine->m_Status, cSpaceEntity::STATUS_ALIVE) << "an enemy within 500 sets it off";
    EXPECT_FLOAT_EQ(enemy.GetHP(), 60) << "full damage within MinRadius";
    EXPECT_NEAR(far.GetHP(), 80, 2) << "half of it halfway between the radii (the ship drifts a little)";
    EXPECT_FLOAT_EQ(away.GetHP(), 100);
    EXPECT_TRUE(enemy.IsInBattle());
}

TEST_F(DroneControllerTest, ALayerRemovedWithoutDyingTakesItsArmedMinesWithItAndNoneGoesOff)
{
    cGroup& layers = stage.MakeFleet("Layer", stage.Red(), 1);
    stage.StartScenario();
    layers.StartDeployMines();
    stage.Advance(6);
    const std::vector<cMine*> mines = AllProducts<cMine>().Collect();
    ASSERT_GE(mines.size(), 2U) << "mines were laid";
    for (cMine* mine : mines)
    {
        if (mine->m_State == cDrone::STATE_LAUNCHING)
            mine->GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
        mine->ClearTargetPosition();
    }
    cGroup& enemy = stage.MakeFleet("Cruiser", stage.Blue(), 1, mines.front()->GetPosition());

    // A landing or a removal from the map ends the layer this way, without its death.
    layers.GetFirstShip()->DeleteSelf();
    EXPECT_TRUE(AllProducts<cDrone>().Collect().empty()) << "the mines go with their layer";
    stage.Advance(4);
    EXPECT_FLOAT_EQ(enemy.GetHP(), 100) << "and none of them goes off";
}

TEST_F(DroneControllerTest, AFaultyDroneSectionIsRefusedWhenACarrierIsMadeNamingItsType)
{
    struct cCase
    {
        const char* m_Section;
        const char* m_Fault;
    };
    const cCase cases[] = {
        {"    [DroneController]\n    {\n        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n    }\n",
         "names no Drone"},
        {"    [DroneController]\n    {\n        Drone = \"Cruiser\"\n"
         "        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n    }\n",
         "'Cruiser', which is no drone or mine type"},
        {"    [DroneController]\n    {\n        Drone = \"Drone\"\n"
         "        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0\n SubObjectName = \"Hangar\" }\n    }\n",
         "a dock path of its DroneController names the node 'Hangar', which its model "
         "gfx/spaceentity/ship/corvette.bmod does not have"},
    };
    int number = 0;
    for (const cCase& c : cases)
    {
        const std::string type = "Carrier" + std::to_string(++number);
        cShipStage::WriteType(type, cShipStage::ShipType(3) + c.m_Section);
        try
        {
            stage.MakeFleet(type.c_str(), stage.Red(), 1);
            ADD_FAILURE() << c.m_Fault << ": no error";
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), testing::HasSubstr(type + ".inf")) << c.m_Fault;
            EXPECT_THAT(error.what(), testing::HasSubstr(c.m_Fault));
        }
    }
}

TEST_F(DroneControllerTest, MinesLaidSavedAndLoadedGoWithTheirLayerWithoutExploding)
{
    cGroup& layers = stage.MakeFleet("Layer", stage.Red(), 1);
    layers.SetStringID("layers");
    stage.StartScenario();
    layers.StartDeployMines();
    stage.Advance(6);
    ASSERT_GE(AllProducts<cMine>().Collect().size(), 2U) << "mines were laid";
    cGroup& watcher = stage.MakeFleet("Cruiser", stage.Red(), 1, {0, 200, 0});
    watcher.SetStringID("watcher");

    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, &stage.World());
    for (const bool inSpace : {true, false})
        for (cEntity* entity : AllProducts<cEntity>().Collect())
            if (cProductHolder::Get().Search(entity->GetID()) == entity &&
                (KindCast<cSpaceEntity>(entity) != nullptr) == inSpace)
                entity->DeleteSelf();
    cSaveGame::Get().Read(*image, &stage.World(), "mines");
    ASSERT_GE(AllProducts<cMine>().Collect().size(), 2U) << "the mines come back with the game";

    cGroup* loaded = ProductsNamed<cGroup>("layers").First();
    ASSERT_NE(loaded, nullptr);
    const float watcherHP = ProductsNamed<cGroup>("watcher").First()->GetHP();
    cGroup::KillAllShips(*loaded, false, nullptr);
    stage.Advance(3);
    EXPECT_TRUE(AllProducts<cMine>().Collect().empty()) << "restored mines go with their layer";
    EXPECT_FLOAT_EQ(ProductsNamed<cGroup>("watcher").First()->GetHP(), watcherHP) << "and none explodes";
}
