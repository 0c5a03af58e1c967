#include "bench/Support/Figure.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Testing;

namespace
{
constexpr int SHIPS_PER_GROUP = 5;
constexpr int TICKS = 60;

/// Stands for the rest of a frame, which leaves little of the groups in the processor's caches. Without it the
/// small battle would stay in the nearest cache, and the figure would compare that with main memory.
void EvictCaches()
{
    std::vector<char> ballast(64 << 20, 1);
    benchmark::DoNotOptimize(ballast.data());
    benchmark::ClobberMemory();
}

/// The seconds that the ten-a-second ticks of every controller take, in a battle of that many ships: half the groups
/// of each side attack the enemy group across from them, the other half move past.
double SecondsPerTick(int ships)
{
    cGroupStage stage;
    const int pairs = ships / (2 * SHIPS_PER_GROUP);
    std::vector<cGroup*> groups;
    for (int i = 0; i < pairs; ++i)
    {
        const float y = static_cast<float>(i) * 1500;
        cGroup& red = stage.MakeGroup(stage.Red(), {0, y, 0}, SHIPS_PER_GROUP);
        cGroup& blue = stage.MakeGroup(stage.Blue(), {3000, y, 0}, SHIPS_PER_GROUP);
        if (i % 2 == 0)
        {
            red.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &blue);
            blue.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &red);
        }
        else
        {
            red.GetController().ExecutePosCommand(cGroupController::MOVE, {6000, y, 0});
            blue.GetController().ExecutePosCommand(cGroupController::MOVE, {-3000, y, 0});
        }
        groups.push_back(&red);
        groups.push_back(&blue);
    }
    // Into the fight before the clock starts.
    stage.Advance(2);

    auto best = std::chrono::duration<double>::max();
    for (int tick = 0; tick < TICKS; ++tick)
    {
        EvictCaches();
        const auto start = std::chrono::steady_clock::now();
        for (cGroup* group : groups)
            group->GetController().Refresh();
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}
} // namespace

FIGURE(ControllerTickScales, "A controller tick of 1,000 ships and one of 100: time ratio", AtMost(12))
{
    const double small = SecondsPerTick(100);
    return SecondsPerTick(1000) / small;
}
