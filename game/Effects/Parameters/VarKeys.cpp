#include "game/Effects/Parameters/VarKeys.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/Parameters/VarText.h"

namespace Effect
{
template <class T, eVarType Type> auto tVarKeys<T, Type>::Sample(float t) const -> cSample
{
    if constexpr (Type == VAR_KEY_BOOL)
        return !m_Keys.IsEmpty() && m_Keys[std::max(FindKey(m_Keys, t) - 1, 0)].value;
    else if constexpr (Type == VAR_KEY_INT)
        return EvaluateIntKeys(m_Keys, t);
    else if constexpr (Type == VAR_KEY_FLOAT)
        return EvaluateFloatKeys(m_Keys, t);
    else if constexpr (Type == VAR_KEY_VEC2)
        return EvaluateVec2Keys(m_Keys, t);
    else if constexpr (Type == VAR_KEY_VEC4)
        return EvaluateVec4Keys(m_Keys, t);
    else if constexpr (Type == VAR_KEY_ARGB)
        return frgba(EvaluateArgbKeys(m_Keys, t));
    else
        return EvaluateVec3Keys(m_Keys, t);
}

template <class T, eVarType Type> void tVarKeys<T, Type>::Read(const cIASection& section)
{
    m_Keys.RemoveAll();
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetName() == this->GetName())
            VarText::Read(item, 1, Type, m_Keys.Add({.time = item.GetFloat(0)}).value);
    }
}

template <class T, eVarType Type> void tVarKeys<T, Type>::Write(cIASection& section) const
{
    for (const tTrackKey<T>& key : m_Keys)
        VarText::Append(section.AddItem(this->GetName(), key.time), Type, key.value);
}

template class tVarKeys<bool, VAR_KEY_BOOL>;
template class tVarKeys<int, VAR_KEY_INT>;
template class tVarKeys<float, VAR_KEY_FLOAT>;
template class tVarKeys<tVec2<float>, VAR_KEY_VEC2>;
template class tVarKeys<tVec3<float>, VAR_KEY_VEC3>;
template class tVarKeys<tVec4, VAR_KEY_VEC4>;
template class tVarKeys<tVec3<float>, VAR_KEY_POS>;
template class tVarKeys<tVec4, VAR_KEY_ARGB>;

std::span<const std::string_view> GetChannelLabels(eVarType type)
{
    static constexpr std::array<std::string_view, 19> LABELS = {
        "Bool",    "Int",     "Float",  "Vec2::X", "Vec2::Y", "Vec3::X", "Vec3::Y", "Vec3::Z", "Vec4::X", "Vec4::Y",
        "Vec4::Z", "Vec4::W", "Pos::X", "Pos::Y",  "Pos::Z",  "Alpha",   "Red",     "Green",   "Blue"};

    // Where the labels of each class of track begin, from VAR_KEY_BOOL to VAR_KEY_ARGB, and where the last end.
    static constexpr std::array<size_t, 9> FIRST = {0, 1, 2, 3, 5, 8, 12, 15, 19};
    if (type < VAR_KEY_BOOL || type > VAR_KEY_ARGB)
        return {};
    const size_t track = type - VAR_KEY_BOOL;
    return std::span(LABELS).subspan(FIRST[track], FIRST[track + 1] - FIRST[track]);
}

float SampleAngle(const cVarKeyFloat& degrees, float t)
{
    return DegToRad(degrees.Sample(t));
}

tVec3<float> SampleAngles(const cVarKeyVec3& degrees, float t)
{
    const tVec3<float> angles = degrees.Sample(t);
    return {DegToRad(angles.x), DegToRad(angles.y), DegToRad(angles.z)};
}
} // namespace Effect
