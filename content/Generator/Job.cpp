#include "content/Generator/Job.h"

#include <atomic>
#include <thread>

namespace
{
cJobResult RunJob(const cJob& job, const cOutput& output)
{
    using namespace std::chrono;

    cJobResult result{.m_Name = job.m_Name};
    const auto start = steady_clock::now();
    try
    {
        job.m_Run(output);
    }
    catch (const std::exception& error)
    {
        result.m_Error = error.what();
    }
    result.m_Duration = duration_cast<milliseconds>(steady_clock::now() - start);
    return result;
}
} // namespace

std::vector<cJobResult> RunJobs(std::span<const cJob> jobs, const cOutput& output)
{
    std::vector<cJobResult> results(jobs.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            results[i] = RunJob(jobs[i], output);
    };

    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i)
        threads.emplace_back(work);
    work();
    threads.clear();
    return results;
}
