#include "game/GUI/Editor/EditorItem.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <cstdlib>

namespace
{
bool LooksLikeNumber(const CString& text)
{
    return std::ranges::all_of(text.View(),
                               [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; });
}
} // namespace

cEditorItem::cEditorItem(const cIAItem& item)
{
    Assign(item);
}

void cEditorItem::Assign(const cIAItem& item)
{
    m_Name = item.GetName();
    m_Values.clear();
    for (int i = 0; i < item.GetValueCount(); ++i)
        m_Values.push_back(item.IsNumber(i) ? CStringFormat("%.2f", item.GetFloat(i)) : item.GetString(i));
}

void cEditorItem::AddToSection(cIASection& section) const
{
    cIAItem& item = section.AddItem(m_Name);
    for (const CString& value : m_Values)
    {
        if (LooksLikeNumber(value))
            item.AddValue(static_cast<float>(std::atof(value.Str().c_str())));
        else
            item.AddValue(value);
    }
}

CString cEditorItem::GetJoinedValues() const
{
    CString joined;
    for (size_t i = 0; i < m_Values.size(); ++i)
        joined += (i ? ", " : "") + m_Values[i];
    return joined;
}

CString cEditorItem::GetRowText() const
{
    return m_Name + ": " + GetJoinedValues();
}
