#include "tests/COMMON/Platform/Media/Support/Encoding.h"

#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

namespace Testing
{
void RunFfmpeg(const std::string& arguments)
{
    RunOrThrow("ffmpeg -nostdin -loglevel error -y " + arguments);
}

void RunSox(const std::string& arguments)
{
    RunOrThrow("sox " + arguments);
}

void EncodeTone(const std::string& file, int hertz, double seconds, const std::string& options)
{
    WriteFile(file, "");
    RunFfmpeg("-f lavfi -i 'aevalsrc=0.5*sin(2*PI*" + std::to_string(hertz) + "*t):d=" + std::to_string(seconds) +
              "' " + options + " " + file);
}
} // namespace Testing
