#pragma once

#include "COMMON/System/InfAnalyzer/IAValue.h"

#include <memory_resource>
#include <vector>

/// A key of a parameter file with its values, which a range-for visits in order.
/// A value that the item lacks reads as 0 or as the empty string.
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
    float GetFloat(int index = 0) const { return GetValue(index).GetFloat(); }
    int GetInt(int index = 0) const { return GetValue(index).GetInt(); }
    bool GetBool(int index = 0) const { return GetValue(index).GetBool(); }

    /// Appends a string or a number of any type.
    template <typename Value> void AddValue(Value&& value) { m_Values.emplace_back(std::forward<Value>(value)); }

    const std::pmr::vector<cIAValue>& GetValues() const { return m_Values; }
    std::pmr::vector<cIAValue>& GetValues() { return m_Values; }

    auto begin() const { return m_Values.begin(); }
    auto end() const { return m_Values.end(); }

    bool operator==(const cIAItem&) const = default;

private:
    static const cIAValue& GetMissingValue();

    CString m_Name;
    std::pmr::vector<cIAValue> m_Values;
};
