#pragma once

namespace Os
{
enum class eStandardStream
{
    Output,
    Error,
};

/// Whether the stream goes to a terminal, where a program may redraw a line of progress, and not to a file or a pipe.
bool IsTerminal(eStandardStream stream);
} // namespace Os
