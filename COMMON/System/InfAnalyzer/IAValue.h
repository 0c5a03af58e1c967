#pragma once

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Nomfc/CString.h"

#include <type_traits>

/// One value of an item in a parameter file: a number or a string.
class cIAValue
{
public:
    cIAValue(const CString& text) : m_Text(text) {}
    cIAValue(const char* text) : m_Text(text) {}

    template <typename Number>
        requires std::is_arithmetic_v<Number>
    cIAValue(Number number) : m_Number(static_cast<float>(number)), m_IsNumber(true)
    {
    }

    bool IsNumber() const { return m_IsNumber; }
    bool IsString() const { return !m_IsNumber; }

    /// Empty for a number.
    const CString& GetString() const { return m_Text; }

    /// 0 for a string.
    float GetFloat() const { return m_Number; }

    /// The number without its fraction.
    int GetInt() const { return FloatToInt(m_Number); }
    bool GetBool() const { return GetInt() != 0; }

    /// The value as a CString, a bool, a floating-point or whole number, or an enumeration.
    template <typename T> T As() const
    {
        if constexpr (std::is_same_v<T, CString>)
            return m_Text;
        else if constexpr (std::is_same_v<T, bool>)
            return GetBool();
        else if constexpr (std::is_floating_point_v<T>)
            return m_Number;
        else if constexpr (std::is_unsigned_v<T>)
            return static_cast<T>(FloatToInt<int64_t>(m_Number));
        else
            return static_cast<T>(GetInt());
    }

    bool operator==(const cIAValue&) const = default;

private:
    CString m_Text;
    float m_Number = 0;
    bool m_IsNumber = false;
};
