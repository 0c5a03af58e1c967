#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "bench/game/GUI/StarMap/StarmapFrames.h"

using namespace Testing;

namespace
{
constexpr int STILL_FRAMES = 6;
} // namespace

FIGURE(StarmapFrameScales, "A star map frame with 1,000 ships in view and with 100: time ratio", AtMost(12))
{
    cStarmapFrames frames;
    frames.FillTo(FEW_SHIPS);
    const double few = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    frames.FillTo(MANY_SHIPS);
    const double many = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    return many / few;
}

// Enough frames for every refresh of the map to run at least once.
FIGURE(StarmapStillFrameAllocations, "Allocations of 6 star map frames with 1,000 ships in which nothing moves",
       AtMost(0))
{
    cStarmapFrames frames;
    frames.FillTo(MANY_SHIPS);
    return CountAllocations([&] { frames.Frames(STILL_FRAMES); });
}

FIGURE(StarmapStillFrameWithAGroupSelectedAllocations,
       "Allocations of 6 star map frames with 1,000 ships in which nothing moves, one group selected", AtMost(0))
{
    cStarmapFrames frames;
    frames.FillTo(MANY_SHIPS);
    frames.SelectFirstGroup();
    return CountAllocations([&] { frames.Frames(STILL_FRAMES); });
}
