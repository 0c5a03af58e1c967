#include "COMMON/Factory/Products.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Mine.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <algorithm>
#include <ctime>
#include <limits>

using Testing::cShipStage;

namespace
{
constexpr int GROUPS = 100;
constexpr int SHIPS_PER_GROUP = 5;
constexpr int MINES = 100;
/// Samples of each world.
constexpr int SAMPLES = 15;
/// Played before the clock starts, so that every mine has taken its first look and every tick runs.
constexpr double SETTLING_SECONDS = 4;
/// The mines look every two seconds, so a sample holds a whole number of their looks.
constexpr double SECONDS_A_SAMPLE = 100;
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

/// Every mine goes straight to its point and lies still there, watching.
void LayMines(cGroup& layers)
{
    cDroneController& drones = *layers.GetFirstShip()->GetDroneController();
    for (int i = 0; i < MINES; ++i)
        drones.SendDroneToPosition(
            {static_cast<float>(i % 10) * SPACING, MINEFIELD_Y + static_cast<float>(i / 10) * SPACING, 0});
    for (cMine& mine : AllProducts<cMine>())
    {
        if (mine.m_State == cDrone::STATE_LAUNCHING)
            mine.GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED);
        mine.SetPosition(mine.m_TargetPos);
        mine.ClearTargetPosition();
    }
}

/// The seconds of one sample: 500 ships of Blue in 100 groups, idle, and a mine layer of Red, at war with Blue, with,
/// when asked, 100 mines laid and watching but out of every ship's reach. The world is made afresh, on the same seed,
/// and only the playing is timed.
double SecondsOfPlay(bool withMines)
{
    const cSandbox sandbox;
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
        LayMines(layers);
    stage.Advance(SETTLING_SECONDS);
    // Processor time: the moments that other programs of a busy machine hold the processor are not counted.
    const std::clock_t start = std::clock();
    stage.Advance(SECONDS_A_SAMPLE);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}
} // namespace

FIGURE(LaidMinesCost, "Game time of 500 ships beside 100 laid mines and without them: time ratio", AtMost(1.25))
{
    // The two worlds take turns, so that both meet the same load; the fastest sample of each is the least disturbed.
    double bestWith = std::numeric_limits<double>::infinity();
    double bestWithout = bestWith;
    for (int sample = 0; sample < SAMPLES; ++sample)
    {
        bestWith = std::min(bestWith, SecondsOfPlay(true));
        bestWithout = std::min(bestWithout, SecondsOfPlay(false));
    }
    return bestWith / bestWithout;
}
