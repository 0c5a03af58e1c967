#include "COMMON/Platform/Os/Debugger.h"

#include <csignal>
#include <fstream>
#include <string>

namespace
{
bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "TracerPid:")
        continue;

    int tracer = 0;
    return status >> tracer && tracer != 0;
}
} // namespace

bool Os::BreakIntoDebugger()
{
    return IsDebuggerAttached() && std::raise(SIGTRAP) == 0;
}
