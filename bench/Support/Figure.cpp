#include "bench/Support/Figure.h"

#include "COMMON/Datatypes/AtExit.h"
#include "tests/Support/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace
{
double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunFigure(benchmark::State& state, cTarget target, double (*measure)())
{
    const cSandbox sandbox;
    for ([[maybe_unused]] auto iteration : state)
        state.counters["measured"] = measure();
    state.counters[target.m_IsUpperBound ? "at most" : "at least"] = target.m_Limit;
    AtExitRun();
}
} // namespace

double BestSeconds(const std::function<void()>& work, int runs)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min(best, Seconds(work));
    return best;
}

double TimeRatio(const std::function<void()>& work, const std::function<void()>& reference, int runs)
{
    double bestWork = std::numeric_limits<double>::infinity();
    double bestReference = bestWork;
    for (int run = 0; run < runs; ++run)
    {
        bestWork = std::min(bestWork, Seconds(work));
        bestReference = std::min(bestReference, Seconds(reference));
    }
    return bestWork / bestReference;
}

bool RegisterFigure(const char* description, cTarget target, double (*measure)())
{
    benchmark::RegisterBenchmark(description, RunFigure, target, measure)->Iterations(1);
    return true;
}
