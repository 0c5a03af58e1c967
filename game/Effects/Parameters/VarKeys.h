#pragma once

#include "COMMON/Math/Curves/KeyTrack.h"
#include "COMMON/Math/Frgba.h"
#include "game/Effects/Parameters/VarValues.h"

#include <span>

namespace Effect
{
/// A value that changes with time. Each item of its name, in its exact case, is a key: a time, then the value.
/// Keys stay in the order of the file, which should be that of their times.
class cVarKeyItem : public cVarItem
{
public:
    static constexpr eVarType TYPE = VAR_KEY;

    bool IsType(eVarType type) const override { return type == VAR_KEY || cVarItem::IsType(type); }

    /// Of the first and the last key in the list; 0 without keys.
    virtual float GetStartTime() const = 0;
    virtual float GetEndTime() const = 0;
    virtual int GetKeyCount() const = 0;

protected:
    using cVarItem::cVarItem;
};

template <class T, eVarType Type> class tVarKeys final : public tVarOfType<tVarKeys<T, Type>, Type, cVarKeyItem>
{
public:
    using cSample = std::conditional_t<Type == VAR_KEY_ARGB, frgba, T>;

    explicit tVarKeys(const CString& name, tRangeOf<T> range = {}) : tVarKeys::tVarOfType(name), m_Range(range) {}

    /// The smooth curve through the keys, which holds its end values beyond them. Without keys it is zero, or for a
    /// colour opaque white. A flag steps from key to key, and never reaches the last of several.
    cSample Sample(float t) const;

    /// The same with straight lines between the keys.
    float SampleLinear(float t) const
        requires(Type == VAR_KEY_FLOAT)
    {
        return LerpFloatKeys(m_Keys, t);
    }

    frgba SampleLinear(float t) const
        requires(Type == VAR_KEY_ARGB)
    {
        return frgba(SampleColorKeysLinear(m_Keys, t));
    }

    float GetStartTime() const override { return m_Keys.IsEmpty() ? 0 : m_Keys[0].time; }
    float GetEndTime() const override { return m_Keys.IsEmpty() ? 0 : m_Keys.GetLast().time; }
    int GetKeyCount() const override { return m_Keys.GetCount(); }

    void Read(const cIASection& section) override;
    void Write(cIASection& section) const override;

    tArray<tTrackKey<T>> m_Keys;
    [[no_unique_address]] tRangeOf<T> m_Range; ///< For the editor alone.
};

using cVarKeyBool = tVarKeys<bool, VAR_KEY_BOOL>;
using cVarKeyInt = tVarKeys<int, VAR_KEY_INT>;
using cVarKeyFloat = tVarKeys<float, VAR_KEY_FLOAT>;
using cVarKeyVec2 = tVarKeys<tVec2<float>, VAR_KEY_VEC2>;
using cVarKeyVec3 = tVarKeys<tVec3<float>, VAR_KEY_VEC3>;
using cVarKeyVec4 = tVarKeys<tVec4, VAR_KEY_VEC4>;
using cVarKeyPos = tVarKeys<tVec3<float>, VAR_KEY_POS>;
using cVarKeyARGB = tVarKeys<tVec4, VAR_KEY_ARGB>; ///< Its keys hold colours as cVarARGB does.

/// The names under which the editor lists the parts of a track's keys; none for what is no track.
std::span<const std::string_view> GetChannelLabels(eVarType type);

/// The sample of a track of angles in degrees, in radians.
float SampleAngle(const cVarKeyFloat& degrees, float t);
tVec3<float> SampleAngles(const cVarKeyVec3& degrees, float t);
} // namespace Effect
