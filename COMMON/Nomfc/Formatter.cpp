#include "COMMON/Nomfc/Formatter.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// Keeps a format from a data file from asking for gigabytes of padding.
constexpr int MAX_FIELD_SIZE = 1 << 16;

bool IsOneOf(char character, std::string_view set)
{
    return set.find(character) != set.npos;
}

/// One "%..." of a format.
struct cConversion
{
    std::string m_Flags;
    int m_Width = 0;
    int m_Precision = -1;
    char m_Type = 0;

    template <class T> std::string Print(char type, T number) const
    {
        const std::string width = m_Width > 0 ? std::to_string(m_Width) : "";
        const std::string precision = m_Precision >= 0 ? '.' + std::to_string(m_Precision) : "";
        return fmt::sprintf('%' + m_Flags + width + precision + type, number);
    }

    /// Text is measured in bytes here; the library would take it for UTF-8.
    std::string Pad(std::string_view text) const
    {
        const std::string padding(std::max(m_Width - static_cast<int>(text.size()), 0), ' ');
        return IsOneOf('-', m_Flags) ? std::string(text) + padding : padding + std::string(text);
    }

    std::optional<std::string> operator()(std::string_view text) const
    {
        if (m_Type != 's')
            return std::nullopt;
        return Pad(m_Precision < 0 ? text : text.substr(0, m_Precision));
    }

    std::optional<std::string> operator()(double number) const
    {
        if (IsOneOf(m_Type, "eEfFgGs"))
            return Print(m_Type == 's' ? 'g' : m_Type, number);
        if (std::abs(number) < 0x1p63)
            return (*this)(static_cast<int64_t>(number));
        return std::nullopt;
    }

    std::optional<std::string> operator()(std::integral auto number) const
    {
        if (m_Type == 'c')
            return Pad(std::string(1, static_cast<char>(number)));
        if (IsOneOf(m_Type, "eEfFgG"))
            return Print(m_Type, static_cast<double>(number));
        if (IsOneOf(m_Type, "diuoxXs"))
            return Print(m_Type == 's' ? 'd' : m_Type, number);
        return std::nullopt;
    }
};

/// Walks a format and its arguments together. It hands the library one number at a time, so that a faulty
/// conversion spoils only itself.
class cFormatter
{
public:
    cFormatter(std::string_view format, std::span<const cFormatArgument> arguments)
        : m_Rest(format), m_Arguments(arguments)
    {
    }

    std::string Run()
    {
        std::string result;
        for (size_t percent; (percent = m_Rest.find('%')) != m_Rest.npos;)
        {
            result += Take(percent);
            const std::string_view start = m_Rest;
            if (const std::optional<std::string> text = Convert())
                result += *text;
            else
                result += start.substr(0, start.size() - m_Rest.size());
        }
        return result.append(m_Rest);
    }

private:
    std::string_view Take(size_t count)
    {
        const std::string_view taken = m_Rest.substr(0, count);
        m_Rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view TakeRun(std::string_view set) { return Take(m_Rest.find_first_not_of(set)); }
    bool Accept(std::string_view text) { return m_Rest.starts_with(text) && !Take(text.size()).empty(); }

    const cFormatArgument::cValue* NextArgument()
    {
        if (m_Arguments.empty())
            return nullptr;
        const cFormatArgument& argument = m_Arguments.front();
        m_Arguments = m_Arguments.subspan(1);
        return &argument.GetValue();
    }

    int TakeFieldSize()
    {
        if (Accept("*"))
        {
            const int32_t* size = std::get_if<int32_t>(NextArgument());
            return size ? std::clamp(*size, -MAX_FIELD_SIZE, MAX_FIELD_SIZE) : 0;
        }
        int size = 0;
        for (const char digit : TakeRun("0123456789"))
            size = std::min(size * 10 + (digit - '0'), MAX_FIELD_SIZE);
        return size;
    }

    cConversion TakeConversion()
    {
        cConversion conversion;
        conversion.m_Flags = TakeRun("#-+0 ");
        conversion.m_Width = TakeFieldSize();
        if (conversion.m_Width < 0)
        {
            conversion.m_Flags += '-';
            conversion.m_Width = -conversion.m_Width;
        }
        if (Accept("."))
            conversion.m_Precision = TakeFieldSize();
        if (!Accept("I64"))
            TakeRun("hlLz"); // The argument knows its own size.
        if (!m_Rest.empty())
            conversion.m_Type = Take(1).front();
        return conversion;
    }

    std::optional<std::string> Convert()
    {
        Accept("%");
        if (Accept("%"))
            return "%";
        const cConversion conversion = TakeConversion();
        const cFormatArgument::cValue* argument =
            IsOneOf(conversion.m_Type, "cdiuoxXeEfFgGs") ? NextArgument() : nullptr;
        return argument ? std::visit(conversion, *argument) : std::nullopt;
    }

    std::string_view m_Rest;
    std::span<const cFormatArgument> m_Arguments;
};
} // namespace

std::string FormatText(std::string_view format, std::span<const cFormatArgument> arguments)
{
    return cFormatter(format, arguments).Run();
}
