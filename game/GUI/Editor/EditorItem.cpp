#include "game/GUI/Editor/EditorItem.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr const char* SHOWN_NUMBER = "%.2f";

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
    m_ReadNumbers.clear();
    for (int i = 0; i < item.GetValueCount(); ++i)
    {
        m_ReadNumbers.push_back(item.IsNumber(i) ? std::optional(item.GetFloat(i)) : std::nullopt);
        m_Values.push_back(item.IsNumber(i) ? CStringFormat(SHOWN_NUMBER, item.GetFloat(i)) : item.GetString(i));
    }
}

std::optional<CString> cEditorItem::ReadNumberAs(size_t place) const
{
    if (place >= m_ReadNumbers.size() || !m_ReadNumbers[place])
        return std::nullopt;
    const char* format = place < m_Formats.size() && m_Formats[place] ? m_Formats[place] : SHOWN_NUMBER;
    return CStringFormat(format, *m_ReadNumbers[place]);
}

void cEditorItem::AddToSection(cIASection& section) const
{
    cIAItem& item = section.AddItem(m_Name);
    for (size_t place = 0; place < m_Values.size(); ++place)
    {
        const CString& value = m_Values[place];
        // The shown text holds only some decimals of the number: the number itself may hold more.
        if (const std::optional<CString> read = ReadNumberAs(place); read && *read == value)
            item.AddValue(*m_ReadNumbers[place]);
        else if (LooksLikeNumber(value))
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
