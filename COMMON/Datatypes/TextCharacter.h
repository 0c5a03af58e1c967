#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// In game texts, a character whose code does not fit a byte is this byte and two more that carry seven bits each.
constexpr char WIDE_CHARACTER_MARK = '\xFF';
constexpr int WIDE_CHARACTER_LENGTH = 3;

/// One character of a game text, and how many of the text's bytes hold it.
struct cTextCharacter
{
    uint16_t m_Code = 0;
    int m_Length = 0; ///< The bytes that it takes; 0 for an empty text.
};

/// The character that a text begins with. A wide character that is cut off counts as one plain byte.
constexpr cTextCharacter DecodeTextCharacter(std::string_view text)
{
    if (text.empty())
        return {};
    if (text[0] != WIDE_CHARACTER_MARK || text.size() < WIDE_CHARACTER_LENGTH)
        return {static_cast<unsigned char>(text[0]), 1};
    return {static_cast<uint16_t>((text[2] & 0x7F) << 7 | (text[1] & 0x7F)), WIDE_CHARACTER_LENGTH};
}

/// A mark for a character that a text cannot hold, or a byte that is no part of a character.
constexpr char UNKNOWN_CHARACTER_MARK = '?';

/// A text in UTF-8, as names travel between machines, in the characters of game texts: the first 256 code points as
/// their byte, others up to 14 bits as wide characters, and anything else, or a faulty sequence, as the unknown mark.
std::string TextFromUtf8(std::string_view utf8);

/// Whether a text is UTF-8 throughout: every byte a part of a character in its shortest form.
bool IsUtf8(std::string_view text);

/// Where the first byte stands that is no part of such a character; npos for a text that is UTF-8 throughout.
size_t FindNonUtf8(std::string_view text);

/// The reverse: a game text in UTF-8, for the wire and the settings. A wide mark that is cut off counts as its byte.
std::string Utf8FromText(std::string_view text);

/// Appends a character to a game text: as its byte below 256, as a wide character up to 14 bits, else as the unknown
/// mark.
void AppendTextCharacter(std::string& text, uint32_t code);

/// What a player wrote, made to print as it stands: every markup mark '#' becomes the wide form of that character,
/// which the printer shows as the mark itself but never reads as the start of an escape or a game-text identifier.
std::string LiteralText(std::string_view text);

/// The reverse of LiteralText: each mark that it kept as a character is the mark again, so that a field that edits the
/// text holds it as it was typed, at the length that it was typed.
std::string TypedText(std::string_view literal);

/// The longest start of a UTF-8 text that fits in a number of bytes without cutting a character in two, which would
/// show as the unknown mark.
std::string_view CutUtf8(std::string_view utf8, size_t bytes);

/// A name or a line that came from another player in UTF-8, as the screens show it.
inline std::string ShownAsTyped(std::string_view utf8)
{
    return LiteralText(TextFromUtf8(utf8));
}
