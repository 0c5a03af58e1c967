#include "COMMON/Platform/Os/Terminal.h"

#include <unistd.h>

bool Os::IsTerminal(eStandardStream stream)
{
    return isatty(stream == eStandardStream::Error ? STDERR_FILENO : STDOUT_FILENO) == 1;
}
