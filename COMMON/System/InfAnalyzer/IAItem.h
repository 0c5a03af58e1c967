#pragma once

#include "COMMON/System/InfAnalyzer/IAValue.h"

#include <memory>
#include <memory_resource>
#include <type_traits>
#include <vector>

/// A key of a parameter file with its values, which a range-for visits in order.
/// A value that the item lacks reads as 0 or as the empty string. A string that is read as a number
/// reads as 0 too, and the first such read of an item is told to WarningLog, with where it stands.
class cIAItem
{
public:
    explicit cIAItem(const CString& name = {}, std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : m_Name(name), m_Values(memory)
    {
    }

    /// As it was written.
    const CString& GetName() const { return m_Name; }

    int GetValueCount() const { return static_cast<int>(m_Values.size()); }
    const cIAValue& GetValue(int index) const { return HasValue(index) ? m_Values[index] : GetMissingValue(); }
    bool HasValue(int index) const { return index >= 0 && index < GetValueCount(); }

    bool IsNumber(int index = 0) const { return GetValue(index).IsNumber(); }
    const CString& GetString(int index = 0) const { return GetValue(index).GetString(); }
    float GetFloat(int index = 0) const { return GetNumber(index).GetFloat(); }
    int GetInt(int index = 0) const { return GetNumber(index).GetInt(); }
    bool GetBool(int index = 0) const { return GetNumber(index).GetBool(); }

    /// A value in any type that cIAValue::As knows.
    template <typename T> T As(int index = 0) const
    {
        if constexpr (std::is_same_v<T, CString>)
            return GetValue(index).As<T>();
        else
            return GetNumber(index).As<T>();
    }

    /// Where it was written in a text; 0, and an empty name, for an item from the binary form or from code.
    int GetLine() const { return m_Line; }
    const CString& GetSourceName() const;
    void SetPlace(std::shared_ptr<const CString> sourceName, int line);

    /// Appends a string or a number of any type.
    template <typename Value> void AddValue(Value&& value) { m_Values.emplace_back(std::forward<Value>(value)); }

    const std::pmr::vector<cIAValue>& GetValues() const { return m_Values; }
    std::pmr::vector<cIAValue>& GetValues() { return m_Values; }

    auto begin() const { return m_Values.begin(); }
    auto end() const { return m_Values.end(); }

    /// Where they were written does not count.
    bool operator==(const cIAItem& other) const { return m_Name == other.m_Name && m_Values == other.m_Values; }

private:
    static const cIAValue& GetMissingValue();

    const cIAValue& GetNumber(int index) const
    {
        const cIAValue& value = GetValue(index);
        if (value.IsString() && HasValue(index)) [[unlikely]]
            WarnOfString(value);
        return value;
    }

    void WarnOfString(const cIAValue& value) const;

    CString m_Name;
    std::pmr::vector<cIAValue> m_Values;
    std::shared_ptr<const CString> m_SourceName;
    int m_Line = 0;
    mutable bool m_HasWarned = false;
};
