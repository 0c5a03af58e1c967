#pragma once

#include "tools/Quillmere/Xml/XmlElement.h"

/// A row of the parameter list or the attribute list, and the element that an edit of it changes.
struct cListRow
{
    CString m_Name;
    CString m_Value;
    CString m_Type; ///< Of a parameter.
    cXmlElement m_Element;

    bool operator==(const cListRow&) const = default;
};

/// The element's "Item" children and the "Parameter" elements in its "Parameters" children, sorted by name.
std::vector<cListRow> FillParameterList(cXmlElement element);

/// The element's attributes without those of the tree state, sorted by name.
std::vector<cListRow> FillAttributeList(cXmlElement element);
