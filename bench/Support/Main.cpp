#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
/// Prints a row a figure, and remembers whether all held.
class cFigureReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            Report(run);
    }

    bool AllHeld() const { return m_AllHeld; }

private:
    void Report(const Run& run)
    {
        const bool isUpperBound = run.counters.contains("at most");
        const double limit = run.counters.at(isUpperBound ? "at most" : "at least");
        const double measured = run.counters.at("measured");
        const bool holds = isUpperBound ? measured <= limit : measured >= limit;

        std::printf("%-84s %10.4g   %s %7.4g  %s\n", run.run_name.function_name.c_str(), measured,
                    isUpperBound ? "<=" : ">=", limit, holds ? "holds" : "FALLS SHORT");
        std::fflush(stdout);
        m_AllHeld = m_AllHeld && holds;
    }

    bool m_AllHeld = true;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    cFigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.AllHeld() ? 0 : 1;
}
