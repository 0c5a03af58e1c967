#include "bench/Support/Figure.h"
#include "game/Entities/Ships/Group.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <memory>
#include <vector>

using Testing::cShipStage;

namespace
{
constexpr int FEW = 72;
constexpr int MANY = 144;
constexpr int SHIPS_PER_GROUP = 3;
constexpr int RUNS = 9;
constexpr int ROUNDS = 10; ///< Slow ticks of every group a run, so that a run is long enough to time.

/// The slow tick of every group of one solar system, half of them at war with the other half, all within sight.
double SecondsOfSlowTicks(int groups)
{
    cSandbox sandbox;
    cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
    cShipStage stage;
    std::vector<cGroup*> all;
    for (int i = 0; i < groups; ++i)
    {
        cEmpire& owner = i % 2 ? stage.Blue() : stage.Red();
        const tVec3<float> place{static_cast<float>(i % 12) * 400.0f, static_cast<float>(i / 12) * 400.0f, 0};
        all.push_back(&stage.MakeFleet("Cruiser", owner, SHIPS_PER_GROUP, place));
    }
    return BestSeconds(
        [&] {
            for (int round = 0; round < ROUNDS; ++round)
                for (cGroup* group : all)
                    group->RareRefresh();
        },
        RUNS);
}
} // namespace

FIGURE(GroupSlowTickScales, "The slow tick of 144 groups in one solar system and of 72: time ratio", AtMost(4.5))
{
    return SecondsOfSlowTicks(MANY) / SecondsOfSlowTicks(FEW);
}
