#include "tools/Quillmere/Editor/ListRows.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

#include <algorithm>

namespace
{
std::vector<cListRow> Sorted(std::vector<cListRow> rows)
{
    std::ranges::stable_sort(rows, {}, [](const cListRow& row) { return StringToLower(row.m_Name).Str(); });
    return rows;
}

cListRow ParameterRow(cXmlElement parameter)
{
    return {parameter.GetElementText(), parameter.GetAttribute(VALUE_ATTRIBUTE), parameter.GetAttribute(TYPE_ATTRIBUTE),
            parameter};
}
} // namespace

std::vector<cListRow> FillParameterList(cXmlElement element)
{
    std::vector<cListRow> rows;
    for (const cXmlElement child : element.GetChildren())
    {
        if (child.GetTag() == "Item")
            rows.push_back(ParameterRow(child));
        if (child.GetTag() != "Parameters")
            continue;
        for (const cXmlElement parameter : child.GetChildren())
        {
            if (parameter.GetTag() == "Parameter")
                rows.push_back(ParameterRow(parameter));
        }
    }
    return Sorted(std::move(rows));
}

std::vector<cListRow> FillAttributeList(cXmlElement element)
{
    std::vector<cListRow> rows;
    for (const cXmlAttribute& attribute : element.GetAttributes())
    {
        if (attribute.m_Name != EXPANDED_ATTRIBUTE && attribute.m_Name != SELECTED_ATTRIBUTE)
            rows.push_back({attribute.m_Name, attribute.m_Value, {}, element});
    }
    return Sorted(std::move(rows));
}
