#include "game/Effects/Parameters/VarArrays.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

namespace Effect
{
template <class T, eVarType Type> void tVarArray<T, Type>::Read(const cIASection& section)
{
    m_Elements.RemoveAll();
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetName() != this->GetName())
            continue;
        for (const cIAValue& value : item)
            m_Elements.Add(value.As<T>());
    }
}

template <class T, eVarType Type> void tVarArray<T, Type>::Write(cIASection& section) const
{
    if (m_Elements.IsEmpty())
        return;

    cIAItem& item = section.AddItem(this->GetName());
    for (const auto& element : m_Elements)
        item.AddValue(element);
}

template class tVarArray<bool, VAR_ARRAY_BOOL>;
template class tVarArray<int, VAR_ARRAY_INT>;
template class tVarArray<float, VAR_ARRAY_FLOAT>;
template class tVarArray<CString, VAR_ARRAY_FILE>;
} // namespace Effect
