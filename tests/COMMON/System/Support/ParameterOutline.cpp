#include "tests/COMMON/System/Support/ParameterOutline.h"

CString Outline(const cIASection& section)
{
    CString text;
    for (const cIAItem& item : section.GetItems())
    {
        CString values;
        for (const cIAValue& value : item)
            values += value.IsNumber() ? CStringFormat(",%g", value.GetFloat()) : ",'" + value.GetString() + "'";
        text += item.GetName() + "(" + values.Mid(1) + ")";
    }
    for (const cIASection& child : section.GetSections())
        text += OutlineNamed(child);
    return text;
}

CString OutlineNamed(const cIASection& section)
{
    return section.GetName() + "{" + Outline(section) + "}";
}
