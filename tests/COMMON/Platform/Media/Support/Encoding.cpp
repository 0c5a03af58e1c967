#include "tests/COMMON/Platform/Media/Support/Encoding.h"

#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <stdexcept>

namespace Testing
{
namespace
{
void Run(const std::string& command)
{
    const cCommandResult result = RunCommand(command);
    if (result.m_Status != 0)
        throw std::runtime_error(command + ": " + result.m_Output);
}
} // namespace

void RunFfmpeg(const std::string& arguments)
{
    Run("ffmpeg -nostdin -loglevel error -y " + arguments);
}

void RunSox(const std::string& arguments)
{
    Run("sox " + arguments);
}

void EncodeTone(const std::string& file, int hertz, double seconds, const std::string& options)
{
    WriteFile(file, "");
    RunFfmpeg("-f lavfi -i 'aevalsrc=0.5*sin(2*PI*" + std::to_string(hertz) + "*t):d=" + std::to_string(seconds) +
              "' " + options + " " + file);
}
} // namespace Testing
