#include "COMMON/System/InfAnalyzer/IAItem.h"

#include "COMMON/System/Logs.h"

#include <utility>

const cIAValue& cIAItem::GetMissingValue()
{
    static const cIAValue missing("");
    return missing;
}

const CString& cIAItem::GetSourceName() const
{
    static const CString none;
    return m_SourceName ? *m_SourceName : none;
}

void cIAItem::SetPlace(std::shared_ptr<const CString> sourceName, int line)
{
    m_SourceName = std::move(sourceName);
    m_Line = line;
}

void cIAItem::WarnOfString(const cIAValue& value) const
{
    if (std::exchange(m_HasWarned, true))
        return;
    const CString place = m_Line > 0 ? CStringFormat("%s, line %d", GetSourceName(), m_Line) : GetSourceName();
    WarningLog.WriteLine(CStringFormat("%s: %s = \"%s\" is read as a number, which it is not. It counts as 0.",
                                       place.IsEmpty() ? CString("A parameter file") : place, m_Name,
                                       value.GetString()));
}
