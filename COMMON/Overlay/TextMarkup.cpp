#include "COMMON/Overlay/TextMarkup.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{
constexpr char ESCAPE_MARK = '#';

constexpr std::pair<std::string_view, argb> NAMED_COLORS[] = {
    {"yellow", 0xFFFFC8}, {"red", 0xFF6464}, {"white", 0xFFFFFF}, {"vkek", 0xC8C8FF}};

constexpr std::pair<char, eTextAlignment> ALIGNMENT_LETTERS[] = {
    {'l', ALIGN_LEFT}, {'r', ALIGN_RIGHT}, {'c', ALIGN_CENTER}, {'j', ALIGN_JUSTIFIED}};

std::optional<argb> ParseChannels(std::string_view argument)
{
    std::array<int, 4> channels{};
    for (int& channel : channels)
    {
        const size_t end = &channel == &channels.back() ? argument.size() : argument.find(',');
        const std::optional<int> number = ParseMarkupNumber(argument.substr(0, end));
        if (!number || end == argument.npos)
            return std::nullopt;
        channel = std::clamp(*number, 0, 255);
        argument.remove_prefix(std::min(end + 1, argument.size()));
    }
    const auto [red, green, blue, alpha] = channels;
    return argb(alpha, red, green, blue);
}
} // namespace

std::optional<std::string_view> TakeEscape(std::string_view& text)
{
    const size_t end = text.starts_with(ESCAPE_MARK) ? text.find(ESCAPE_MARK, 1) : text.npos;
    if (end == text.npos)
        return std::nullopt;

    const std::string_view escape = text.substr(1, end - 1);
    text.remove_prefix(end + 1);
    return escape;
}

std::optional<int> ParseMarkupNumber(std::string_view argument)
{
    while (argument.starts_with(' '))
        argument.remove_prefix(1);
    if (argument.starts_with('+'))
        argument.remove_prefix(1);

    int number = 0;
    const char* end = argument.data() + argument.size();
    const std::from_chars_result result = std::from_chars(argument.data(), end, number);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

std::optional<argb> ParseMarkupColor(std::string_view argument, argb present)
{
    for (const auto& [name, color] : NAMED_COLORS)
    {
        if (argument == name)
            return color.WithAlpha(present.Alpha());
    }
    return ParseChannels(argument);
}

std::optional<eTextAlignment> ParseMarkupAlignment(std::string_view argument)
{
    for (const auto& [letter, alignment] : ALIGNMENT_LETTERS)
    {
        if (argument.starts_with(letter))
            return alignment;
    }
    return std::nullopt;
}
