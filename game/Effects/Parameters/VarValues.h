#pragma once

#include "COMMON/Math/Vec4.h"
#include "game/Effects/Parameters/VarItem.h"

#include <type_traits>
#include <variant>

namespace Effect
{
/// The bounds of a number.
template <class T> struct tVarRange
{
    T m_Min = -VAR_LIMIT;
    T m_Max = VAR_LIMIT;

    /// Not-a-number gives the minimum.
    constexpr T Clamp(T value) const { return value >= m_Max ? m_Max : (value > m_Min ? value : m_Min); }
};

/// Only numbers have a range.
template <class T>
using tRangeOf = std::conditional_t<std::is_same_v<T, int> || std::is_same_v<T, float>, tVarRange<T>, std::monostate>;

/// One flag, number, vector, colour or text. It is read from the first item of its name, in any case; what that lacks
/// stays as it was.
template <class T, eVarType Type> class tVarValue final : public tVarOfType<tVarValue<T, Type>, Type>
{
public:
    explicit tVarValue(const CString& name, const T& defaultValue = {}, tRangeOf<T> range = {})
        : tVarValue::tVarOfType(name), m_Value(defaultValue), m_Range(range), m_Default(defaultValue)
    {
    }

    const T& Get() const { return m_Value; }

    void ResetToDefault() override;
    void Read(const cIASection& section) override;
    void Write(cIASection& section) const override;

    T m_Value;
    [[no_unique_address]] tRangeOf<T> m_Range; ///< Reading keeps to it; code need not.

private:
    T m_Default;
};

using cVarBool = tVarValue<bool, VAR_BOOL>;
using cVarInt = tVarValue<int, VAR_INT>;
using cVarFloat = tVarValue<float, VAR_FLOAT>;
using cVarVec2 = tVarValue<tVec2<float>, VAR_VEC2>;
using cVarVec3 = tVarValue<tVec3<float>, VAR_VEC3>;
using cVarVec4 = tVarValue<tVec4, VAR_VEC4>;
using cVarPos = tVarValue<tVec3<float>, VAR_POS>;
using cVarARGB = tVarValue<tVec4, VAR_ARGB>; ///< Red, green, blue and alpha: 0 to 1 here, 0 to 255 in a file.
using cVarString = tVarValue<CString, VAR_STRING>;

/// The name of a file, which is read and written like a text.
class cVarFile final : public tVarOfType<cVarFile, VAR_FILE>
{
public:
    cVarFile(const CString& name, const CString& extension) : tVarOfType(name), m_Extension(extension) {}

    const CString& Get() const { return m_Value; }

    void Read(const cIASection& section) override;
    void Write(cIASection& section) const override;

    CString m_Value;
    CString m_Extension; ///< Of the files that the editor offers, without the dot.
};
} // namespace Effect
