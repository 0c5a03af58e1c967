#include "tools/Quillmere/Files/Documentation.h"

#include <algorithm>
#include <ranges>

namespace
{
constexpr int SEPARATOR_LENGTH = 58;

CString DescribeElement(cXmlElement element, int depth)
{
    const CString indent(' ', depth);
    CString text = indent + element.GetElementText() + "\r\n";
    for (cXmlAttribute& attribute : element.GetAttributes())
    {
        attribute.m_Value.Replace('\n', ' ');
        text += indent + "    " + attribute.m_Name + " = " + attribute.m_Value + "\r\n";
    }

    const std::vector<cXmlElement> children = element.GetChildren();
    const auto parameters = std::ranges::find(children, CString("Parameters"), &cXmlElement::GetTag);
    if (parameters != children.end())
    {
        text += "Parameters\r\n";
        for (const cXmlElement parameter : parameters->GetChildren())
            text += DescribeElement(parameter, depth + 1);
    }
    return text + "\r\n";
}

CString DescribeAll(cXmlElement root, std::string_view tag)
{
    const std::vector<cXmlElement> elements = root.FindAll(tag);
    CString text;
    for (const cXmlElement& element : std::views::reverse(elements))
        text += DescribeElement(element, 0) + CString('-', SEPARATOR_LENGTH) + "\r\n\r\n";
    return text;
}
} // namespace

CString MakeDocumentation(cXmlElement root)
{
    return "Functions\r\n\r\n" + DescribeAll(root, "Condition") + "\r\nCommands\r\n\r\n" + DescribeAll(root, "Command");
}
