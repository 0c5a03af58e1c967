#include "COMMON/Factory/Products.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Mine.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"

using Testing::cShipStage;

namespace
{
constexpr int GROUPS = 100;
constexpr int SHIPS_PER_GROUP = 5;
constexpr int MINES = 100;
constexpr int RUNS = 15;
/// The mines watch every two seconds, so each run plays a whole number of their turns.
constexpr double SECONDS_A_RUN = 10;
constexpr float SPACING = 600;
/// Far enough from every ship that no mine goes off, near enough to lie in the same solar system.
constexpr float MINEFIELD_Y = 40000;

/// A mine layer of Red whose drones are mines, every one of which may be out at once.
std::string LayerType()
{
    return cShipStage::ShipType(2, {{"MineDeployer", "1"}, {"AttackCapable", "0"}}) +
           "    [DroneController]\n    {\n        Drone = \"Mine\"\n        MaxDroneCount = " + std::to_string(MINES) +
           "\n        [OutDock] { StartPos = 0, 0, 0\n EndPos = 100, 0, 0 }\n    }\n";
}

constexpr const char* MINE_TYPE = "    Class = \"Mine\"\n    Invention = \"none\"\n    Model = "
                                  "\"gfx/spaceentity/ship/fighter.bmod\"\n    Selectable = 0\n    Obstacle = 0\n"
                                  "    MaxHP = 10\n    XPAmount = 0\n    Attackable = 0\n    Speed = 60\n"
                                  "    SpeedAcceleration = 100\n    RotateSpeed = 20\n    RollSpeed = 10\n"
                                  "    Damage = 40\n    MinRadius = 500\n    MaxRadius = 1000\n";

/// The seconds that the fastest run of ten game seconds takes: 500 ships of Blue in 100 groups, idle, and, when
/// asked, 100 mines of Red, at war with Blue, laid and watching but out of every ship's reach.
double SecondsOfPlay(bool withMines)
{
    cSandbox sandbox;
    cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
    cShipStage::WriteType("Layer", LayerType());
    cShipStage::WriteType("Mine", MINE_TYPE, 70);
    cShipStage stage;
    for (int i = 0; i < GROUPS; ++i)
        stage.MakeFleet(
            "Cruiser", stage.Blue(), SHIPS_PER_GROUP,
            {static_cast<float>(i % 10) * SPACING * SHIPS_PER_GROUP, static_cast<float>(i / 10) * SPACING, 0});
    cGroup& layers = stage.MakeFleet("Layer", stage.Red(), 1, {0, MINEFIELD_Y, 0});
    stage.StartScenario();
    if (withMines)
    {
        cDroneController& drones = *layers.GetFirstShip()->GetDroneController();
        for (int i = 0; i < MINES; ++i)
            drones.SendDroneToPosition(
                {static_cast<float>(i % 10) * SPACING, MINEFIELD_Y + static_cast<float>(i / 10) * SPACING, 0});
        // Each mine goes straight to its point and lies still there, watching.
        for (cMine& mine : AllProducts<cMine>())
        {
            if (mine.m_State == cDrone::STATE_LAUNCHING)
                mine.GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
            mine.SetPosition(mine.m_TargetPos);
            mine.ClearTargetPosition();
        }
    }
    stage.Advance(SECONDS_A_RUN);
    return BestSeconds([&] { stage.Advance(SECONDS_A_RUN); }, RUNS);
}
} // namespace

FIGURE(LaidMinesCost, "Game time of 500 ships beside 100 laid mines and without them: time ratio", AtMost(1.25))
{
    return SecondsOfPlay(true) / SecondsOfPlay(false);
}
