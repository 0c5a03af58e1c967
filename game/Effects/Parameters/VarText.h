#pragma once

#include "COMMON/Math/Vec4.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "game/Effects/Parameters/VarItem.h"

/// How one value of a parameter stands among the values of a file's item.
namespace Effect::VarText
{
/// 0 for what is no vector.
template <class T> inline constexpr int COMPONENTS = 0;
template <> inline constexpr int COMPONENTS<tVec2<float>> = 2;
template <> inline constexpr int COMPONENTS<tVec3<float>> = 3;
template <> inline constexpr int COMPONENTS<tVec4> = 4;

/// A file gives colour channels as bytes.
constexpr float FileScale(eVarType type)
{
    return type == VAR_ARGB || type == VAR_KEY_ARGB ? 255 : 1;
}

/// From the item's values at `first` and after. What the item lacks stays as it is.
template <class T> void Read(const cIAItem& item, int first, eVarType type, T& value)
{
    if constexpr (COMPONENTS<T> > 0)
    {
        for (int i = 0; i < COMPONENTS<T> && item.HasValue(first + i); ++i)
            value[i] = item.GetFloat(first + i) / FileScale(type);
    }
    else if (item.HasValue(first))
        value = item.GetValue(first).As<T>();
}

template <class T> void Append(cIAItem& item, eVarType type, const T& value)
{
    if constexpr (COMPONENTS<T> > 0)
    {
        for (int i = 0; i < COMPONENTS<T>; ++i)
            item.AddValue(value[i] * FileScale(type));
    }
    else
        item.AddValue(value);
}
} // namespace Effect::VarText
