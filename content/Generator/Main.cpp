#include "COMMON/Datatypes/Exception.h"
#include "content/Generator/Jobs.h"

#include <algorithm>
#include <iostream>

namespace
{
constexpr std::string_view INTERFACE_SWITCH = "--interface";

/// What each kind of run wrote last, in the directory it writes into.
constexpr std::string_view CONTENT_LIST = ".content-files";
constexpr std::string_view INTERFACE_LIST = ".interface-files";

/// The jobs that the command line asks for, or none if it asks for what is not there.
std::vector<cJob> ChooseJobs(std::vector<cJob> jobs, const std::vector<std::string_view>& wanted)
{
    std::erase_if(jobs, [&](const cJob& job) {
        return !wanted.empty() && std::ranges::none_of(wanted, [&](auto name) { return job.m_Name.starts_with(name); });
    });
    return jobs;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool isInterface = !arguments.empty() && arguments.front() == INTERFACE_SWITCH;
    if (arguments.size() < (isInterface ? 3u : 1u))
    {
        std::cerr << "Usage: ContentGenerator DIRECTORY [JOB...]\n"
                     "       ContentGenerator --interface LAYOUT DIRECTORY [JOB...]\n"
                     "Runs every job, or those whose names begin with a JOB, and tells how long each of these took.\n"
                     "The first makes everything but the interface, the second the interface from its layout.\n";
        return 2;
    }

    std::vector<cJob> jobs;
    try
    {
        jobs = isInterface ? InterfaceJobs(std::string(arguments[1])) : AllJobs();
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
    if (isInterface)
        arguments.erase(arguments.begin(), arguments.begin() + 2);

    const std::string directory(arguments.front());
    const std::vector<std::string_view> wanted(arguments.begin() + 1, arguments.end());
    jobs = ChooseJobs(std::move(jobs), wanted);
    if (jobs.empty() && !wanted.empty())
    {
        std::cerr << "No job has such a name\n";
        return 2;
    }

    int status = 0;
    const cOutput output(directory);
    for (const cJobResult& result : RunJobs(jobs, output))
    {
        if (result.m_Error)
        {
            std::cerr << result.m_Name << " failed: " << *result.m_Error << '\n';
            status = 1;
        }
        else if (!wanted.empty())
            std::cout << result.m_Name << ": " << result.m_Duration.count() << " ms\n";
    }
    // Only a whole run knows everything that belongs there.
    if (status == 0 && wanted.empty())
    {
        try
        {
            output.RemoveLeftovers(isInterface ? INTERFACE_LIST : CONTENT_LIST,
                                   isInterface ? CONTENT_LIST : INTERFACE_LIST);
        }
        catch (const std::exception& error)
        {
            std::cerr << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}
