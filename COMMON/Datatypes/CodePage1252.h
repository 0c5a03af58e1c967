#pragma once

#include <optional>

/// Code page 1252, in which the game's data files write their texts. The five bytes that it leaves
/// undefined stand for the control characters of their own numbers, so that every byte has a character.
char16_t CodePage1252ToUnicode(unsigned char byte);

/// The byte of a character, or nothing if the code page lacks it.
std::optional<unsigned char> UnicodeToCodePage1252(char16_t character);
