#include "COMMON/Datatypes/StringHelper.h"

#include <charconv>
#include <limits>
#include <utility>

namespace
{
constexpr std::string_view SLASHES = "/\\";
constexpr size_t NOT_FOUND = std::string_view::npos;

char ToUpper(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

char ToLower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

CString Transform(std::string_view text, char (*change)(char))
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), change);
    return result;
}

std::string_view After(std::string_view text, size_t separator)
{
    return separator == NOT_FOUND ? text : text.substr(separator + 1);
}

std::string_view Before(std::string_view text, size_t separator, std::string_view otherwise)
{
    return separator == NOT_FOUND ? otherwise : text.substr(0, separator);
}

/// Takes white space and a sign off the front; true if the sign was '-'.
bool TakeSign(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+'))
        text.remove_prefix(1);
    return isNegative;
}
} // namespace

CString StringTrim(std::string_view text)
{
    const auto isBlank = [](char character) { return static_cast<unsigned char>(character) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

CString StringToUpper(std::string_view text)
{
    return Transform(text, ToUpper);
}

CString StringToLower(std::string_view text)
{
    return Transform(text, ToLower);
}

bool StringEqualsNoCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, ToUpper, ToUpper);
}

CString StringGetFileName(std::string_view path)
{
    return After(path, path.find_last_of(SLASHES));
}

CString StringGetPath(std::string_view path)
{
    return Before(path, path.find_last_of(SLASHES), ".");
}

CString WithForwardSlashes(CString name)
{
    name.Replace('\\', '/');
    return name;
}

CString StringGetExtension(std::string_view name)
{
    return After(name, name.rfind('.'));
}

CString StringRemoveExtension(std::string_view name)
{
    return Before(name, name.rfind('.'), "");
}

bool StringBeginsWith(std::string_view text, std::string_view prefix)
{
    return text.size() > prefix.size() && text.starts_with(prefix);
}

tArray<CString> StringSplitWords(std::string_view text)
{
    tArray<CString> words;
    for (size_t start; (start = text.find_first_not_of(' ')) != NOT_FOUND;)
    {
        const bool isQuoted = text[start] == '"';
        text.remove_prefix(start + isQuoted);
        const std::string_view word = text.substr(0, text.find_first_of(isQuoted ? "\"" : "\" "));
        words.Add(word);
        text.remove_prefix(std::min(word.size() + isQuoted, text.size()));
    }
    return words;
}

std::array<CString, 4> StringSplitFields(std::string_view text)
{
    std::array<CString, 4> fields{text};
    for (size_t i = 0; i + 1 < fields.size(); ++i)
    {
        const int separator = fields[i].Find(';');
        if (separator < 0)
            break;
        fields[i + 1] = fields[i].Mid(separator + 1).Trim();
        fields[i] = fields[i].Left(separator);
    }
    std::ranges::replace(fields, CString("none"), CString());
    return fields;
}

CString StringPopField(CString& text)
{
    CString field = std::exchange(text, CString());
    if (const int separator = field.Find(';'); separator >= 0)
    {
        text = field.Mid(separator + 1).Trim();
        field = field.Left(separator).Trim();
    }
    return StringEqualsNoCase(field, "NONE") ? CString() : field;
}

CString StringTrimZeros(std::string_view number)
{
    while (number.ends_with('0'))
        number.remove_suffix(1);
    if (number.ends_with('.'))
        number.remove_suffix(1);
    return number;
}

CString StringReadUntilHash(std::string_view text, int start, int& hashIndex)
{
    const size_t first = start < 0 ? 0 : static_cast<size_t>(start) + 1;
    const size_t hash = text.find('#', first);
    if (hash == NOT_FOUND)
        return {};
    hashIndex = static_cast<int>(hash);
    return text.substr(first, hash - first);
}

int StringToInt(std::string_view text)
{
    using cLimits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(StringToInt64(text), cLimits::min(), cLimits::max()));
}

int64_t StringToInt64(std::string_view text)
{
    using cLimits = std::numeric_limits<int64_t>;
    const bool isNegative = TakeSign(text);
    uint64_t size = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), size).ec == std::errc::result_out_of_range)
        size = std::numeric_limits<uint64_t>::max();

    constexpr auto LARGEST = static_cast<uint64_t>(cLimits::max());
    if (!isNegative)
        return static_cast<int64_t>(std::min(size, LARGEST));
    return size > LARGEST ? cLimits::min() : -static_cast<int64_t>(size);
}

double StringToDouble(std::string_view text)
{
    const bool isNegative = TakeSign(text);
    double size = 0;
    if (text.find_first_of("0123456789.") == 0) // Neither "nan" nor "inf" is a decimal number.
        std::from_chars(text.data(), text.data() + text.size(), size);
    return isNegative ? -size : size;
}

float StringToFloat(std::string_view text)
{
    return static_cast<float>(StringToDouble(text));
}

bool StringStartsWithFloat(std::string_view text)
{
    TakeSign(text);
    double number = 0;
    return text.find_first_of("0123456789.") == 0 &&
           std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{} &&
           number <= std::numeric_limits<float>::max();
}

sFloatText ReadWholeFloat(std::string_view text)
{
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(" \t\n\v\f\r") + 1, text.size()));
    const bool isNegative = TakeSign(text);
    if (text.starts_with("0x") || text.starts_with("0X"))
        return {eFloatText::NotDecimal, 0};
    if (text.find_first_of("0123456789.") != 0)
        return {eFloatText::NotANumber, 0};
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (end != text.data() + text.size() || (error != std::errc{} && error != std::errc::result_out_of_range))
        return {eFloatText::NotANumber, 0};
    if (error == std::errc::result_out_of_range)
    {
        // Beyond a double either way: a negative exponent makes it too small to tell from 0.
        const size_t exponent = text.find_first_of("eE");
        if (exponent != NOT_FOUND && text.substr(exponent + 1).starts_with('-'))
            return {eFloatText::Number, 0};
        return {eFloatText::TooLarge, 0};
    }
    if (number > std::numeric_limits<float>::max())
        return {eFloatText::TooLarge, 0};
    const auto value = static_cast<float>(number);
    return {eFloatText::Number, isNegative ? -value : value};
}
