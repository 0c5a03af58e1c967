#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Nomfc/CString.h"

#include <array>

/// Without the blanks and control characters at both ends.
CString StringTrim(std::string_view text);

/// These know only the letters A to Z. Keys that ignore case are stored and sought in upper case.
CString StringToUpper(std::string_view text);
CString StringToLower(std::string_view text);
bool StringEqualsNoCase(std::string_view left, std::string_view right);

/// What follows the last slash of either kind; the whole text if it has none.
CString StringGetFileName(std::string_view path);

/// What precedes the last slash of either kind; "." if it has none.
CString StringGetPath(std::string_view path);

/// A file's name as a message shows it, in this platform's form, which a shell and a file dialog take: data name files
/// with either slash.
CString WithForwardSlashes(CString name);

/// What follows the last '.'; the whole text if it has none.
CString StringGetExtension(std::string_view name);

/// What precedes the last '.'; nothing if it has none.
CString StringRemoveExtension(std::string_view name);

/// True only if something follows the prefix; CString::StartsWith accepts equal texts too.
bool StringBeginsWith(std::string_view text, std::string_view prefix);

/// Splits at blanks. What stands between double quotes is one word, even if that is nothing.
tArray<CString> StringSplitWords(std::string_view text);

/// Splits at the first three ';'. Fields lose their leading white space, except the first; only the last one loses
/// its trailing white space. Fields that are missing or exactly "none" are empty.
std::array<CString, 4> StringSplitFields(std::string_view text);

/// Takes the first ';'-separated field off the text. "none", in any case, gives an empty field.
CString StringPopField(CString& text);

/// Without trailing zeros, and then without a trailing '.'. Meant for texts with a decimal point: "100" gives "1".
CString StringTrimZeros(std::string_view number);

/// What stands after index `start` and before the next '#', whose index goes to hashIndex. With no '#' the result is
/// empty and hashIndex stays.
CString StringReadUntilHash(std::string_view text, int start, int& hashIndex);

/// The decimal number that the text begins with, after any white space; 0 if there is none. The locale plays no part.
/// A number beyond the range of the result stands at its nearest limit.
int StringToInt(std::string_view text);
int64_t StringToInt64(std::string_view text);
double StringToDouble(std::string_view text);
float StringToFloat(std::string_view text);
/// Whether the text begins with such a number at all, and one that a float holds: "abc", "-", ".", "inf" and "1e39"
/// do not. A float made of "1e39" would be infinite, and a parameter file writes that as a word.
bool StringStartsWithFloat(std::string_view text);

/// How a typed text reads as one number: the whole of it, blanks around it aside, must be one decimal number that a
/// float holds. "12abc" is no number, "0x1p200" no decimal one, and "1e39" one too large; "1e-50" reads as 0.
enum class eFloatText
{
    Number,
    NotANumber,
    NotDecimal,
    TooLarge,
};
struct sFloatText
{
    eFloatText m_Kind;
    float m_Value; ///< 0 unless it is a number.
};
sFloatText ReadWholeFloat(std::string_view text);

/// The text of a key, for messages.
inline CString ToString(std::string_view text)
{
    return text;
}

CString ToString(std::integral auto number)
{
    return std::to_string(number);
}
