#pragma once

#include "COMMON/Math/Scalar.h"
#include "tools/Lathewise/HostApi/HostController.h"

#include <algorithm>
#include <vector>

template <typename T> struct tControllerKey
{
    HostTime m_Time = 0;
    T m_Value{};
    cTcbParameters m_Shape{};
};

/// A controller that goes straight from key to key, and holds the values of the first and the last beyond them.
template <typename T> class tKeyController final : public cHostController
{
public:
    /// At least one key, in rising order of time.
    tKeyController(eSuperClass superClass, std::vector<tControllerKey<T>> keys, cClassId classId = {})
        : m_SuperClass(superClass), m_ClassId(classId), m_Keys(std::move(keys))
    {
    }

    eSuperClass GetSuperClass() const override { return m_SuperClass; }
    cClassId GetClassId() const override { return m_ClassId; }
    int GetKeyCount() const override { return static_cast<int>(m_Keys.size()); }
    HostTime GetKeyTime(int key) const override { return m_Keys[key].m_Time; }
    cTcbParameters GetTcbParameters(int key) const override { return m_Keys[key].m_Shape; }

    int GetKeyIndex(HostTime time) const override
    {
        const auto next = FindNext(time);
        return next != m_Keys.end() && next->m_Time == time ? static_cast<int>(next - m_Keys.begin()) : -1;
    }

    ControllerValue GetValue(HostTime time) const override
    {
        const auto next = FindNext(time);
        if (next == m_Keys.end())
            return m_Keys.back().m_Value;
        if (next == m_Keys.begin() || next->m_Time == time)
            return next->m_Value;
        const auto& previous = *std::prev(next);
        const float fraction =
            static_cast<float>(time - previous.m_Time) / static_cast<float>(next->m_Time - previous.m_Time);
        return Blend(previous.m_Value, next->m_Value, fraction);
    }

private:
    typename std::vector<tControllerKey<T>>::const_iterator FindNext(HostTime time) const
    {
        return std::ranges::lower_bound(m_Keys, time, {}, &tControllerKey<T>::m_Time);
    }

    static T Blend(const T& from, const T& to, float fraction)
    {
        if constexpr (std::is_same_v<T, quat>)
            return QuatNormalize(Slerp(from, to, fraction));
        else if constexpr (std::is_same_v<T, cScaleValue>)
            return {Lerp(from.m_Factors, to.m_Factors, fraction), from.m_Axes};
        else
            return Lerp(from, to, fraction);
    }

    eSuperClass m_SuperClass;
    cClassId m_ClassId;
    std::vector<tControllerKey<T>> m_Keys;
};
