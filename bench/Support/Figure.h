#pragma once

#include <benchmark/benchmark.h>

#include <functional>

/// The bound that a figure must keep.
struct cTarget
{
    double m_Limit;
    bool m_IsUpperBound;
};

constexpr cTarget AtMost(double limit)
{
    return {limit, true};
}

constexpr cTarget AtLeast(double limit)
{
    return {limit, false};
}

/// The seconds that the fastest of several runs takes; the fastest is the least disturbed.
double BestSeconds(const std::function<void()>& work, int runs = 7);

/// How many times as long `work` takes as `reference`. They take turns, so that both meet the same load.
double TimeRatio(const std::function<void()>& work, const std::function<void()>& reference, int runs = 7);

bool RegisterFigure(const char* description, cTarget target, double (*measure)());

/// Defines one row of scripts/bench. The body runs once, in a fresh cSandbox, and returns the figure:
///
///     FIGURE(LoadScales, "Loading 10 times the data: time ratio", AtMost(12))
///     {
///         return TimeRatio([&] { Load(large); }, [&] { Load(small); });
///     }
#define FIGURE(name, description, target)                                                                              \
    static double Measure##name();                                                                                     \
    [[maybe_unused]] static const bool name##IsRegistered = RegisterFigure(description, target, Measure##name);        \
    static double Measure##name()
