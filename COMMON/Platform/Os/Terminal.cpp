#include "COMMON/Platform/Os/Terminal.h"

#include <unistd.h>

namespace
{
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

/// The bytes of the character of UTF-8 that the text begins with, or 0 for a byte that begins none or is a control.
size_t MeasurePrintableCharacter(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first >= 0x20 && first < 0x7F)
        return 1;
    // The second range of controls, written in two bytes, is a command to some terminals too.
    if (first < 0xC2 || first > 0xF4 || (first == 0xC2 && text.size() > 1 && byte(1) < 0xA0))
        return 0;
    const size_t length = first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}
} // namespace

bool Os::IsTerminal(eStandardStream stream)
{
    return isatty(stream == eStandardStream::Error ? STDERR_FILENO : STDOUT_FILENO) == 1;
}

std::string Os::ToPrintable(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty())
    {
        size_t length = MeasurePrintableCharacter(text);
        const bool isLayout = text[0] == '\t' || text[0] == '\n' || text.starts_with("\r\n");
        if (length == 0 && isLayout)
            length = text[0] == '\r' ? 2 : 1;
        if (length > 0)
        {
            printable += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[0]);
        printable += {'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]};
        text.remove_prefix(1);
    }
    return printable;
}
