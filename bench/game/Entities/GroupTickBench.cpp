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
constexpr int ROUNDS = 10;           ///< Slow ticks of every group a run, so that a run is long enough to time.
constexpr int MODIFIER_ROUNDS = 100; ///< A rebuild is quicker than a slow tick.

/// How long `work` takes on every group of one solar system, half of them at war with the other half, all within
/// sight, so many times over.
double SecondsOnGroups(int groups, void (*work)(cGroup&), int rounds)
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
            for (int round = 0; round < rounds; ++round)
                for (cGroup* group : all)
                    work(*group);
        },
        RUNS);
}

void SlowTick(cGroup& group)
{
    group.RareRefresh();
}

void RebuildModifiers(cGroup& group)
{
    group.RecalculateModifiers();
}
} // namespace

FIGURE(GroupSlowTickScales, "The slow tick of 144 groups in one solar system and of 72: time ratio", AtMost(4.5))
{
    return SecondsOnGroups(MANY, SlowTick, ROUNDS) / SecondsOnGroups(FEW, SlowTick, ROUNDS);
}

FIGURE(GroupModifiersScale, "Rebuilding the 403 modifiers of 144 groups and of 72: time ratio", AtMost(2.5))
{
    return SecondsOnGroups(MANY, RebuildModifiers, MODIFIER_ROUNDS) /
           SecondsOnGroups(FEW, RebuildModifiers, MODIFIER_ROUNDS);
}
