#pragma once

#include <string>
#include <string_view>

namespace Os
{
enum class eStandardStream
{
    Output,
    Error,
};

/// Whether the stream goes to a terminal, where a program may redraw a line of progress, and not to a file or a pipe.
bool IsTerminal(eStandardStream stream);

/// A text from a file, made safe to print: every byte that a terminal could take for a command, or that is no part of
/// a character of UTF-8, is written as \xHH. Tabs, line feeds and the carriage return of a line end stay.
std::string ToPrintable(std::string_view text);
} // namespace Os
