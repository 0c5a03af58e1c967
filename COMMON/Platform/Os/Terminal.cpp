#include "COMMON/Platform/Os/Terminal.h"

#include <unistd.h>

#include <utility>

namespace
{
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

/// The bytes that may follow a leading byte of UTF-8 as its second. Narrower than any continuation byte where a wider
/// range would spell a character longer than it needs (which a reader that is less strict takes for, say, an escape),
/// a surrogate, or a code point beyond U+10FFFF.
std::pair<unsigned char, unsigned char> SecondByteRange(unsigned char first)
{
    switch (first)
    {
    case 0xC2:
        return {0xA0, 0xBF}; // U+0080 to U+009F are the second range of controls, commands to some terminals
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

/// The bytes of the character of UTF-8 that the text begins with, or 0 for a byte that begins none or is a control.
size_t MeasurePrintableCharacter(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first >= 0x20 && first < 0x7F)
        return 1;
    if (first < 0xC2 || first > 0xF4)
        return 0;
    const size_t length = first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (text.size() < length)
        return 0;
    const auto [low, high] = SecondByteRange(first);
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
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
