#include "COMMON/Platform/Os/SafeFile.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/Support/Sandbox.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
/// libFuzzer opens the files on its command line after the sandbox has changed the working directory.
void MakeFileArgumentsAbsolute(int count, char** arguments)
{
    static std::vector<std::string> paths(count);
    for (int i = 1; i < count; ++i)
    {
        if (arguments[i][0] == '-' || !std::filesystem::exists(arguments[i]))
            continue;
        paths[i] = std::filesystem::absolute(arguments[i]);
        arguments[i] = paths[i].data();
    }
}

/// With -jobs, libFuzzer only starts workers: each a process of this program with the same arguments but that one,
/// which fuzzes in a sandbox and writes seeds of its own, and whose output goes to fuzz-N.log in the working directory.
bool OnlyStartsWorkers(int count, char** arguments)
{
    constexpr std::string_view JOBS = "-jobs=";
    for (int i = 1; i < count; ++i)
    {
        const std::string_view argument = arguments[i];
        if (argument.starts_with(JOBS) && std::atoi(argument.substr(JOBS.size()).data()) > 0)
            return true;
    }
    return false;
}

void WriteSeeds(const std::filesystem::path& directory)
{
    int number = 0;
    for (const std::string& seed : MakeSeeds())
        Os::ReplaceFile(directory / ("seed-" + std::to_string(++number)), seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    MakeFileArgumentsAbsolute(*count, *arguments);
    // The logs of the workers then stay where the caller started it.
    if (OnlyStartsWorkers(*count, *arguments))
        return 0;
    static const cSandbox sandbox;
    if (const char* directory = std::getenv("BRELLOMONT_FUZZ_SEEDS"))
        WriteSeeds(directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        Fuzz({reinterpret_cast<const char*>(data), size});
    }
    catch (const std::exception&)
    {
        // Refusing bad input is what readers are for.
    }
    return 0;
}
