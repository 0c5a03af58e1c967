#include "COMMON/Datatypes/TextCharacter.h"

#include <optional>
#include <utility>

namespace
{
/// Begins an escape or a game-text identifier in a printed text.
constexpr char MARKUP_MARK = '#';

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

void AppendWide(std::string& text, uint32_t code)
{
    text += WIDE_CHARACTER_MARK;
    text += static_cast<char>(0x80 | (code & 0x7F));
    text += static_cast<char>(0x80 | (code >> 7));
}

void AppendUtf8(std::string& utf8, uint32_t code)
{
    if (code < 0x80)
        utf8 += static_cast<char>(code);
    else if (code < 0x800)
    {
        utf8 += static_cast<char>(0xC0 | code >> 6);
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        utf8 += static_cast<char>(0xE0 | code >> 12);
        utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

void AppendTextCharacter(std::string& text, uint32_t code)
{
    if (code >= WIDE_LIMIT)
        text += UNKNOWN_CHARACTER_MARK;
    else if (code < BYTE_LIMIT && static_cast<char>(code) != WIDE_CHARACTER_MARK)
        text += static_cast<char>(code);
    else
        AppendWide(text, code);
}

std::string TextFromUtf8(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty())
    {
        const auto [code, length] = DecodeUtf8(utf8);
        utf8.remove_prefix(length);
        AppendTextCharacter(text, code.value_or(WIDE_LIMIT));
    }
    return text;
}

bool IsUtf8(std::string_view text)
{
    return FindNonUtf8(text) == std::string_view::npos;
}

size_t FindNonUtf8(std::string_view text)
{
    for (size_t offset = 0; offset < text.size();)
    {
        const auto [code, length] = DecodeUtf8(text.substr(offset));
        if (!code)
            return offset;
        offset += length;
    }
    return std::string_view::npos;
}

std::string Utf8FromText(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    while (!text.empty())
    {
        const cTextCharacter character = DecodeTextCharacter(text);
        text.remove_prefix(character.m_Length);
        AppendUtf8(utf8, character.m_Code);
    }
    return utf8;
}

std::string TypedText(std::string_view literal)
{
    std::string typed;
    typed.reserve(literal.size());
    while (!literal.empty())
    {
        const cTextCharacter character = DecodeTextCharacter(literal);
        if (character.m_Code == static_cast<unsigned char>(MARKUP_MARK))
            typed += MARKUP_MARK;
        else
            typed.append(literal.substr(0, static_cast<size_t>(character.m_Length)));
        literal.remove_prefix(static_cast<size_t>(character.m_Length));
    }
    return typed;
}

std::string_view CutUtf8(std::string_view utf8, size_t bytes)
{
    if (utf8.size() <= bytes)
        return utf8;
    // A character has at most three bytes after its first; anything longer is no character to keep whole.
    constexpr size_t MAX_FOLLOWING_BYTES = 3;
    const auto isFollowing = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    size_t end = bytes;
    while (end > 0 && bytes - end < MAX_FOLLOWING_BYTES && isFollowing(utf8[end]))
        --end;
    return utf8.substr(0, isFollowing(utf8[end]) ? bytes : end);
}

std::string LiteralText(std::string_view text)
{
    std::string literal;
    literal.reserve(text.size());
    for (const char byte : text)
    {
        if (byte == MARKUP_MARK)
            AppendWide(literal, static_cast<unsigned char>(MARKUP_MARK));
        else
            literal += byte;
    }
    return literal;
}
