#include "COMMON/Datatypes/TextCharacter.h"

#include <optional>
#include <utility>

namespace
{
constexpr uint32_t WIDE_LIMIT = 1u << 14;
constexpr uint32_t BYTE_LIMIT = 0x100;

/// The code point that the text begins with and the bytes that it takes; no code point for a faulty sequence, which
/// then takes one byte.
std::pair<std::optional<uint32_t>, size_t> DecodeUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    const size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || text.size() < length)
        return {std::nullopt, 1};
    uint32_t code = lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {std::nullopt, 1};
        code = code << 6 | (next & 0x3Fu);
    }
    // Overlong forms and surrogates are faults too.
    constexpr uint32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SHORTEST[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
        return {std::nullopt, 1};
    return {code, length};
}
} // namespace

std::string TextFromUtf8(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty())
    {
        const auto [code, length] = DecodeUtf8(utf8);
        utf8.remove_prefix(length);
        if (!code || *code >= WIDE_LIMIT)
            text += UNKNOWN_CHARACTER_MARK;
        else if (*code < BYTE_LIMIT && static_cast<char>(*code) != WIDE_CHARACTER_MARK)
            text += static_cast<char>(*code);
        else
        {
            text += WIDE_CHARACTER_MARK;
            text += static_cast<char>(0x80 | (*code & 0x7F));
            text += static_cast<char>(0x80 | (*code >> 7));
        }
    }
    return text;
}
