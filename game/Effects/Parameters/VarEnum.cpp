#include "game/Effects/Parameters/VarEnum.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

namespace Effect
{
void cVarEnum::Set(int value)
{
    const auto found = std::ranges::find(m_Values, value, &tHashMap<int>::value_type::second);
    m_Index = found == m_Values.end() ? NONE : static_cast<int>(std::distance(m_Values.begin(), found));
}

void cVarEnum::SetDefault(int value)
{
    m_Default = value;
    Set(value);
}

void cVarEnum::Read(const cIASection& section)
{
    if (const auto name = section.Find<CString>(GetName()))
        m_Index = m_Values.IndexOf(*name);
}

void cVarEnum::Write(cIASection& section) const
{
    section.AddItem(GetName(), m_Values.GetKeyAtIndex(m_Index));
}
} // namespace Effect
