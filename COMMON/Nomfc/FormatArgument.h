#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

/// One argument of a printf-style format, with its type. It borrows text, so it lives no longer than the call.
class cFormatArgument
{
public:
    using cValue = std::variant<int32_t, uint32_t, int64_t, uint64_t, double, std::string_view>;

    cFormatArgument(const char* text) : m_Value(std::string_view(text ? text : "")) {}

    template <std::convertible_to<std::string_view> T>
        requires std::is_class_v<T>
    cFormatArgument(const T& text) : m_Value(std::string_view(text))
    {
    }

    template <std::floating_point T> cFormatArgument(T number) : m_Value(static_cast<double>(number)) {}
    template <std::integral T> cFormatArgument(T number) : m_Value(Promote(+number)) {}

    template <class T>
        requires std::is_enum_v<T>
    cFormatArgument(T value) : cFormatArgument(static_cast<std::underlying_type_t<T>>(value))
    {
    }

    const cValue& GetValue() const { return m_Value; }

private:
    template <class T> static cValue Promote(T number)
    {
        if constexpr (sizeof(T) == sizeof(int32_t))
            return number;
        else
            return static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(number);
    }

    cValue m_Value;
};
