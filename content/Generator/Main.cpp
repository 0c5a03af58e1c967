#include "content/Generator/Jobs.h"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "Usage: ContentGenerator DIRECTORY [JOB...]\n"
                     "Runs every job, or those whose names begin with a JOB, and tells how long each of these took.\n";
        return 2;
    }

    const std::vector<std::string_view> wanted(argv + 2, argv + argc);
    std::vector<cJob> jobs = AllJobs();
    std::erase_if(jobs, [&](const cJob& job) {
        return !wanted.empty() && std::ranges::none_of(wanted, [&](auto name) { return job.m_Name.starts_with(name); });
    });
    if (jobs.empty() && !wanted.empty())
    {
        std::cerr << "No job has such a name\n";
        return 2;
    }

    int status = 0;
    for (const cJobResult& result : RunJobs(jobs, cOutput(argv[1])))
    {
        if (result.m_Error)
        {
            std::cerr << result.m_Name << " failed: " << *result.m_Error << '\n';
            status = 1;
        }
        else if (!wanted.empty())
            std::cout << result.m_Name << ": " << result.m_Duration.count() << " ms\n";
    }
    return status;
}
