#include "game/Effects/Parameters/VarValues.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/Parameters/VarText.h"

namespace Effect
{
template <class T, eVarType Type> void tVarValue<T, Type>::ResetToDefault()
{
    if constexpr (Type != VAR_STRING)
        m_Value = m_Default;
}

template <class T, eVarType Type> void tVarValue<T, Type>::Read(const cIASection& section)
{
    const cIAItem* item = section.GetItem(this->GetName());
    if (!item)
        return;

    VarText::Read(*item, 0, Type, m_Value);
    if constexpr (Type == VAR_INT || Type == VAR_FLOAT)
        m_Value = m_Range.Clamp(m_Value);
}

template <class T, eVarType Type> void tVarValue<T, Type>::Write(cIASection& section) const
{
    VarText::Append(section.AddItem(this->GetName()), Type, m_Value);
}

template class tVarValue<bool, VAR_BOOL>;
template class tVarValue<int, VAR_INT>;
template class tVarValue<float, VAR_FLOAT>;
template class tVarValue<tVec2<float>, VAR_VEC2>;
template class tVarValue<tVec3<float>, VAR_VEC3>;
template class tVarValue<tVec4, VAR_VEC4>;
template class tVarValue<tVec3<float>, VAR_POS>;
template class tVarValue<tVec4, VAR_ARGB>;
template class tVarValue<CString, VAR_STRING>;

void cVarFile::Read(const cIASection& section)
{
    section.Read(GetName(), m_Value);
}

void cVarFile::Write(cIASection& section) const
{
    section.AddItem(GetName(), m_Value);
}
} // namespace Effect
