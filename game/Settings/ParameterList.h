#pragma once

#include <algorithm>
#include <vector>

/// A game parameter with several values. Data decides how many there are, so any index is safe.
template <class T> class tParameterList
{
public:
    tParameterList() = default;
    explicit tParameterList(std::vector<T> values) : m_Values(std::move(values)) {}

    int GetCount() const { return static_cast<int>(m_Values.size()); }

    /// An index outside the list gives the nearest entry; an empty list gives zero or an empty text.
    T operator[](int index) const { return m_Values.empty() ? T() : m_Values[std::clamp(index, 0, GetCount() - 1)]; }

    auto begin() const { return m_Values.begin(); }
    auto end() const { return m_Values.end(); }

private:
    std::vector<T> m_Values;
};
