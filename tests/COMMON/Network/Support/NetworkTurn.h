#pragma once

#include "COMMON/Platform/Os/Clock.h"

#include <chrono>

namespace Testing
{
/// One turn of the main loop of a test that runs a real session under a manual clock. The session's worker threads
/// wait by the real clock while its deadlines are read from the manual one, so the real time of the step passes
/// first; the clock then moves on by the step and the network timers run. The manual clock thus never runs ahead of
/// the real one, and no deadline passes sooner than on a real machine, however slowly a loaded one runs the workers.
void TurnNetwork(cManualClock& clock, std::chrono::milliseconds step);
} // namespace Testing
